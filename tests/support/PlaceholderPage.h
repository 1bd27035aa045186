#pragma once
// A stand-in for the output page in the tests of the main view: a child
// window of the tab control that paints the page area in the view's
// background colour, keeps what the view set on its strips, panels and
// buttons, and records every call in order. RegisterPlaceholderPage makes it
// the page the view creates.
#include "platform/ui/Wnd.h"
#include "shell/OutputPageSeam.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

class CPlaceholderPage : public COutputPageSeam {
public:
    static constexpr UINT kUnlinkedRu = 890;
    static constexpr UINT kUnlinkedEn = 892;

    BOOL CreatePage(CWnd* pTab) override;
    CWnd& PageWnd() override { return m_wnd; }
    void AttachData(CKTV_Data* pModel) override;
    void SetOwnerView(CQRV410View* pView, CKTV_Data* pModel) override;
    void ShowPage(int nCmdShow) override;
    void RefreshFromChannel() override { Record("RefreshFromChannel"); }
    void RefreshEqBands() override { Record("RefreshEqBands"); }
    void LoadMixFromImage() override { Record("LoadMixFromImage"); }
    void SetLanguageTexts() override { Record("SetLanguageTexts"); }
    void FocusFirstBandEdit() override { Record("FocusFirstBandEdit"); }
    void ApplySourceMode(int source) override { Record("ApplySourceMode", {source}); }
    void CheckSpeakerTypeSelection() override { Record("CheckSpeakerTypeSelection"); }
    void ApplySpeakerTypeSelection() override { Record("ApplySpeakerTypeSelection"); }

    void ShowStrip(int output, int show) override;
    void SetStripSelected(int output, int selected) override;
    void SetStripLinkMask(int output, int mask) override;
    // Groups 1..10: 1100 + group (Russian) or 1200 + group (English).
    UINT StripLinkPicture(int output, int group, int russian) const override;
    void SetStripLinkButton(int output, UINT checkedPicture, int check) override;
    int GetStripLinkButtonCheck(int output) const override;
    void SetStripRoute(int output, int routeSwitch, int on) override;
    void RefreshBTLPanel(int pair) override;
    void ShowBTLPanel(int pair, int show) override;
    void SetBTLSourcePicture(int pair, int source, UINT picture) override;
    void SetPairLinkCheck(int pair, int check) override;
    void RedrawGraph(int handle) override;

    struct Strip {
        int shown = 1;
        int selected = 0;
        int linkMask = 0;
        UINT linkPicture = 0;
        int linkCheck = 0;
        std::array<int, 11> route{}; // route switches 1..10
    };
    struct Panel {
        int shown = 0;
        int pairLinkCheck = 0;
        std::array<UINT, 11> sourcePicture{}; // source pictures 1..10
    };

    std::array<Strip, 10> m_strips;
    std::array<Panel, 5> m_panels;
    CQRV410View* m_pView = nullptr;
    CKTV_Data* m_pModel = nullptr;
    int m_nShowCmd = 0;
    // Every call, e.g. "SetStripSelected(3,1)", in order.
    std::vector<std::string> m_calls;

private:
    class CPageWnd : public CWnd {
    protected:
        void OnPaint() override;
    };

    void Record(const std::string& call) { m_calls.push_back(call); }
    void Record(const char* name, std::initializer_list<int> args);
    static bool IsOutput(int output) { return output >= 0 && output < 10; }
    static bool IsPair(int pair) { return pair >= 0 && pair < 5; }
    static bool IsSwitch(int index) { return index >= 1 && index <= 10; }

    CPageWnd m_wnd;
};

void RegisterPlaceholderPage();
