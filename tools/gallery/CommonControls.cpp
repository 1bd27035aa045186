/*
 * Builds a fixed-size child panel that shows stock window controls in four 180-pixel columns, each
 * headed by a bold caption painted in OnPaint. MakeCommonControlsPanel creates the panel and calls
 * Make. Make creates the window and two Arial fonts, then fills the columns from left to right:
 * list boxes, an edit with its up-down and a scrolled table, a tab control with progress bars, and
 * a group of buttons. Every child is a member, so the panel owns them for as long as the returned
 * pointer lives. Two local classes change the drawing: a navy owner-drawn list, and a window that
 * paints a 40 by 40 grid of numbered cells shifted by its scroll positions.
 */
#include "CommonControls.h"

#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/ProgressCtrl.h"
#include "platform/ui/SpinButtonCtrl.h"
#include "platform/ui/SysColors.h"
#include "platform/ui/TabCtrl.h"

#include <array>
#include <string>

namespace {

// Width of each of the four columns. The column index times this gives both a caption's x in
// OnPaint and each Make* step's left edge, and 4 × 180 = 720 matches kCommonControlsWidth.
constexpr int kColumn = 180;
// Height of the caption strip. Every control's top starts at or below it, so the painted captions
// stay clear.
constexpr int kCaption = 18;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// An owner-drawn list in the drop list's colours: dark navy, teal highlight.
class CNavyList : public CListBox {
protected:
    // Fills the item rectangle first, teal when the item is selected or has focus and navy
    // otherwise, then draws its string in white, centred on one line. DT_END_ELLIPSIS cuts a text
    // too wide for the 160-pixel list, which the last entry added in MakeLists shows.
    void DrawItem(DRAWITEMSTRUCT* pItem) override
    {
        CDC& dc = *pItem->pDC;
        const bool lit = pItem->itemState & (ODS_SELECTED | ODS_FOCUS);
        dc.FillSolidRect(pItem->rcItem, lit ? RGB(13, 133, 138) : RGB(27, 34, 50));
        std::string text;
        GetText(static_cast<int>(pItem->itemID), text);
        CRect rect = pItem->rcItem;
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    }
};

// A window that scrolls a table of numbers with both its bars.
class CScrolledTable : public CWnd {
public:
    // Must run after the window exists, because it reads the client size for the page length. Both
    // bars share one range, 0 to 40 × 32 − 1 = 1279 pixels. Only page and position change between
    // the two calls, so the view starts at row 3 (y 96) and column 2 (x 64).
    void SetUp()
    {
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = kCells * kCell - 1;
        CRect client;
        GetClientRect(&client);
        info.nPage = static_cast<UINT>(client.Height());
        info.nPos = 3 * kCell;
        SetScrollInfo(SB_VERT, &info);
        GetClientRect(&client);
        info.nPage = static_cast<UINT>(client.Width());
        info.nPos = 2 * kCell;
        SetScrollInfo(SB_HORZ, &info);
    }

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, GetSysColor(COLOR_WINDOW));
        dc.SelectObject(GetFont());
        const int x0 = GetScrollPos(SB_HORZ), y0 = GetScrollPos(SB_VERT);
        dc.SetBkMode(TRANSPARENT);
        // The loops start at the first cell the scroll position reaches and stop at the client
        // edge or the last cell. With y0 = 96 and x0 = 64, the top-left cell is row 3, column 2,
        // drawn at (0, 0) and labelled 3 × 40 + 2 = 122.
        for (int row = y0 / kCell; row * kCell - y0 < client.bottom && row < kCells; ++row)
            for (int col = x0 / kCell; col * kCell - x0 < client.right && col < kCells; ++col) {
                CRect cell(col * kCell - x0, row * kCell - y0, (col + 1) * kCell - x0, (row + 1) * kCell - y0);
                dc.Draw3dRect(cell, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DLIGHT));
                dc.DrawText(std::to_string(row * kCells + col), &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            }
    }
    void OnVScroll(UINT nSBCode, UINT, CScrollBar*) override { Scroll(SB_VERT, nSBCode); }
    void OnHScroll(UINT nSBCode, UINT, CScrollBar*) override { Scroll(SB_HORZ, nSBCode); }

