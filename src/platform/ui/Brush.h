#pragma once
// A brush (solid, or the null brush that fills nothing), and the conversions
// between the original platform's colour values and Qt's.
#include "platform/ui/GdiObject.h"

#include <QColor>

#include <cstdint>

inline QColor QColorFromRef(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

inline COLORREF RefFromQColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// An ARGB value (0xAARRGGBB) as used for the output channel colours.
inline QColor QColorFromArgb(std::uint32_t argb)
{
    return QColor::fromRgba(argb);
}

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_HOLLOW = BS_NULL;

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }

    BOOL CreateSolidBrush(COLORREF color) { return CreateBrushIndirect({BS_SOLID, color}); }
    BOOL CreateBrushIndirect(const LOGBRUSH& logBrush)
    {
        if (m_bCreated)
            return FALSE;
        m_logBrush = logBrush;
        m_bCreated = true;
        return TRUE;
    }
    BOOL GetLogBrush(LOGBRUSH* pLogBrush) const
    {
        if (!m_bCreated || !pLogBrush)
            return FALSE;
        *pLogBrush = m_logBrush;
        return TRUE;
    }
    void DeleteObject() { m_bCreated = false; }
    bool IsCreated() const { return m_bCreated; }
    bool IsNull() const { return m_logBrush.lbStyle == BS_NULL; }
    COLORREF GetColor() const { return m_logBrush.lbColor; }
    QColor GetQColor() const { return QColorFromRef(m_logBrush.lbColor); }

private:
    LOGBRUSH m_logBrush;
    bool m_bCreated = false;
};
