#pragma once
// A popup menu: items with ids, texts ('&' marks the access key), separators,
// sub-menus, and the original platform's enabled, greyed and checked states.
// TrackPopupMenu shows it modally and sends the chosen item's WM_COMMAND to
// the owner window. Tests answer it through SetTrackResponder.
#include "platform/ui/Geometry.h"
#include "platform/ui/MenuTemplate.h"
#include "platform/ui/WinDefs.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CWnd;
class QMenu;

class CMenu {
public:
    // Returns the id of the chosen item, or 0 when the menu is dismissed.
    using TrackResponder = std::function<UINT(const CMenu& menu, CPoint screenPoint)>;

    CMenu() = default;
    CMenu(CMenu&&) noexcept = default;
    CMenu& operator=(CMenu&&) noexcept = default;

    BOOL CreatePopupMenu();
    // The menu of the menu table with this id: its popups are the sub-menus
    // (GetSubMenu). FALSE, leaving the menu empty, when there is none.
    BOOL LoadMenu(UINT nIDResource);
    void DestroyMenu();
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const std::string& text = {});
    // Appends a sub-menu, which the menu takes over.
    BOOL AppendPopup(const std::string& text, CMenu&& popup);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const std::string& text);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const std::string& text);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // Returns the previous MF_GRAYED | MF_DISABLED state, or (UINT)-1 when there is no such item.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    UINT GetMenuItemID(int nPos) const;
    std::string GetMenuString(UINT nIDItem, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;

    // Shows the menu with its top-left corner at (x, y) on the screen. The
    // chosen item (not a greyed or disabled one) goes to pWnd as WM_COMMAND;
    // with TPM_RETURNCMD its id is returned instead. Otherwise TRUE when an
    // item was chosen.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd);
    static void SetTrackResponder(TrackResponder responder);

    // True when an item carries nID and is neither greyed nor disabled.
    bool IsSelectable(UINT nID) const;

private:
    void Append(const MenuItemTemplate& item);

    struct Item {
        UINT flags = 0;
        UINT id = 0;
        std::string text;
        std::unique_ptr<CMenu> popup;
    };
    Item* Find(UINT nItem, UINT nFlags);
    const Item* Find(UINT nItem, UINT nFlags) const;
    void Fill(QMenu& menu) const;

    std::vector<Item> m_items;
    bool m_bCreated = false;
};
