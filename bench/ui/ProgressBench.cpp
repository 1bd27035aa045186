// The transfer progress bar: a position set, as the device I/O thread sets
// it, through to the bar repainted on screen.
#include "controls/GradientProgressCtrl.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

class CCountedBar : public CGradientProgressCtrl {
public:
    int m_paints = 0;

protected:
    void OnPaint() override
    {
        ++m_paints;
        CGradientProgressCtrl::OnPaint();
    }
};

// SetPos, the posted message handled on the user-interface thread, and the
// repaint (offscreen windows are not exposed, so it is asked for directly);
// argument 1 shows the percentage text.
void BM_ProgressSetPosToRepaint(benchmark::State& state)
{
    CWnd parent;
    parent.Create(nullptr, CRect(0, 0, 400, 60), 0, WS_POPUP | WS_VISIBLE);
    CCountedBar bar;
    bar.Create(&parent, CRect(10, 20, 310, 40), 1414, WS_CHILD | WS_VISIBLE);
    bar.SetRange(0, 1000);
    bar.SetShowPercent(static_cast<int>(state.range(0)));
    QApplication::processEvents();
    int pos = 0;
    for (auto _ : state) {
        pos = pos % 1000 + 1;
        const int paints = bar.m_paints;
        bar.SetPos(pos);
        QApplication::sendPostedEvents();
        bar.GetWidget()->repaint();
        if (bar.CProgressCtrl::GetPos() != pos || bar.m_paints == paints) {
            state.SkipWithError("the position did not reach the window, or the bar was not repainted");
            break;
        }
    }
}
BENCHMARK(BM_ProgressSetPosToRepaint)->Arg(0)->Arg(1)->ArgNames({"percent"})->Unit(benchmark::kMicrosecond);

} // namespace
