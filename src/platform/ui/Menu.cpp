/*
 * Keeps a menu as a tree of items, each with flags, a command id, text and an optional owned
 * submenu, and shows it with Qt. Items are addressed either by position in one level or, by
 * command, through a depth-first search of the whole tree that takes the first match. LoadMenu
 * rebuilds the tree from a resource template. TrackPopupMenu copies the tree into a QMenu, or asks
 * a globally set responder instead, and turns the choice into a return value or a posted
 * WM_COMMAND.
 */
#include "platform/ui/Menu.h"

#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <utility>

namespace {

// When set, TrackPopupMenu calls it for the chosen command instead of showing a menu; all menus
// share it.
CMenu::TrackResponder g_trackResponder;

// The only flag bits an inserted or modified item keeps besides MF_SEPARATOR; MF_POPUP is set only
// by AppendPopup.
constexpr UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;

} // namespace

void CMenu::SetTrackResponder(TrackResponder responder)
{
    g_trackResponder = std::move(responder);
}

BOOL CMenu::CreatePopupMenu()
{
    m_items.clear();
    m_bCreated = true;
    return TRUE;
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    // The menu is emptied even when the template is missing, so a failed load leaves an empty,
    // created menu.
    CreatePopupMenu();
    const MenuTemplate* menu = FindMenuTemplate(nIDResource);
    if (!menu)
        return FALSE;
    for (const MenuItemTemplate& item : menu->items)
        Append(item);
    return TRUE;
}

void CMenu::Append(const MenuItemTemplate& item)
{
    if (item.popup.empty()) {
        AppendMenu(item.flags, item.id, item.text);
        return;
    }
    // Children are built depth first into a local menu, which is then moved into the new item.
    CMenu popup;
    popup.CreatePopupMenu();
    for (const MenuItemTemplate& child : item.popup)
        popup.Append(child);
    AppendPopup(item.text, std::move(popup));
}

void CMenu::DestroyMenu()
{
    m_items.clear();
    m_bCreated = false;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const std::string& text)
{
    // MF_BYPOSITION at the current size always appends.
    return InsertMenu(static_cast<UINT>(m_items.size()), nFlags | MF_BYPOSITION, nIDNewItem, text);
}

BOOL CMenu::AppendPopup(const std::string& text, CMenu&& popup)
{
    Item item;
    item.flags = MF_POPUP;
    item.text = text;
    item.popup = std::make_unique<CMenu>(std::move(popup));
    m_items.push_back(std::move(item));
    return TRUE;
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const std::string& text)
{
    std::size_t at = m_items.size();
    // By position, a position past the end appends. By command, the item goes before the first
    // top-level item with that id, without searching submenus, and is appended when none has it.
    if (nFlags & MF_BYPOSITION)
        at = std::min<std::size_t>(nPosition, m_items.size());
    else if (auto it = std::find_if(m_items.begin(), m_items.end(), [&](const Item& i) { return i.id == nPosition; });
             it != m_items.end())
        at = static_cast<std::size_t>(it - m_items.begin());
    Item item;
    // MF_BYPOSITION and every other bit outside the state and separator flags are dropped.
    item.flags = nFlags & (kStateFlags | MF_SEPARATOR);
    item.id = static_cast<UINT>(nIDNewItem);
    item.text = text;
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const std::string& text)
{
    Item* item = Find(nPosition, nFlags);
    if (!item)
        return FALSE;
    item->flags = nFlags & (kStateFlags | MF_SEPARATOR);
    item->id = static_cast<UINT>(nIDNewItem);
    item->text = text;
    // The item becomes a plain item: any submenu it had is destroyed.
    item->popup.reset();
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    if (nFlags & MF_BYPOSITION) {
        if (nPosition >= m_items.size())
            return FALSE;
        m_items.erase(m_items.begin() + nPosition);
        return TRUE;
    }
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        if (!it->popup && it->id == nPosition) {
            m_items.erase(it);
            return TRUE;
        }
        // By command the search goes into submenus and deletes the first match in depth-first
        // order.
        if (it->popup && it->popup->DeleteMenu(nPosition, nFlags))
            return TRUE;
    }
    return FALSE;
}