private:
    // Codes SB_LINEUP to SB_PAGEDOWN are 0 to 3 and index steps directly: a line moves one
    // 32-pixel cell and a page moves nPage pixels. Thumb codes jump to the tracked position; any
    // other code moves nothing but still repaints.
    void Scroll(int nBar, UINT nSBCode)
    {
        SCROLLINFO info;
        GetScrollInfo(nBar, &info);
        const int steps[] = {-kCell, kCell, -static_cast<int>(info.nPage), static_cast<int>(info.nPage)};
        if (nSBCode <= SB_PAGEDOWN)
            SetScrollPos(nBar, info.nPos + steps[nSBCode]);
        else if (nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION)
            SetScrollPos(nBar, info.nTrackPos);
        // Repaints the whole window, since OnPaint derives every cell's place from the current
        // positions.
        Invalidate();
    }

    static constexpr int kCell = 32;
    static constexpr int kCells = 40;
};

class CCommonControlsPanel : public CWnd {
public:
    // Returns FALSE only when the panel window cannot be created. The children come afterwards
    // because they need it as their parent.
    BOOL Make(CWnd* pParent, CPoint topLeft)
    {
        if (!Create(pParent, CRect(topLeft, CSize(kCommonControlsWidth, kCommonControlsHeight)), 0, kChild))
            return FALSE;
        m_font.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        m_bold.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
        SetFont(&m_font, FALSE);
        // Each Make* step fills one column, at x = 0, 180, 360 and 540 in turn.
        MakeLists();
        MakeEntryAndScrolling();
        MakeTabsAndProgress();
        MakeButtons();
        return TRUE;
    }

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        static constexpr const char* kCaptions[] = {"ListBox, owner-drawn", "Up-down, scroll bars",
                                                    "Tab control, progress", "Check, radio, group"};
        dc.SelectObject(&m_bold);
        dc.SetBkMode(TRANSPARENT);
        // One bold caption per column, matching the order of the Make* steps in Make.
        for (int i = 0; i < 4; ++i)
            dc.TextOut(i * kColumn, 0, kCaptions[i]);
    }

