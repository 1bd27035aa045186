// The list button's costs: one wheel step (new caption, its repaint and the
// posted choice delivered) and opening its drop list of 8 items to its first paint.
#include "controls/ComBoxBtn.h"

#include <QApplication>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kItems = 8;

struct ListButtonFixture {
    ListButtonFixture()
    {
        page.Create(nullptr, CRect(0, 0, 300, 300), 0, WS_POPUP | WS_VISIBLE);
        button.Create(&page, CRect(20, 20, 83, 39), 1010, WS_CHILD | WS_VISIBLE);
        button.SetBitmaps(763, 764);
        button.CreateDropList(&page, 1014);
        button.ResetContent();
        for (int i = 0; i < kItems; ++i)
            button.AddString("Item " + std::to_string(i));
        button.SetMouseMoveNotify(TRUE);
        button.SetCurSel(0);
        QApplication::processEvents();
    }
    CWnd page;
    CComBoxBtn button;
};

void SendWheel(QWidget* widget, int delta)
{
    const QPoint at(10, 5);
    QWheelEvent e(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &e);
}

} // namespace

void BM_ListButtonWheelStep(benchmark::State& state)
{
    ListButtonFixture fixture;
    QWidget* button = fixture.button.GetWidget();
    QWidget* page = fixture.page.GetWidget();
    int step = 0;
    for (auto _ : state) {
        // Down the list and back up, so every step changes the caption.
        SendWheel(button, (step++ / (kItems - 1)) % 2 ? 120 : -120);
        QApplication::sendPostedEvents(page);
    }
}
BENCHMARK(BM_ListButtonWheelStep)->Unit(benchmark::kMicrosecond);

void BM_DropListOpenToFirstPaint(benchmark::State& state)
{
    ListButtonFixture fixture;
    CDropListWnd* popup = fixture.button.GetDropList();
    for (auto _ : state) {
        fixture.button.ShowDropList();
        popup->GetList()->UpdateWindow();
        state.PauseTiming();
        popup->ShowWindow(SW_HIDE);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DropListOpenToFirstPaint)->Unit(benchmark::kMillisecond);