CMenu::Item* CMenu::Find(UINT nItem, UINT nFlags)
{
    // Reuses the const search and casts the result back, as this object itself is non-const.
    return const_cast<Item*>(std::as_const(*this).Find(nItem, nFlags));
}

const CMenu::Item* CMenu::Find(UINT nItem, UINT nFlags) const
{
    if (nFlags & MF_BYPOSITION)
        return nItem < m_items.size() ? &m_items[nItem] : nullptr;
    for (const Item& item : m_items) {
        // Separators and submenu items never match a command id.
        if (!item.popup && !(item.flags & MF_SEPARATOR) && item.id == nItem)
            return &item;
        if (item.popup)
            if (const Item* found = item.popup->Find(nItem, nFlags))
                return found;
    }
    return nullptr;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    Item* item = Find(nIDEnableItem, nEnable);
    if (!item)
        return static_cast<UINT>(-1);
    // Returns the previous grayed and disabled bits; the MF_BYPOSITION bit of nEnable chooses how
    // the item is found.
    const UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    Item* item = Find(nIDCheckItem, nCheck);
    if (!item)
        return static_cast<UINT>(-1);
    const UINT previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return previous;
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    const Item* item = Find(nID, nFlags);
    return item ? item->flags : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    if (nPos < 0 || nPos >= GetMenuItemCount())
        return 0;
    const Item& item = m_items[static_cast<std::size_t>(nPos)];
    // A submenu item reports -1, a position out of range 0.
    return item.popup ? static_cast<UINT>(-1) : item.id;
}

std::string CMenu::GetMenuString(UINT nIDItem, UINT nFlags) const
{
    const Item* item = Find(nIDItem, nFlags);
    return item ? item->text : std::string();
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    if (nPos < 0 || nPos >= GetMenuItemCount())
        return nullptr;
    return m_items[static_cast<std::size_t>(nPos)].popup.get();
}

bool CMenu::IsSelectable(UINT nID) const
{
    // Command 0, what a dismissed menu yields, is never selectable.
    const Item* item = nID ? Find(nID, MF_BYCOMMAND) : nullptr;
    return item && !(item->flags & (MF_GRAYED | MF_DISABLED));
}

void CMenu::Fill(QMenu& menu) const
{
    for (const Item& item : m_items) {
        const QString text = QString::fromStdString(item.text);
        if (item.flags & MF_SEPARATOR) {
            menu.addSeparator();
        } else if (item.popup) {
            item.popup->Fill(*menu.addMenu(text));
        } else {
            QAction* action = menu.addAction(text);
            action->setData(item.id);
            action->setEnabled(!(item.flags & MF_GRAYED)); // disabled but not greyed looks enabled
            // Only checked items are made checkable, so unchecked ones show no check mark.
            action->setCheckable(item.flags & MF_CHECKED);
            action->setChecked(item.flags & MF_CHECKED);
        }
    }
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd)
{
    CWnd::ReleaseCapture(); // the menu takes the mouse
    UINT chosen = 0;
    if (g_trackResponder) {
        chosen = g_trackResponder(*this, CPoint(x, y));
    } else {
        QMenu menu(pWnd ? pWnd->GetWidget() : nullptr);
        Fill(menu);
        if (QAction* action = menu.exec(QPoint(x, y)))
            chosen = action->data().toUInt();
    }
    // Filters the responder's answer as well as the menu's: an unknown, disabled or greyed command
    // becomes 0.
    if (!IsSelectable(chosen))
        chosen = 0;
    if (nFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && pWnd)
        pWnd->PostMessage(WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return chosen != 0;
}
