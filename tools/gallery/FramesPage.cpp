// The gallery page "frames": the tab frame with the main view's look and one
// with tabs, progress bars at 0, 50 and 100 % with and without their
// percentage, transparent labels over the skin and over a picture, the
// blinking and the steady link-state label, a group box and the faders.
#include "GalleryPages.h"

#include "controls/BitmapSlider.h"
#include "controls/EnTabCtrl.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/Show_Link.h"
#include "controls/SxGroupBox.h"
#include "controls/TransparentStatic.h"
#include "platform/ui/PaintDC.h"
#include "shell/SharedResources.h"

#include <array>

namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 520;
constexpr COLORREF kViewBack = RGB(227, 228, 238);
constexpr COLORREF kCaption = RGB(40, 40, 60);
constexpr int kBarWidth = 220;
constexpr int kBarHeight = 18;
const CRect kPicture(380, 318, 740, 384); // a patterned skin under labels

struct Caption {
    CRect rect;
    const char* text;
};

// Headings in two columns, at x 20 and 380, above the groups at y 8, 186, 296 and 396; the faders
// heading starts at 560.
const Caption kCaptions[] = {
    {{20, 8, 360, 26}, "Tab frame, the main view's look"},
    {{380, 8, 740, 26}, "Tab frame with tabs"},
    {{20, 186, 360, 204}, "Progress 0, 50, 100 %"},
    {{380, 186, 740, 204}, "Progress 0, 50, 100 % with text"},
    {{20, 296, 360, 314}, "Labels"},
    {{380, 296, 740, 314}, "Labels over a picture"},
    {{20, 396, 360, 414}, "Link-state labels: blinking, steady"},
    {{560, 396, 740, 414}, "Faders"},
};

