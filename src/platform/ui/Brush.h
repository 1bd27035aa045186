#pragma once
// A solid brush, and the conversions between the original platform's colour
// values and Qt's.
#include "platform/ui/WinDefs.h"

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

class CBrush {
public:
    BOOL CreateSolidBrush(COLORREF color)
    {
        if (m_bCreated)
            return FALSE;
        m_color = color;
        m_bCreated = true;
        return TRUE;
    }
    void DeleteObject() { m_bCreated = false; }
    bool IsCreated() const { return m_bCreated; }
    COLORREF GetColor() const { return m_color; }
    QColor GetQColor() const { return QColorFromRef(m_color); }

private:
    COLORREF m_color = 0;
    bool m_bCreated = false;
};
