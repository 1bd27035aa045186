// The output page's strip row: the view's strip refresh and mix reload after
// an image load, one step of a strip's level fader on a bridged pair, and a
// link-group join with its hold, copy and release packets.
#include "model/BlockLayouts.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkTables.h"
#include "model/StartupDefaults.h"
#include "pages/output/OutputDlg.h"
#include "app/AppState.h"
#include "platform/core/IoLock.h"
#include "app/WindowMessages.h"
#include "shell/QRV410View.h"
#include "shell/SharedResources.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// The page owned by a view over a model, shown; the view's link counts as
// open but has no transport, so what it queues stays in its queue.
struct StripHost {
    StripHost()
    {
        InitAllData();
        ResetLinkTables();
        CreateSharedFonts();
        host.Create(nullptr, CRect(0, 0, 1200, 661), 0, WS_POPUP | WS_VISIBLE);
        auto owned = std::make_unique<COutputDlg>();
        page = owned.get();
        page->CreatePage(&host);
        page->AttachData(&root);
        page->MoveWindow(0, 0, 1200, 661);
        page->SetLanguageTexts();
        page->ShowPage(SW_SHOW);
        view.m_pModel = &root;
        view.m_pageOutput = std::move(owned);
        page->m_pView = &view;
        page->RefreshFromChannel();
        QApplication::processEvents();
    }
    ~StripHost()
    {
        Drain();
        view.m_bConnected = 0;
        for (auto& group : g_outLinkGroup)
            group = 0;
        ResetLinkTables();
        g_online = 0;
        g_curOutput = 0;
    }
    void Drain()
    {
        IoLockGuard lock(g_ioLock);
        while (view.m_command.FrontPacket())
            view.m_command.PopPacket();
    }
    COutRoute_Dlg& Strip(int c) { return page->m_strip[static_cast<std::size_t>(c)]; }

    CKTV_Data root;
    CWnd host;
    CQRV410View view;
    COutputDlg* page = nullptr;
};

// An image with pair 3 bridged and outputs 2, 4 and 8 in group 2 loaded into
// the records; then the strips rebuilt and the mix levels reloaded.
void BM_OutputStripsRefreshAfterLoad(benchmark::State& state)
{
    StripHost h;
    for (int i = 0; i < OUT_COUNT; ++i) {
        BYTE* block = BlockAt(0, TYPE_OUTPUT, i);
        block[OutBlock::kPaired] = i == 4 || i == 5 ? 1 : 0;
        block[OutBlock::kLinkGroup] = i == 1 || i == 3 || i == 7 ? 2 : 0;
        h.root.GetOutData(i)->LoadFromDevice(block);
    }
    for (auto _ : state) {
        h.view.RefreshOutputStrips();
        h.page->LoadMixFromImage();
    }
}
BENCHMARK(BM_OutputStripsRefreshAfterLoad)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// One drag step of strip 1's level fader with pair 1/2 bridged: the strip's
// handler, the page's (both outputs' setters, the panel's text and fader)
// and the paints that follow (what changed on the strip and the panel).
void BM_StripLevelDragStep(benchmark::State& state)
{
    StripHost h;
    g_online = 1;
    h.page->OnPairLink(0);
    QApplication::processEvents();
    COutRoute_Dlg& strip = h.Strip(0);
    int level = 300;
    for (auto _ : state) {
        level = level == 300 ? 420 : 300;
        strip.m_sldLevel.SetValue(level);
        strip.SendMessage(WM_SLIDER_MOVING, COutRoute_Dlg::IDC_LEVEL_FADER, 0);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_StripLevelDragStep)->Unit(benchmark::kMicrosecond);

// A single click on output 6's link button while output 1 (selected) leads
// group 1: the join with the hold of both outputs, the copied block and the
// release queued. Between the iterations output 6 leaves again (not timed).
void BM_LinkGroupJoin(benchmark::State& state)
{
    StripHost h;
    h.view.m_bConnected = 1;
    constexpr WPARAM kSingleClick = 0x201;
    constexpr WPARAM kDoubleClick = 0x203;
    h.Strip(0).SendMessage(WM_BITBUTTON_MOUSE, kDoubleClick, 0);
    for (auto _ : state) {
        h.Strip(5).SendMessage(WM_BITBUTTON_MOUSE, kSingleClick, 0);
        state.PauseTiming();
        h.Strip(5).SendMessage(WM_BITBUTTON_MOUSE, kSingleClick, 0);
        h.Drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LinkGroupJoin)->Unit(benchmark::kMicrosecond);

} // namespace
