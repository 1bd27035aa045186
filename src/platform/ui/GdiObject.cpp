/*
 * Builds the stock objects once, in a table whose positions are the stock indexes of GdiObject.h.
 * Indexes without an object hold null.
 */
#include "platform/ui/GdiObject.h"

#include "platform/ui/Brush.h"
#include "platform/ui/Font.h"
#include "platform/ui/Pen.h"

#include <iterator>

namespace {

CBrush* SolidBrush(COLORREF color)
{
    return new CBrush(color);
}

CFont* Font(int height, int width, int weight, const char* face)
{
    auto* font = new CFont;
    // A positive height is a cell height, a negative one a pixel height.
    font->CreateFont(height, width, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    return font;
}

} // namespace

CGdiObject* GetStockObject(int nIndex)
{
    // Made on first use (fonts need the application object) and kept for the
    // life of the process.
    static CGdiObject* const stock[] = {
        SolidBrush(RGB(255, 255, 255)),
        SolidBrush(RGB(192, 192, 192)),
        SolidBrush(RGB(128, 128, 128)),
        SolidBrush(RGB(64, 64, 64)),
        SolidBrush(RGB(0, 0, 0)),
        [] {
            auto* brush = new CBrush;
            // A created brush of style BS_NULL, which paints nothing.
            brush->CreateBrushIndirect({BS_NULL, 0});
            return brush;
        }(),
        new CPen(PS_SOLID, 0, RGB(255, 255, 255)),
        new CPen(PS_SOLID, 0, RGB(0, 0, 0)),
        new CPen(PS_NULL, 0, 0),
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        Font(16, 7, FW_BOLD, "System"),
        nullptr,
        nullptr,
        nullptr,
        Font(-11, 0, FW_NORMAL, "MS Shell Dlg"),
    };
    // Negative or past-the-end indexes give null, as do the gaps in the table.
    return nIndex >= 0 && nIndex < static_cast<int>(std::size(stock)) ? stock[nIndex] : nullptr;
}
