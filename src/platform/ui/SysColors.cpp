#include "platform/ui/SysColors.h"

#include "platform/ui/Brush.h"

#include <map>

namespace {

struct SysColor {
    int index;
    COLORREF color;
};
constexpr SysColor kSysColors[] = {
    {COLOR_SCROLLBAR, RGB(200, 200, 200)},     {COLOR_WINDOW, RGB(255, 255, 255)},
    {COLOR_WINDOWTEXT, RGB(0, 0, 0)},          {COLOR_HIGHLIGHT, RGB(0, 120, 215)},
    {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)}, {COLOR_BTNFACE, RGB(240, 240, 240)},
    {COLOR_BTNSHADOW, RGB(160, 160, 160)},     {COLOR_GRAYTEXT, RGB(109, 109, 109)},
    {COLOR_BTNTEXT, RGB(0, 0, 0)},             {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
    {COLOR_3DDKSHADOW, RGB(105, 105, 105)},    {COLOR_3DLIGHT, RGB(227, 227, 227)},
};

const SysColor* Find(int nIndex)
{
    for (const SysColor& entry : kSysColors)
        if (entry.index == nIndex)
            return &entry;
    return nullptr;
}

} // namespace

COLORREF GetSysColor(int nIndex)
{
    const SysColor* entry = Find(nIndex);
    return entry ? entry->color : 0;
}

CBrush* GetSysColorBrush(int nIndex)
{
    static std::map<int, CBrush> brushes; // user-interface thread only
    const SysColor* entry = Find(nIndex);
    if (!entry)
        return nullptr;
    auto [it, added] = brushes.try_emplace(nIndex);
    if (added)
        it->second.CreateSolidBrush(entry->color);
    return &it->second;
}
