/*
 * Holds a pen's style, width and colour as plain values. Creating it only records them and sets a
 * flag, and nothing is drawn here.
 */
#pragma once
// A pen: style, width and colour. Width 0 or 1 draws one-pixel lines.
#include "platform/ui/GdiObject.h"

inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;
inline constexpr int PS_INSIDEFRAME = 6;
inline constexpr int PS_STYLE_MASK = 0x0F;

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    int lopnWidth = 0;
    COLORREF lopnColor = 0;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
    {
        // A second CreatePen is refused until DeleteObject, so the first values stay.
        if (m_bCreated)
            return FALSE;
        m_logPen = {static_cast<UINT>(nPenStyle), nWidth, crColor};
        m_bCreated = true;
        return TRUE;
    }
    // The stored UINT style is passed back as an int, so every PS_ value round-trips unchanged.
    BOOL CreatePenIndirect(const LOGPEN& logPen) { return CreatePen(logPen.lopnStyle, logPen.lopnWidth, logPen.lopnColor); }
    BOOL GetLogPen(LOGPEN* pLogPen) const
    {
        if (!m_bCreated || !pLogPen)
            return FALSE;
        *pLogPen = m_logPen;
        return TRUE;
    }
    // Only the flag is cleared: GetLog still returns the last values, while GetLogPen now fails.
    void DeleteObject() { m_bCreated = false; }
    bool IsCreated() const { return m_bCreated; }
    const LOGPEN& GetLog() const { return m_logPen; }

private:
    LOGPEN m_logPen;
    bool m_bCreated = false;
};
