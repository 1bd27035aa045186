#pragma once
// The owner-drawn list inside a list button's pop-up: dark navy items with a
// teal highlight that follows the mouse, texts centred and cut with an
// ellipsis, and the selection last chosen in the pop-up (the remembered
// selection), to which the list returns when a change is not taken.
#include "platform/ui/Brush.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Pen.h"

#include <string>
#include <vector>

class CFont;

class CDropListBox : public CListBox {
public:
    static constexpr COLORREF kBackground = RGB(27, 34, 50);
    static constexpr COLORREF kHighlight = RGB(13, 133, 138);
    static constexpr int kInitialItemHeight = 16;

    // Only the first call counts: the font, and its height as the item height.
    void SetListFont(CFont* pFont);
    // Appends an item with white texts; the index of the new item.
    int AddString(const std::string& text);
    void ResetContent();
    void SetSavedSel(int index) { m_nSavedSel = index; }
    int GetSavedSel() const { return m_nSavedSel; }

protected:
    int OnCreate() override;
    void DrawItem(DRAWITEMSTRUCT* pDrawItemStruct) override;
    // The item height is set directly, not measured.
    void MeasureItem(MEASUREITEMSTRUCT*) override {}
    HBRUSH CtlColor(CDC* pDC, UINT nCtlColor) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;

private:
    struct ItemRecord {
        COLORREF textColor = RGB(255, 255, 255);
        COLORREF selectedTextColor = RGB(255, 255, 255);
    };

    std::vector<ItemRecord> m_records;
    int m_nSavedSel = 0;
    CFont* m_pListFont = nullptr;
    std::string m_strText;
    CPen m_borderPen;
    CBrush m_bkBrush;
    CBrush m_highlightBrush;
};