private:
    void MakeLists()
    {
        m_list.Create(this, CRect(0, kCaption, 160, kCaption + 110), 1, kChild | WS_VSCROLL | LBS_NOTIFY);
        for (int i = 0; i < 100; ++i)
            m_list.AddString("Item " + std::to_string(i));
        // Selects "Item 4" while the list starts at "Item 2", so the selection sits two rows below
        // the first item shown.
        m_list.SetCurSel(4);
        m_list.SetTopIndex(2);
        // Five 14-pixel rows. LBS_NOINTEGRALHEIGHT keeps the height at exactly 5 × 14 = 70 rather
        // than rounding it to whole items, and LBS_HASSTRINGS lets DrawItem fetch each text with
        // GetText.
        m_navy.Create(this, CRect(0, kCaption + 118, 160, kCaption + 118 + 5 * 14), 2,
                      kChild | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
        m_navy.SetItemHeight(0, 14);
        for (const char* text : {"AUX", "Optical", "Coaxial", "Bluetooth", "USB audio", "Main input",
                                 "A name too long for the list"})
            m_navy.AddString(text);
        m_navy.SetCurSel(1);
    }

    void MakeEntryAndScrolling()
    {
        const int x = kColumn;
        m_edit.Create(this, CRect(x, kCaption, x + 70, kCaption + 22), 3, kChild | WS_BORDER | ES_RIGHT);
        // The up-down fills the 16 pixels right of the 70-pixel edit. UDS_SETBUDDYINT makes it
        // write its position into that edit as text, so after SetBuddy and SetPos32 the edit reads
        // 1250.
        m_spin.Create(this, CRect(x + 70, kCaption, x + 86, kCaption + 22), 4,
                      kChild | UDS_ARROWKEYS | UDS_SETBUDDYINT);
        m_spin.SetRange32(0, 5000);
        m_spin.SetBuddy(&m_edit);
        m_spin.SetPos32(1250);
        m_table.Create(this, CRect(x, kCaption + 32, x + 170, kCaption + 32 + 150), 5, kChild);
        // Comes after Create because SetUp reads the table's client size.
        m_table.SetUp();
    }

    void MakeTabsAndProgress()
    {
        const int x = 2 * kColumn;
        m_tabs.Create(this, CRect(x, kCaption, x + 170, kCaption + 100), 6, kChild);
        for (const char* text : {"Outputs", "Inputs", "Mixer"})
            m_tabs.InsertItem(m_tabs.GetItemCount(), text);
        m_tabs.SetCurSel(1);
        for (std::size_t i = 0; i < m_progress.size(); ++i) {
            // Bars stack 24 pixels apart (18 high plus a 6-pixel gap), with control IDs 7 to 9 and
            // positions 0, 50 and 100.
            const int top = kCaption + 112 + static_cast<int>(i) * 24;
            m_progress[i].Create(this, CRect(x, top, x + 170, top + 18), static_cast<UINT>(7 + i), kChild);
            m_progress[i].SetPos(static_cast<int>(i) * 50);
        }
    }

    void MakeButtons()
    {
        const int x = 3 * kColumn;
        m_group.Create(this, CRect(x, kCaption, x + 170, kCaption + 140), 10, kChild | BS_GROUPBOX, "Group box");
        // One row of the button column: style bits, label, starting check state and whether the
        // button is enabled.
        struct Option {
            DWORD style;
            const char* text;
            int check;
            bool enabled;
        };
        // WS_GROUP on the first radio starts a new group, so the two auto radio buttons exclude
        // only each other. The indeterminate state needs BS_AUTO3STATE, which a plain check box
        // lacks.
        static constexpr Option kOptions[] = {
            {BS_AUTOCHECKBOX, "Check box", BST_UNCHECKED, true}, {BS_AUTOCHECKBOX, "Checked", BST_CHECKED, true},
            {BS_AUTO3STATE, "Indeterminate", BST_INDETERMINATE, true}, {BS_AUTOCHECKBOX, "Disabled", BST_CHECKED, false},
            {BS_AUTORADIOBUTTON | WS_GROUP, "Radio", BST_UNCHECKED, true}, {BS_AUTORADIOBUTTON, "Radio, checked", BST_CHECKED, true},
        };
        // The loop runs m_options.size() = 6 times, one per kOptions row. Rows are 20 pixels apart
        // inside the group box; the last ends at kCaption + 134, short of the box's bottom at
        // kCaption + 140.
        for (std::size_t i = 0; i < m_options.size(); ++i) {
            const Option& option = kOptions[i];
            const int top = kCaption + 16 + static_cast<int>(i) * 20;
            m_options[i].Create(this, CRect(x + 8, top, x + 160, top + 18), static_cast<UINT>(11 + i),
                                kChild | WS_TABSTOP | option.style | (option.enabled ? 0 : WS_DISABLED), option.text);
            m_options[i].SetCheck(option.check);
        }
        // Sits below the group box, which ends at kCaption + 140.
        m_push.Create(this, CRect(x, kCaption + 150, x + 80, kCaption + 174), 20, kChild | WS_TABSTOP, "Push");
    }

    CFont m_font;
    CFont m_bold;
    CListBox m_list;
    CNavyList m_navy;
    CEdit m_edit;
    CSpinButtonCtrl m_spin;
    CScrolledTable m_table;
    CTabCtrl m_tabs;
    std::array<CProgressCtrl, 3> m_progress;
    CButton m_group;
    std::array<CButton, 6> m_options;
    CButton m_push;
};

} // namespace

// Returns null when Make fails, so the caller gets either a created panel or nothing. The pointer
// owns the panel and, through its members, every child control.
std::unique_ptr<CWnd> MakeCommonControlsPanel(CWnd* pParent, CPoint topLeft)
{
    auto panel = std::make_unique<CCommonControlsPanel>();
    return panel->Make(pParent, topLeft) ? std::unique_ptr<CWnd>(std::move(panel)) : nullptr;
}
