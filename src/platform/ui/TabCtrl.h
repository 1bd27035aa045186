#pragma once
// The tab control of the original platform: one row of tabs along the top
// and the display area below them, framed. A click on a tab, or Left and
// Right with the focus, asks the parent with TCN_SELCHANGING (WM_NOTIFY; a
// non-zero answer vetoes the change) and then reports TCN_SELCHANGE;
// SetCurSel sends neither. With TCS_OWNERDRAWFIXED the control draws the
// frame and the tab outlines and DrawItem paints each tab's inside.
#include "platform/ui/Button.h"

#include <string>
#include <vector>

inline constexpr DWORD TCS_OWNERDRAWFIXED = 0x2000;
inline constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
inline constexpr UINT TCN_SELCHANGING = static_cast<UINT>(-552);
inline constexpr UINT TCIF_TEXT = 0x0001;
inline constexpr UINT TCIF_PARAM = 0x0008;

struct TCITEM {
    UINT mask = 0;
    std::string pszText;
    LPARAM lParam = 0;
};

class CTabCtrl : public CWnd {
public:
    // The index of the new tab, -1 for an index past the end.
    int InsertItem(int nItem, const std::string& text);
    int InsertItem(int nItem, const TCITEM* pTabCtrlItem);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // Reads or writes the fields of pTabCtrlItem's mask.
    BOOL GetItem(int nItem, TCITEM* pTabCtrlItem) const;
    BOOL SetItem(int nItem, const TCITEM* pTabCtrlItem);

    int GetCurSel() const { return m_nCurSel; }
    // The previous selection; -1 (and no change) for a bad index. No notification.
    int SetCurSel(int nItem);

    // A tab's rectangle (as unselected), client coordinates.
    BOOL GetItemRect(int nItem, CRect* lpRect) const;
    // The tab under a client point, -1 for none.
    int HitTest(CPoint point) const;
    // bLarger FALSE: the display area of a window rectangle; TRUE: the window
    // rectangle of a display area.
    void AdjustRect(BOOL bLarger, CRect* lpRect) const;

    UINT OnGetDlgCode() override { return DLGC_WANTARROWS; }

protected:
    // Paints the inside of one tab of an owner-drawn tab control.
    virtual void DrawItem(DRAWITEMSTRUCT* pDrawItemStruct) {}

    // The background in the button face colour; the paint draws the tabs and the frame.
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnSetFocus(CWnd* pOldWnd) override;
    void OnKillFocus(CWnd* pNewWnd) override;

private:
    struct Item {
        std::string text;
        LPARAM param = 0;
    };

    bool IsValid(int nItem) const { return nItem >= 0 && nItem < GetItemCount(); }
    std::vector<CRect> ItemRects() const;
    int TabsHeight() const; // the band the tabs take, 0 without tabs
    void ChangeSelection(int nItem);
    void PaintTab(CDC& dc, int nItem);

    std::vector<Item> m_items;
    int m_nCurSel = -1;
};
