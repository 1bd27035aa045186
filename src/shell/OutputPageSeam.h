#pragma once
// The output page as the main view sees it: every call the view makes on the
// page, its ten strips, its five bridged-pair panels, its five pair-link
// buttons and its response graph. The output-page library implements it and
// hands the view its page through SetOutputPageFactory before the view is
// created.
//
// Outputs are 0..9, pairs 0..4 (outputs 2k and 2k+1), link groups 1..10
// (0 = none). Route switches of a strip: 1..8 the high-level inputs Hi.1..Hi.8,
// 9 the left and 10 the right input of the switchable pair. Source pictures
// of a bridged-pair panel: 1..10 in the same order.
#include "platform/ui/WinDefs.h"

#include <functional>
#include <memory>

class CKTV_Data;
class CQRV410View;
class CWnd;

class COutputPageSeam {
public:
    virtual ~COutputPageSeam() = default;

    // ---- the page
    // Creates the page (template 136) as a child of the view's tab control.
    virtual BOOL CreatePage(CWnd* pTab) = 0;
    // The page's window, which the view moves over the tab control's client area.
    virtual CWnd& PageWnd() = 0;
    // Stores the model root and wires the page's response graph; once, after creation.
    virtual void AttachData(CKTV_Data* pModel) = 0;
    // The owner view and the page's copy of the model pointer.
    virtual void SetOwnerView(CQRV410View* pView, CKTV_Data* pModel) = 0;
    virtual void ShowPage(int nCmdShow) = 0;
    // Every control of the page from the current output.
    virtual void RefreshFromChannel() = 0;
    // The current output's 31 bands into the band controls and the graph.
    virtual void RefreshEqBands() = 0;
    // Each output's mix bytes from the current image into the records; refreshes the page.
    virtual void LoadMixFromImage() = 0;
    virtual void SetLanguageTexts() = 0;
    // The focus step the view runs for Tab.
    virtual void FocusFirstBandEdit() = 0;
    // The routing of input source 0..3 (byte 0 of g_inputSettings).
    virtual void ApplySourceMode(int source) = 0;
    virtual void CheckSpeakerTypeSelection() = 0;
    virtual void ApplySpeakerTypeSelection() = 0;

    // ---- the strips
    virtual void ShowStrip(int output, int show) = 0;
    virtual void SetStripSelected(int output, int selected) = 0;
    // The strip's own bit among the outputs its link button edits.
    virtual void SetStripLinkMask(int output, int mask) = 0;
    // The checked picture of group 1..10 from the strip's table of the given
    // language (1 Russian), or for group 0 the unlinked picture (890 / 892).
    virtual UINT StripLinkPicture(int output, int group, int russian) const = 0;
    virtual void SetStripLinkButton(int output, UINT checkedPicture, int check) = 0;
    virtual int GetStripLinkButtonCheck(int output) const = 0;
    virtual void SetStripRoute(int output, int routeSwitch, int on) = 0;

    // ---- bridged pairs and the graph
    // Refreshes bridged-pair panel `pair` from its even output.
    virtual void RefreshBTLPanel(int pair) = 0;
    virtual void ShowBTLPanel(int pair, int show) = 0;
    // All three unchecked states of the source picture get `picture`.
    virtual void SetBTLSourcePicture(int pair, int source, UINT picture) = 0;
    virtual void SetPairLinkCheck(int pair, int check) = 0;
    // Redraws the response graph; -1 keeps the selected handle.
    virtual void RedrawGraph(int handle) = 0;
};

using OutputPageFactory = std::function<std::unique_ptr<COutputPageSeam>()>;

// An empty factory removes the registration.
void SetOutputPageFactory(OutputPageFactory factory);
bool IsOutputPageRegistered();
// Throws std::logic_error when no page is registered.
std::unique_ptr<COutputPageSeam> MakeOutputPage();
