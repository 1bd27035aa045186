// The gallery page "graph": the response graph at the output page's size,
// output 0 in parametric mode with band 5 current and outputs 2 and 7
// flagged, and below it output 1 in graphic mode with band 12 current.
#include "GalleryPages.h"

#include "controls/CFStatic.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/StartupDefaults.h"
#include "platform/ui/PaintDC.h"

#include <initializer_list>

namespace {

constexpr int kGraphWidth = 905;
constexpr int kGraphHeight = 184;
constexpr int kMargin = 12;
constexpr int kCaption = 20;

// One band to move: its index within the output, the frequency passed to SetFreq and the gain
// index.
struct BandMove {
    int band;
    int freq;
    int gainIndex; // 200 = 0 dB
};

// The start-up bands of an output, some moved.
void MoveBands(CKTV_OutData& out, std::initializer_list<BandMove> moves, int highPass, int lowPass)
{
    // Moves apply in list order, so a band listed twice keeps its last values. The high-pass and
    // low-pass bands are set afterwards through their own indexes.
    for (const BandMove& m : moves) {
        auto band = out.EditBand(m.band);
        band->SetFreq(m.freq, 0);
        band->SetGainIndex(m.gainIndex);
    }
    out.EditBand(CKTV_OutData::kHighPassIndex)->SetFreq(highPass, 0);
    out.EditBand(CKTV_OutData::kLowPassIndex)->SetFreq(lowPass, 0);
}

class CGraphPage : public CWnd {
public:
    // g_curveShown is global and Make flags outputs in it, so closing the page clears it and
    // leaves no output flagged.
    ~CGraphPage() override { g_curveShown.fill(0); }

    BOOL Make()
    {
        InitAllData();
        MoveBands(*m_root.GetOutData(0),
                  {{2, 40, 150}, {5, 80, 265}, {9, 180, 170}, {14, 600, 235}, {20, 2400, 140}, {26, 9000, 250}}, 35,
                  16000);
        // Only band 5 of output 0, the band shown as current in row 0, gets a changed bandwidth
        // index.
        m_root.GetOutData(0)->EditBand(5)->SetBandwidthIndex(90);
        MoveBands(*m_root.GetOutData(2), {{8, 120, 290}, {22, 3500, 130}}, 60, 8000);
        MoveBands(*m_root.GetOutData(7), {{4, 50, 110}, {17, 1000, 300}}, 20, 20000);
        CKTV_OutData& graphic = *m_root.GetOutData(1);
        graphic.SetEqMode(1);
        MoveBands(graphic, {{6, 63, 260}, {12, 250, 120}, {18, 1250, 290}, {24, 4000, 170}}, 20, 20000);
        g_curveShown.fill(0);
        // Outputs 2 and 7 are the flagged ones; every other entry stays 0.
        g_curveShown[2] = g_curveShown[7] = 1;

        // Worked size: 905 + 2*12 = 929 wide and 2*(20+184) + 3*12 = 444 high. That fits row 1's
        // graph (Top 248, bottom 432) plus a 12-pixel margin.
        const int width = kGraphWidth + 2 * kMargin;
        const int height = 2 * (kCaption + kGraphHeight) + 3 * kMargin;
        if (!Create(nullptr, CRect(40, 40, 40 + width, 40 + height), 0, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                    "Gallery: graph"))
            return FALSE;
        SetBackgroundColor(RGB(40, 44, 52));
        Place(m_parametric, 0, 0, 5);
        Place(m_graphic, 1, 1, 12);
        return TRUE;
    }

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(230, 230, 230));
        // Captions count from 1 while the code counts from 0. So output 0 band 5 reads as output 1
        // band 6, outputs 2 and 7 as 3 and 8, and output 1 band 12 as output 2 band 13.
        const char* const captions[] = {"Output 1, parametric: band 6 current, outputs 3 and 8 flagged",
                                        "Output 2, graphic mode: band 13 current"};
        for (int row = 0; row < 2; ++row) {
            // Each caption fills the 20 pixels just above its graph; for row 0 that is y 12 to 32.
            CRect caption(kMargin, Top(row) - kCaption, kMargin + kGraphWidth, Top(row));
            dc.DrawText(captions[row], &caption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
    }

private:
    // Row 0 starts at 12 + 20 = 32, and each later row starts 216 lower (184 + 20 + 12), so row 1
    // starts at 248.
    static int Top(int row) { return kMargin + kCaption + row * (kGraphHeight + kCaption + kMargin); }

    // The graph wired as the output page wires it, showing one output.
    void Place(CCFStatic& graph, int row, int output, int current)
    {
        graph.Create(this, CRect(kMargin, Top(row), kMargin + kGraphWidth, Top(row) + kGraphHeight), 4000 + row,
                     WS_CHILD | WS_VISIBLE | SS_NOTIFY | SS_CENTER);
        graph.SetNotifyWnd(this);
        graph.SetDataSource(&m_root, 4);
        graph.SelectOutput(output);
        graph.SetKind(4);
        graph.Redraw(current);
    }

    CKTV_Data m_root;
    CCFStatic m_parametric;
    CCFStatic m_graphic;
};

const bool g_registered = RegisterGalleryPage("graph", [] {
    auto page = std::make_unique<CGraphPage>();
    return page->Make() ? std::unique_ptr<CWnd>(std::move(page)) : nullptr;
});

} // namespace