class CFramesPage : public CWnd {
public:
    // Creates the popup at (40, 40), 760 by 520, sets its background and font, then builds the
    // four groups. Returns FALSE only if the window cannot be created.
    BOOL Make()
    {
        if (!Create(nullptr, CRect(40, 40, 40 + kWidth, 40 + kHeight), 0, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                    "Gallery: frames"))
            return FALSE;
        SetBackgroundColor(kViewBack);
        SetFont(&g_fontArial14);
        MakeTabs();
        MakeBars();
        MakeLabels();
        MakeFaders();
        return TRUE;
    }

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        dc.SelectObject(&g_fontArial14);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(kCaption);
        for (const Caption& c : kCaptions) {
            CRect rect = c.rect;
            dc.DrawText(c.text, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
        // The picture is a vertical gradient with 2-pixel stripes every 12 pixels, at x 380, 392 …
        // 728, 30 stripes in all.
        dc.GradientFill(kPicture, RGB(20, 40, 90), RGB(70, 110, 170), GRADIENT_FILL_RECT_V);
        for (int x = kPicture.left; x < kPicture.right; x += 12)
            dc.FillSolidRect(x, kPicture.top, 2, kPicture.Height(), RGB(120, 160, 210));
    }

private:
    void MakeTabs()
    {
        // m_viewTab gets no tabs, so it shows the bare frame in the view background colour.
        m_viewTab.Create(this, CRect(20, 30, 360, 170), 1100, WS_CHILD | WS_VISIBLE);
        m_viewTab.SetBkgndColor(kViewBack);
        m_viewTab.SetDrawMode(2);
        // Called on the class, not on m_viewTab; the Invalidate(TRUE) right after it repaints the
        // frame with its background erased.
        CEnTabCtrl::EnableCustomDraw(31, 31);
        m_viewTab.Invalidate(TRUE);

        m_tabs.Create(this, CRect(380, 30, 740, 170), 1101, WS_CHILD | WS_VISIBLE);
        m_tabs.SetDrawMode(2);
        const char* const names[] = {"Output", "Input", "Mixer", "Tab 4", "Settings"};
        // Each tab is inserted at index i, so the tabs keep the listed order; selection 1 is
        // "Input".
        for (int i = 0; i < 5; ++i)
            m_tabs.InsertItem(i, names[i]);
        m_tabs.SetCurSel(1);
    }

    void MakeBars()
    {
        const int positions[] = {0, 50, 100};
        // Bars 0 to 2 go left without text and 3 to 5 go right with their percentage. i % 3 picks
        // the row (tops 210, 236, 262) and the position (0, 50 or 100), and IDs run from 2777 to
        // 2782.
        for (int i = 0; i < 6; ++i) {
            CGradientProgressCtrl& bar = m_bars[static_cast<std::size_t>(i)];
            const int left = i < 3 ? 20 : 380;
            const int top = 210 + (i % 3) * 26;
            bar.Create(this, CRect(left, top, left + kBarWidth, top + kBarHeight), 2777 + i, WS_CHILD | WS_VISIBLE);
            bar.SetRange(0, 100);
            bar.SetShowPercent(i >= 3);
            bar.SetPos(positions[i % 3]);
        }
    }

    void MakeLabels()
    {
        m_plain.Create(this, CRect(20, 318, 180, 384), 1886, WS_CHILD | WS_VISIBLE);
        m_plain.SetText("A left label wraps its words at the edge of its box");
        m_centred.Create(this, CRect(190, 318, 360, 384), 1887, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE);
        m_centred.SetTextColor(RGB(255, 0, 0));
        m_centred.SetText("Update successfully");
        // Uses kPicture as its rectangle, so this label covers exactly the striped area painted in
        // OnPaint.
        m_overPicture.Create(this, kPicture, 1888, WS_CHILD | WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE);
        m_overPicture.SetTextColor(RGB(255, 255, 255));
        m_overPicture.SetText("Transparent over a picture");

        m_blinking.Create(this, CRect(20, 418, 280, 440), 2776, WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE);
        m_blinking.SetText("Not connected devices");
        // One label blinks and the other is stopped outright, so both states show side by side.
        m_blinking.StartBlink();
        m_steady.Create(this, CRect(20, 446, 280, 468), 2775, WS_CHILD | WS_VISIBLE | SS_CENTERIMAGE);
        m_steady.SetText("Connected device");
        m_steady.StopBlink();

        m_group.Create(this, CRect(300, 400, 540, 500), 1889, WS_CHILD | WS_VISIBLE);
        m_group.SetTitle("Update File");
        // Placed 12 pixels in from the group box's sides and 24 below its top, inside its frame.
        m_inGroup.Create(this, CRect(312, 424, 528, 490), 1891, WS_CHILD | WS_VISIBLE);
        m_inGroup.SetText("A group box frames the file name and its buttons");
    }

    // The output strip level fader and an equaliser band gain fader.
    void MakeFaders()
    {
        m_level.Create(this, CRect(570, 420, 594, 492), 1200, WS_CHILD | WS_VISIBLE | SS_NOTIFY);
        m_level.SetChannelBitmaps(281);
        m_level.SetThumbBitmaps(358, 280);
        m_level.SetMargins(-1, 6, 8, 2);
        // Range 0 to 600 with the thumb at 150, a quarter of the way up.
        m_level.SetRange(0, 600);
        m_level.SetPos(150);
        m_band.Create(this, CRect(620, 426, 642, 486), 5105, WS_CHILD | WS_VISIBLE | SS_NOTIFY);
        m_band.SetChannelBitmaps(610);
        m_band.SetThumbBitmaps(611, 613, TRUE);
        m_band.SetMargins(4, 1, 1, 1);
        // Range 0 to 240 with the thumb at 80, a third of the way up.
        m_band.SetRange(0, 240);
        m_band.SetPos(80);
    }

    CEnTabCtrl m_viewTab;
    CEnTabCtrl m_tabs;
    std::array<CGradientProgressCtrl, 6> m_bars;
    CTransparentStatic m_plain;
    CTransparentStatic m_centred;
    CTransparentStatic m_overPicture;
    CShow_Link m_blinking;
    CShow_Link m_steady;
    CSxGroupBox m_group;
    CTransparentStatic m_inGroup;
    CBitmapSlider m_level;
    CBitmapSlider m_band;
};

const bool g_registered = RegisterGalleryPage("frames", [] {
    auto page = std::make_unique<CFramesPage>();
    return page->Make() ? std::unique_ptr<CWnd>(std::move(page)) : nullptr;
});

} // namespace
