#pragma once
// The channel strip of one output (template 110): name button, level edit and
// fader, polarity, on/mute, link-group button, delay and ten route switches.
// It holds display state only: every user change is posted to the page
// (m_pPage) with wParam = m_channel, and the page writes model values back
// through the setters, which post nothing (ChangePolarity excepted).
//
// User-interface thread only.
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Dialog.h"

#include <array>

class COutRoute_Dlg : public CDialog {
public:
    static constexpr UINT IDD = 110;
    static constexpr int kRoutes = 10; // switches 1..10; 11 and 12 are never shown
    static constexpr int kLevelMax = 600;
    static constexpr int kDelayMax = 960;
    static constexpr COLORREF kFrameColor = RGB(211, 156, 41);

    enum : UINT {
        IDC_NAME = 2636,
        IDC_ON = 1001,
        IDC_LEVEL_EDIT = 2827,
        IDC_LEVEL_FADER = 2826,
        IDC_LEVEL_SPIN = 2829,
        IDC_POLARITY = 2825,
        IDC_LINK = 2844,
        IDC_DELAY_EDIT = 2818,
        IDC_DELAY_SPIN = 2828,
        IDC_EQ_MODE = 5686,   // the page's EQ-mode button
        IDC_PAGE_GAIN = 5000, // the page's first band gain edit
        IDC_PAGE_FREQ = 5200, // the page's first band frequency edit
        IDC_PAGE_LPF = 1005,  // the page's low-pass frequency edit
    };
    // Route switch k (1..12) is kRouteIds[k - 1]; its row label is 2854 + k (rows 1..10).
    static constexpr std::array<UINT, 12> kRouteIds = {2819, 2820, 2821, 2822, 2823, 2824,
                                                       2830, 2831, 2832, 2833, 2834, 2835};
    static constexpr std::array<UINT, 12> kLabelIds = {2866, 2863, 2862, 2861, 2860, 2859,
                                                       2858, 2857, 2856, 2865, 2864, 2855};

    explicit COutRoute_Dlg(CWnd* pParent = nullptr);

    // The names of the source pair's left and right input for input source
    // 0 (optical), 2 (Bluetooth) or 3 (AUX); null for any other source.
    static const char* const* SourcePairTexts(int source);
    // Gives the two labels the source pair's names; leaves them for a source without a pair.
    static void NamePairLabels(CFontStatic& left, CFontStatic& right, int source);

    void SetSelected(int checked);
    void SetLevel(int level);
    void SetDelay(int delay);
    // 1 ms, 2 cm, 3 inch; any other value changes nothing.
    void SetDelayUnit(int unit);
    void SetChannelOn(int on);
    void SetPolarity(int polarity);
    void ChangePolarity(int polarity);
    void SetRouteHi1(int value) { SetRoute(1, value); }
    void SetRouteHi2(int value) { SetRoute(2, value); }
    void SetRouteHi3(int value) { SetRoute(3, value); }
    void SetRouteHi4(int value) { SetRoute(4, value); }
    void SetRouteHi5(int value) { SetRoute(5, value); }
    void SetRouteHi6(int value) { SetRoute(6, value); }
    void SetRouteHi7(int value) { SetRoute(7, value); }
    void SetRouteHi8(int value) { SetRoute(8, value); }
    void SetRouteSourceL(int value) { SetRoute(9, value); }
    void SetRouteSourceR(int value) { SetRoute(10, value); }
    // Route flag k (1..10) := value; the switch shows checked for any nonzero value.
    void SetRoute(int k, int value);
    int GetRoute(int k) const { return m_route[static_cast<std::size_t>(k - 1)]; }
    void SetSourceMode(int source);
    void RefreshInputLabels();
    void SetLanguage(int russian);
    void SetBackground(UINT bitmapId);
    void SetNameButtonBitmaps(UINT normal, UINT hover, UINT pressed);
    void SetFaderChannelBitmaps(UINT channel, UINT active, BOOL transparent, COLORREF key, int x, int y);
    void SetFaderThumbBitmaps(UINT thumb, UINT active, BOOL transparent, COLORREF key, int x, int y);

    void FocusNextEdit(UINT id);
    void FocusPrevEdit(UINT id);

    int GetOn() const { return m_on; }
    int GetPolarity() const { return m_polarity; }
    CBitButton& RouteButton(int k) { return m_btnRoute[static_cast<std::size_t>(k - 1)]; }
    CFontStatic& RowLabel(int row);

    // The owning output page, receiver of every strip message.
    CWnd* m_pPage = nullptr;
    // The strips of the page, index = output: the neighbours of the edit ring.
    COutRoute_Dlg* m_pStrips = nullptr;
    std::array<CFontStatic, 12> m_stcRow;
    CBitButton m_btnName;
    CBitButton m_btnOn;
    CBitmap m_bmpBack;
    int m_linkMask = 0;
    int m_on = 1;
    int m_polarity = 0;
    int m_backHeight = 0;
    int m_backWidth = 0;
    int m_channel = 0;
    CBitButton m_btnLink;
    std::array<CBitButton, 12> m_btnRoute;
    std::array<int, 12> m_route{};
    CNumEdit m_editLevel;
    CNumSpin m_spinLevel;
    CBitmapSlider m_sldLevel;
    int m_nLevel = 0;
    CNumEdit m_editDelay;
    CNumSpin m_spinDelay;
    CBitButton m_btnPolarity;
    std::array<int, 12> m_linkPicRu{};
    std::array<int, 12> m_linkPicEn{};
    // Gesture state of the link button, kept by the link-group logic.
    int m_linkGesture = 0;
    int m_linkGesturePending = 0;
    int m_bRussian = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    void OnRButtonDown(UINT, CPoint) override {}
    void OnOK() override {}
    void OnCancel() override {}

private:
    void MapMessages();
    void Post(UINT message, int value);
    void ShowOnPictures();
    void ShowPolarityPictures();
    void OnOnClicked();
    void OnPolarityClicked();
    void OnRouteClicked(int k);
    void OnLevelCommand();
    LRESULT OnLevelFader(WPARAM id, bool changed);
    LRESULT OnEditNavigate(WPARAM id, LPARAM key);
    LRESULT OnLinkGroupClick(WPARAM gesture);
    // The level (level = true) or delay edit of strip c, or null.
    CWnd* StripEdit(int c, bool level) const;
    void Focus(CWnd* target);
};
