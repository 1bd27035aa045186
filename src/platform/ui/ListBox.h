#pragma once
// A single-selection list box of the original platform: items with a text
// and a value, one fixed item height, the selection, the top index and, with
// WS_VSCROLL, its own vertical scroll bar while the items do not fit. With
// LBS_OWNERDRAWFIXED every visible item is painted by DrawItem. With
// LBS_NOTIFY it sends LBN_SELCHANGE to its parent at the end of every click
// on an item (the selected one too) and on every arrow, page, Home or End key
// (at the first or last item too); SetCurSel sends nothing.
//
// A press selects the item under the pointer and the selection follows the
// pointer while the button is held; the wheel scrolls three items a notch.
// The list keeps the height it is given (as with LBS_NOINTEGRALHEIGHT), so
// the last item may show in part. Before it paints it asks for its colours
// (CTLCOLOR_LISTBOX): the brush fills it, the colours draw plain items.
#include "platform/ui/Button.h"

#include <string>
#include <vector>

inline constexpr DWORD LBS_NOTIFY = 0x0001;
inline constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD LBS_HASSTRINGS = 0x0040;
inline constexpr DWORD LBS_NOINTEGRALHEIGHT = 0x0100;
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr int LB_OKAY = 0;
inline constexpr int LB_ERR = -1;

struct MEASUREITEMSTRUCT {
    UINT CtlType = ODT_LISTBOX;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemWidth = 0;
    UINT itemHeight = 0;
};

class CListBox : public CWnd {
public:
    using DWORD_PTR = std::uintptr_t;

    // The index of the new item.
    int AddString(const std::string& text);
    // Inserts before nIndex (-1: at the end); LB_ERR for an index past the end.
    int InsertString(int nIndex, const std::string& text);
    // The number of items left; LB_ERR for a bad index.
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // LB_ERR (and an empty text) for a bad index.
    int GetText(int nIndex, std::string& rString) const;
    int GetTextLen(int nIndex) const;
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);

    // Selects an item and scrolls it into view; -1 clears the selection.
    // LB_ERR when nothing is selected afterwards. No notification.
    int SetCurSel(int nSelect);
    int GetCurSel() const { return m_nCurSel; }

    // The one height of all items, 1..255 pixels (LB_ERR otherwise).
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const { return m_nItemHeight; }
    // Client coordinates at the current scroll position; LB_ERR for a bad index.
    int GetItemRect(int nIndex, CRect* lpRect) const;
    int GetTopIndex() const { return m_nTopIndex; }
    // Scrolls so that nIndex is the first item shown, as far as the items go.
    int SetTopIndex(int nIndex);
    // The item at a client point; bOutside is TRUE when the point lies on no
    // item (the nearest item is returned then, 0 for an empty list).
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;

    UINT OnGetDlgCode() override { return DLGC_WANTARROWS | DLGC_WANTCHARS; }

protected:
    // Paints one item of an owner-drawn list box.
    virtual void DrawItem(DRAWITEMSTRUCT* pDrawItemStruct) {}
    // Asked once, when the window is made, for the item height of an
    // owner-drawn list box; itemHeight comes in as the font's height.
    virtual void MeasureItem(MEASUREITEMSTRUCT* pMeasureItemStruct) {}

    int OnCreate() override;
    // A list box that draws its items itself takes the font's height for them.
    void OnSetFont(CFont* pFont, BOOL bRedraw) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

private:
    struct Item {
        std::string text;
        DWORD_PTR data = 0;
    };

    int FontHeight() const;
    bool IsValid(int nIndex) const { return nIndex >= 0 && nIndex < GetCount(); }
    // Items wholly inside the client area, at least 1.
    int PageSize() const;
    int MaxTopIndex() const;
    void EnsureVisible(int nIndex);
    void ScrollTo(int nTopIndex); // clamped to the items
    void SelectFromPoint(CPoint point);
    void NotifySelChange();
    void UpdateScrollBar();
    void PaintItem(CDC& dc, int nIndex);

    std::vector<Item> m_items;
    int m_nCurSel = LB_ERR;
    int m_nTopIndex = 0;
    int m_nItemHeight = 16;
    int m_nWheelDelta = 0;
    bool m_bTracking = false;
    // Made with WS_VSCROLL: the bar shows whenever the items do not fit (the
    // style bit follows the bar).
    bool m_bVScroll = false;
};
