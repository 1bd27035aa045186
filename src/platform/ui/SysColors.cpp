/*
 * Keeps the system colours: a fixed table of defaults, a lazily built map of the colours in force,
 * and one solid brush per index made on first request. SetSysColors and RestoreSysColors change
 * colours through SetColor, which remakes any existing brush in place, then send WM_SYSCOLORCHANGE
 * to the live windows. Both maps are meant for the user-interface thread only.
 */
#include "platform/ui/SysColors.h"

#include "platform/ui/Brush.h"
#include "platform/ui/WndInternal.h"

#include <iterator>
#include <map>
#include <vector>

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

// The colours in force, by index; user-interface thread only.
std::map<int, COLORREF>& Colors()
{
    // Built from the table on the first call.
    static std::map<int, COLORREF> colors = [] {
        std::map<int, COLORREF> built;
        for (const SysColor& entry : kSysColors)
            built[entry.index] = entry.color;
        return built;
    }();
    return colors;
}

std::map<int, CBrush>& Brushes()
{
    // std::map never moves its nodes, so a pointer from GetSysColorBrush stays valid as other
    // brushes are added.
    static std::map<int, CBrush> brushes; // user-interface thread only
    return brushes;
}

void SetColor(int nIndex, COLORREF color)
{
    Colors()[nIndex] = color;
    // Only brushes already handed out are remade, in place, so their holders draw the new colour.
    if (auto it = Brushes().find(nIndex); it != Brushes().end()) {
        it->second.DeleteObject();
        it->second.CreateSolidBrush(color);
    }
}

// WM_SYSCOLORCHANGE to every window alive when the change was made.
void BroadcastSysColorChange()
{
    std::vector<HWND> handles;
    {
        // Handles are copied under the registry lock and messages sent after it is released, so no
        // handler runs with the lock held; a handle no longer mapping to a window is skipped.
        auto& registry = wnd_internal::Registry();
        std::lock_guard lock(registry.mutex);
        for (const auto& [handle, entry] : registry.entries)
            handles.push_back(handle);
    }
    for (HWND handle : handles)
        if (CWnd* wnd = CWnd::FromHandle(handle))
            wnd->SendMessage(WM_SYSCOLORCHANGE);
}

} // namespace

COLORREF GetSysColor(int nIndex)
{
    auto it = Colors().find(nIndex);
    return it == Colors().end() ? 0 : it->second;
}

CBrush* GetSysColorBrush(int nIndex)
{
    auto color = Colors().find(nIndex);
    if (color == Colors().end())
        return nullptr;
    // The brush is created only the first time an index is asked for.
    auto [it, added] = Brushes().try_emplace(nIndex);
    if (added)
        it->second.CreateSolidBrush(color->second);
    return &it->second;
}

BOOL SetSysColors(int cElements, const int* lpaElements, const COLORREF* lpaRgbValues)
{
    // Every index is checked before any is set, so one unknown index changes nothing.
    for (int i = 0; i < cElements; ++i)
        if (!Colors().count(lpaElements[i]))
            return FALSE;
    for (int i = 0; i < cElements; ++i)
        SetColor(lpaElements[i], lpaRgbValues[i]);
    BroadcastSysColorChange();
    return TRUE;
}

void RestoreSysColors()
{
    for (const SysColor& entry : kSysColors)
        SetColor(entry.index, entry.color);
    BroadcastSysColorChange();
}
