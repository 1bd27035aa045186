// The main view: from nothing to the first paint (main frame, document, child
// frame, view with its controls and the output page, the initial update, one
// offscreen paint of the whole window), and a language switch with the
// repaint of the whole view. The posted first connection attempt is never
// delivered: no event loop runs here, and the device address is loopback.
#include "model/LinkTables.h"
#include "model/StartupDefaults.h"
#include "pages/output/OutputPageRegistration.h"
#include "app/AppState.h"
#include "app/DeviceAddress.h"
#include "platform/core/MessageTarget.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/QRV410Doc.h"
#include "shell/QRV410View.h"
#include "shell/SharedResources.h"

#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct MainWindow {
    MainWindow()
    {
        frame.LoadFrame();
        child.Create(&frame);
        view.Create(&child, &doc);
        view.OnInitialUpdate();
        frame.ShowWindow(SW_SHOW);
    }
    ~MainWindow()
    {
        view.DestroyWindow();
        AfxSetMainWnd(nullptr);
        g_pViewWnd = nullptr;
    }
    void Paint(QImage& target) { frame.GetWidget()->render(&target); }

    CMainFrame frame;
    CChildFrame child;
    CQRV410Doc doc;
    CQRV410View view;
};

void PrepareProcess()
{
    g_deviceIp = "127.0.0.1";
    g_tcpPort = 9;
    ResetLinkTables();
    InitAllData();
    CreateSharedFonts();
    CreateBackgroundBrush();
    RegisterOutputPage();
}

void BM_StartToFirstPaint(benchmark::State& state)
{
    PrepareProcess();
    QImage target(CMainFrame::kWidth, CMainFrame::kHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        auto window = std::make_unique<MainWindow>();
        window->Paint(target);
        benchmark::DoNotOptimize(target.constBits());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LanguageSwitch(benchmark::State& state)
{
    PrepareProcess();
    MainWindow window;
    QImage target(CMainFrame::kWidth, CMainFrame::kHeight, QImage::Format_RGB32);
    window.Paint(target);
    for (auto _ : state) {
        window.view.ApplyLanguage(1);
        window.Paint(target);
        benchmark::DoNotOptimize(target.constBits());
    }
    g_languageRussian = 0;
}
BENCHMARK(BM_LanguageSwitch)->Unit(benchmark::kMillisecond);

} // namespace
