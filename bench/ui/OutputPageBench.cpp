// The output page at its own size: creating it, selecting an output, a full
// repaint, one step of a band drag on its graph and a linked gain edit.
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkTables.h"
#include "model/StartupDefaults.h"
#include "pages/output/OutputDlg.h"
#include "app/AppState.h"
#include "platform/core/IoLock.h"
#include "shell/SharedResources.h"
#include "app/WindowMessages.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

// The page over a model whose every output has bands off the 0 dB line.
struct PageHost {
    explicit PageHost(bool shown = true)
    {
        InitAllData();
        CreateSharedFonts();
        for (int out = 0; out < OUT_COUNT; ++out)
            for (int band = 0; band < COutputDlg::kBands; band += 3)
                root.GetOutData(out)->EditBand(band)->SetGainIndex(120 + 15 * ((band + out) % 11));
        host.Create(nullptr, CRect(0, 0, 1200, 661), 0, WS_POPUP | (shown ? WS_VISIBLE : 0));
        page.CreatePage(&host);
        page.AttachData(&root);
        page.MoveWindow(0, 0, 1200, 661);
        page.SetLanguageTexts();
        page.ShowPage(SW_SHOW);
        page.RefreshFromChannel();
        QApplication::processEvents();
    }
    ~PageHost()
    {
        g_curveShown.fill(0);
        for (auto& group : g_outLinkGroup)
            group = 0;
        g_online = 0;
        g_curOutput = 0;
    }

    void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QWidget* widget = page.m_graph.GetWidget();
        QMouseEvent e(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &e);
    }

    CKTV_Data root;
    CWnd host;
    COutputDlg page;
};

// Start-up time: the page with all its controls from its template.
void BM_OutputPageCreate(benchmark::State& state)
{
    CreateSharedFonts();
    CWnd host;
    host.Create(nullptr, CRect(0, 0, 1200, 661), 0, WS_POPUP);
    for (auto _ : state) {
        COutputDlg page;
        page.CreatePage(&host);
        benchmark::DoNotOptimize(page.m_graph.IsWindow());
    }
}
BENCHMARK(BM_OutputPageCreate)->Unit(benchmark::kMillisecond);

// WM_OUTSTRIP_SELECT of another output and the refresh of every control;
// the page is not on screen, so no paint runs.
void BM_OutputPageSelectChannel(benchmark::State& state)
{
    PageHost host(false);
    int output = 0;
    for (auto _ : state) {
        output = (output + 1) % OUT_COUNT;
        host.page.SendMessage(WM_OUTSTRIP_SELECT, output, 0);
    }
}
BENCHMARK(BM_OutputPageSelectChannel)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One move of a band's centre during a drag, the band's pending item taken
// by the model's scan as the I/O thread takes it, and the graph repainted.
void BM_OutputPageGraphDragStep(benchmark::State& state)
{
    PageHost host;
    g_online = 1;
    const Point c = host.root.GetOutData(0)->GetBand(15)->GetNodeRect().Center();
    host.SendMouse(QEvent::MouseMove, {c.x, c.y}, Qt::NoButton);
    host.SendMouse(QEvent::MouseButtonPress, {c.x, c.y}, Qt::LeftButton);
    QWidget* widget = host.page.m_graph.GetWidget();
    int dy = 0;
    for (auto _ : state) {
        dy = dy == 0 ? -20 : 0;
        host.SendMouse(QEvent::MouseMove, {c.x, c.y + dy}, Qt::LeftButton);
        {
            IoLockGuard lock(g_ioLock);
            benchmark::DoNotOptimize(host.root.NextDirtyPacket());
        }
        widget->repaint();
    }
    host.SendMouse(QEvent::MouseButtonRelease, {c.x, c.y}, Qt::NoButton);
}
BENCHMARK(BM_OutputPageGraphDragStep)->Unit(benchmark::kMicrosecond);

// WM_PAINT of the whole page and its children; argument: extra curves shown (0 or all ten).
void BM_OutputPageRepaint(benchmark::State& state)
{
    PageHost host;
    g_curveShown.fill(state.range(0) ? 1 : 0);
    host.page.m_graph.Redraw(-1);
    QWidget* widget = host.page.GetWidget();
    for (auto _ : state) {
        host.page.Invalidate(FALSE);
        widget->repaint();
    }
}
BENCHMARK(BM_OutputPageRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A band gain typed on output 0 with the other nine outputs in its link
// group: the setters, the partners, the marks and the curves. The graph only
// marks its plot; argument 1 adds the paint that follows (page shown), as if
// every edit were painted before the next one came.
void BM_OutputPageLinkedGainFanOut(benchmark::State& state)
{
    const bool painted = state.range(0) != 0;
    PageHost host(painted);
    g_online = 1;
    for (auto& group : g_outLinkGroup)
        group = 1;
    int gain = 250;
    for (auto _ : state) {
        gain = gain == 250 ? 150 : 250;
        host.page.m_editGain[8].SetValue(gain);
        host.page.OnBandGain(8);
        if (painted)
            QApplication::processEvents();
    }
}
BENCHMARK(BM_OutputPageLinkedGainFanOut)->ArgName("painted")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
