// The gallery page "output": the output page over a model with edited bands
// and crossovers, output 1 selected, the curves of outputs 3 and 8 shown;
// in the strip row outputs 3/4 bridged, outputs 5 and 8 in link group 1,
// output 6 muted and inverted, the master at -15 dB.
// QRV_GALLERY_RUSSIAN=1 shows it in Russian.
#include "GalleryPages.h"

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/StartupDefaults.h"
#include "pages/output/OutputDlg.h"
#include "app/AppState.h"

#include <cstdlib>

namespace {

constexpr int kSingleClick = 0x201;

struct BandEdit {
    int output;
    int band;
    int freq;
    int gainIndex;
};

constexpr BandEdit kEdits[] = {
    {0, 3, 45, 250}, {0, 8, 180, 150}, {0, 14, 700, 270}, {0, 22, 3000, 130}, {0, 27, 11000, 230},
    {2, 6, 90, 290}, {2, 18, 1600, 120}, {7, 10, 250, 110}, {7, 24, 5000, 300},
};

class COutputGalleryPage : public CWnd {
public:
    BOOL Make()
    {
        InitAllData();
        g_languageRussian = std::getenv("QRV_GALLERY_RUSSIAN") ? 1 : 0;
        for (const BandEdit& e : kEdits) {
            auto band = m_root.GetOutData(e.output)->EditBand(e.band);
            band->SetFreq(e.freq, 0);
            band->SetGainIndex(e.gainIndex);
        }
        m_root.GetOutData(0)->EditBand(COutputDlg::kHighPass)->SetFreq(40, 0);
        m_root.GetOutData(0)->EditBand(COutputDlg::kLowPass)->SetFreq(16000, 0);
        CKTV_OutData& bridged = *m_root.GetOutData(2);
        bridged.SetLevel(450);
        bridged.SetDelay(240);
        bridged.SetMixHi1(100);
        bridged.SetMixHi3(60);
        m_root.GetOutData(3)->CopySettingsFrom(bridged);
        m_root.GetOutData(5)->SetChannelOn(0);
        m_root.GetOutData(5)->SetPolarity(1);
        g_masterSettings[0] = 45;
        if (!Create(nullptr, CRect(20, 20, 1220, 681), 0, WS_POPUP | WS_CAPTION | WS_SYSMENU, "Gallery: output page"))
            return FALSE;
        if (!m_page.CreatePage(this))
            return FALSE;
        m_page.AttachData(&m_root);
        m_page.MoveWindow(0, 0, 1200, 661);
        m_page.SetLanguageTexts();
        m_page.ShowPage(SW_SHOW);
        m_page.RefreshFromChannel();
        m_page.m_dlgCurves.OnCurve(2);
        m_page.m_dlgCurves.OnCurve(7);
        m_page.SelectBandLabel(14);
        m_page.OnPairLink(1);
        m_page.OnLinkGroupGesture(4, kSingleClick);
        m_page.OnLinkGroupGesture(7, kSingleClick);
        return TRUE;
    }

private:
    CKTV_Data m_root;
    COutputDlg m_page;
};

const bool g_registered = RegisterGalleryPage("output", [] {
    auto page = std::make_unique<COutputGalleryPage>();
    return page->Make() ? std::unique_ptr<CWnd>(std::move(page)) : nullptr;
});

} // namespace
