// The response graph at the output page's size (905 x 184 pixels): a full
// repaint with ten curves, and one step of a band drag.
#include "controls/CFStatic.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "app/WindowMessages.h"

#include <QApplication>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

// An owner page with the graph, every output's bands moved off the 0 dB line.
struct GraphPage {
    GraphPage()
    {
        owner.Create(nullptr, CRect(0, 0, 960, 240), 0, WS_POPUP | WS_VISIBLE);
        graph.Create(&owner, CRect(10, 10, 915, 194), 4000, WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_CENTER);
        for (int out = 0; out < OUT_COUNT; ++out)
            for (int band = 0; band < 31; band += 3)
                root.GetOutData(out)->EditBand(band)->SetGainIndex(120 + 15 * ((band + out) % 11));
        graph.SetNotifyWnd(&owner);
        graph.SetDataSource(&root, 4);
        graph.SelectOutput(0);
        graph.SetKind(4);
        graph.KillTimer(CCFStatic::kNotifyTimer); // ticked by the benchmark
        QApplication::processEvents();
    }
    ~GraphPage() { g_curveShown.fill(0); }

    void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
    {
        QWidget* widget = graph.GetWidget();
        QMouseEvent e(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &e);
    }

    CKTV_Data root;
    CWnd owner;
    CCFStatic graph;
};

// WM_PAINT of the whole graph: the axes, the plot with nine flagged outputs'
// curves and the shown one's, 33 handle labels, a current band's area,
// handles and description.
void BM_GraphFullRepaint(benchmark::State& state)
{
    GraphPage page;
    g_curveShown.fill(1);
    page.graph.Redraw(12);
    QWidget* widget = page.graph.GetWidget();
    for (auto _ : state) {
        page.graph.Invalidate(FALSE);
        widget->repaint();
    }
}
BENCHMARK(BM_GraphFullRepaint)->Unit(benchmark::kMillisecond);

// One move of a band's centre during a drag, until the plot is on screen,
// and the timer tick that posts WM_GRAPH_CHANGED (other curves off).
void BM_GraphDragStep(benchmark::State& state)
{
    GraphPage page;
    const Point c = page.root.GetOutData(0)->GetBand(15)->GetNodeRect().Center();
    page.SendMouse(QEvent::MouseMove, {c.x, c.y}, Qt::NoButton);
    page.SendMouse(QEvent::MouseButtonPress, {c.x, c.y}, Qt::LeftButton);
    QWidget* widget = page.graph.GetWidget();
    int dy = 0;
    for (auto _ : state) {
        dy = dy == 0 ? -20 : 0;
        page.SendMouse(QEvent::MouseMove, {c.x + 3, c.y + dy}, Qt::LeftButton);
        widget->repaint();
        page.graph.SendMessage(WM_TIMER, CCFStatic::kNotifyTimer);
        QApplication::sendPostedEvents();
    }
    page.SendMouse(QEvent::MouseButtonRelease, {c.x, c.y}, Qt::NoButton);
}
BENCHMARK(BM_GraphDragStep)->Unit(benchmark::kMicrosecond);

} // namespace
