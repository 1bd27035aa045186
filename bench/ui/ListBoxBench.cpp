// A list box of 100 items: painting its visible page, and one scroll step
// (the bar's SB_LINEDOWN or SB_LINEUP, the new top item and the repaint).
#include "platform/ui/DC.h"
#include "platform/ui/ListBox.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// An item drawn as one opaque text band, highlighted when selected.
class CDrawnList : public CListBox {
protected:
    // Called only for lists created with LBS_OWNERDRAWFIXED. ETO_OPAQUE fills rcItem with the
    // background colour set just before, so no separate fill is needed. The text is clipped to the
    // item.
    void DrawItem(DRAWITEMSTRUCT* pItem) override
    {
        std::string text;
        GetText(static_cast<int>(pItem->itemID), text);
        pItem->pDC->SetBkColor(pItem->itemState & ODS_SELECTED ? RGB(13, 133, 138) : RGB(27, 34, 50));
        pItem->pDC->SetTextColor(RGB(255, 255, 255));
        pItem->pDC->ExtTextOut(pItem->rcItem.left + 4, pItem->rcItem.top, ETO_OPAQUE | ETO_CLIPPED, &pItem->rcItem, text);
    }
};

struct ListFixture {
    explicit ListFixture(DWORD style)
    {
        parent.Create(nullptr, CRect(0, 0, 200, 200), 0, WS_POPUP | WS_VISIBLE);
        list.Create(&parent, CRect(0, 0, 160, 130), 1825,
                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | style);
        // Items are 14 pixels high. LBS_NOINTEGRALHEIGHT keeps the 130 pixel height, so the bottom
        // item can be cut off.
        list.SetItemHeight(0, 14);
        for (int i = 0; i < 100; ++i)
            list.AddString("Item " + std::to_string(i));
        list.SetCurSel(3);
        QApplication::processEvents();
    }
    CWnd parent;
    CDrawnList list;
};

void BM_ListBoxPaintPage(benchmark::State& state)
{
    // Arg 0 builds a list that draws its own items; arg 1 sends every item through DrawItem.
    ListFixture fixture(state.range(0) ? LBS_OWNERDRAWFIXED | LBS_HASSTRINGS : 0);
    QWidget* widget = fixture.list.GetWidget();
    for (auto _ : state) {
        fixture.list.Invalidate();
        widget->repaint();
    }
}
BENCHMARK(BM_ListBoxPaintPage)->Arg(0)->Arg(1)->ArgNames({"ownerdraw"})->Unit(benchmark::kMicrosecond);

void BM_ListBoxScrollStep(benchmark::State& state)
{
    ListFixture fixture(LBS_OWNERDRAWFIXED | LBS_HASSTRINGS);
    QWidget* widget = fixture.list.GetWidget();
    UINT code = SB_LINEDOWN;
    for (auto _ : state) {
        // The top item moves back and forth between 0 and 50: SB_LINEUP from 50 on, SB_LINEDOWN at
        // 0, and otherwise the last code is kept.
        code = fixture.list.GetTopIndex() >= 50 ? SB_LINEUP : fixture.list.GetTopIndex() == 0 ? SB_LINEDOWN : code;
        fixture.list.SendMessage(WM_VSCROLL, code);
        // Each step includes the paint of the scrolled list.
        widget->repaint();
    }
}
BENCHMARK(BM_ListBoxScrollStep)->Unit(benchmark::kMicrosecond);

} // namespace
