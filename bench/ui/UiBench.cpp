// Painting and input costs of the window layer, on Qt's offscreen platform.
#include "controls/BitmapSlider.h"
#include "resources/AppResources.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "support/PlaceholderView.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

// The main frame with the view in its child frame, painted whole into a picture.
void BM_PaintMainFrame(benchmark::State& state)
{
    CMainFrame frame;
    frame.LoadFrame();
    CChildFrame child;
    child.Create(&frame);
    CPlaceholderView view;
    view.Create(&child);
    child.ResizeToFit(view);
    frame.ShowWindow(SW_SHOW);
    QApplication::processEvents();
    QImage target(CMainFrame::kWidth, CMainFrame::kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        frame.GetWidget()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    AfxSetMainWnd(nullptr);
}
BENCHMARK(BM_PaintMainFrame)->Unit(benchmark::kMillisecond);

void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &e);
}

// One step of a drag on an output strip's level fader: the move event, the
// new position and the repaint it causes.
void BM_FaderDragStep(benchmark::State& state)
{
    CWnd parent;
    parent.Create(nullptr, CRect(0, 0, 200, 200), 0, WS_POPUP | WS_VISIBLE);
    CBitmapSlider fader;
    fader.Create(&parent, CRect(10, 10, 40, 90), 2826, WS_CHILD | WS_VISIBLE);
    fader.SetChannelBitmaps(281, 281);
    fader.SetThumbBitmaps(358, 280);
    fader.SetRange(0, 600);
    fader.SetMargins(-1, 6, 8, 2);
    QApplication::processEvents();
    QWidget* widget = fader.GetWidget();
    SendMouse(widget, QEvent::MouseButtonPress, QPoint(7, fader.Pos2Pixel(0)), Qt::LeftButton);
    int y = 20;
    for (auto _ : state) {
        y = y == 20 ? 50 : 20;
        SendMouse(widget, QEvent::MouseMove, QPoint(7, y), Qt::LeftButton);
        widget->repaint();
    }
    SendMouse(widget, QEvent::MouseButtonRelease, QPoint(7, y), Qt::NoButton);
}
BENCHMARK(BM_FaderDragStep)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    PrepareTestEnvironment(); // offscreen, and a private settings folder
    QApplication app(argc, argv);
    RegisterAppResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
