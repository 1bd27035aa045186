// The input mixer: opening it to its first paint, and one fader step of a
// bridged pair's strip through the setters, the panel mirror and the page.
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkTables.h"
#include "model/StartupDefaults.h"
#include "pages/input/MixInPutCom.h"
#include "app/AppState.h"
#include "app/WindowMessages.h"
#include "support/PlaceholderPage.h"
#include "shell/QRV410View.h"
#include "shell/SharedResources.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

struct MixerModel {
    MixerModel()
    {
        InitAllData();
        ResetLinkTables();
        CreateSharedFonts();
        CreateBackgroundBrush();
        g_inputSettings[0] = 1;
    }
    ~MixerModel() { ResetLinkTables(); }
    CKTV_Data root;
};

void Open(CMixInPutCom& mixer, CKTV_Data& root)
{
    mixer.m_pData = &root;
    mixer.Create(CMixInPutCom::IDD, nullptr);
    mixer.ShowWindow(SW_SHOW);
}

// Ten strips and five panels (all pairs bridged), painted once.
void BM_MixerOpen(benchmark::State& state)
{
    MixerModel model;
    for (int k = 0; k < kMixPairs; ++k)
        g_outPaired[2 * k] = g_outPaired[2 * k + 1] = 1;
    for (auto _ : state) {
        CMixInPutCom mixer;
        Open(mixer, model.root);
        benchmark::DoNotOptimize(mixer.GetWidget()->grab());
        mixer.DestroyWindow();
    }
}
BENCHMARK(BM_MixerOpen)->Unit(benchmark::kMillisecond);

// WM_SLIDER_MOVING of row 3 on output index 2 with pair 1 bridged: both
// setters, WM_MIXSTRIP_VALUE_CHANGED and the panel's row, then the view's
// WM_MIX_ROUTE_CHANGED with its table, the strip's route switch and the
// panel picture (on the placeholder page: the output page's strips do not
// keep route switches yet).
void BM_MixerFaderDragStep(benchmark::State& state)
{
    MixerModel model;
    g_outPaired[2] = g_outPaired[3] = 1;
    g_online = 1;
    CQRV410View view;
    view.m_pageOutput = std::make_unique<CPlaceholderPage>();
    view.CWnd::Create(nullptr, CRect(0, 0, 20, 20), 0, WS_POPUP);
    CMixInPutCom mixer;
    mixer.m_pView = &view;
    Open(mixer, model.root);
    QApplication::processEvents();
    CRouteMixCom& strip = mixer.Strip(2);
    CBitmapSlider& fader = strip.Fader(3);
    const UINT id = MixRows()[2].faderId;
    int pos = 0;
    for (auto _ : state) {
        pos = (pos + 7) % (kMixLevelMax + 1);
        fader.SetPos(pos);
        strip.SendMessage(WM_SLIDER_MOVING, id, pos);
        QApplication::sendPostedEvents(mixer.GetWidget());
        QApplication::sendPostedEvents(view.GetWidget());
    }
    g_online = 0;
    mixer.DestroyWindow();
    view.DestroyWindow();
}
BENCHMARK(BM_MixerFaderDragStep)->Unit(benchmark::kMicrosecond);

} // namespace
