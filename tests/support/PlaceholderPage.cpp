/*
 * Implements the placeholder output page. Each seam call first appends its name and integer
 * arguments to m_calls, then keeps what it set in m_strips or m_panels. Calls with an output
 * outside 0..9, a pair outside 0..4, or a switch or source outside 1..10 are still recorded but
 * change nothing, and GetStripLinkButtonCheck gives 0 for them. The page window paints one flat
 * colour, and RegisterPlaceholderPage makes the view create this page.
 */
#include "support/PlaceholderPage.h"

#include "platform/ui/PaintDC.h"

BOOL CPlaceholderPage::CreatePage(CWnd* pTab)
{
    Record("CreatePage");
    // The window starts with an empty rectangle, and the result is Create's.
    return m_wnd.Create(pTab, CRect(0, 0, 0, 0), 136, WS_CHILD);
}

void CPlaceholderPage::AttachData(CKTV_Data* pModel)
{
    Record("AttachData");
    m_pModel = pModel;
}

void CPlaceholderPage::SetOwnerView(CQRV410View* pView, CKTV_Data* pModel)
{
    Record("SetOwnerView");
    m_pView = pView;
    m_pModel = pModel;
}

void CPlaceholderPage::ShowPage(int nCmdShow)
{
    Record("ShowPage", {nCmdShow});
    m_nShowCmd = nCmdShow;
    m_wnd.ShowWindow(nCmdShow);
}

void CPlaceholderPage::ShowStrip(int output, int show)
{
    Record("ShowStrip", {output, show});
    if (IsOutput(output))
        m_strips[output].shown = show;
}

void CPlaceholderPage::SetStripSelected(int output, int selected)
{
    Record("SetStripSelected", {output, selected});
    if (IsOutput(output))
        m_strips[output].selected = selected;
}

void CPlaceholderPage::SetStripLinkMask(int output, int mask)
{
    Record("SetStripLinkMask", {output, mask});
    if (IsOutput(output))
        m_strips[output].linkMask = mask;
}

// Only groups 1..5 get a picture of their own. Group 3 gives 1103 in Russian and 1203 in English,
// and any other group gives the language's unlinked picture.
UINT CPlaceholderPage::StripLinkPicture(int, int group, int russian) const
{
    if (group < 1 || group > 5)
        return russian ? kUnlinkedRu : kUnlinkedEn;
    return (russian ? 1100 : 1200) + group;
}

void CPlaceholderPage::SetStripLinkButton(int output, UINT checkedPicture, int check)
{
    // The picture is recorded as an int so that it fits the argument list.
    Record("SetStripLinkButton", {output, static_cast<int>(checkedPicture), check});
    if (IsOutput(output)) {
        m_strips[output].linkPicture = checkedPicture;
        m_strips[output].linkCheck = check;
    }
}

int CPlaceholderPage::GetStripLinkButtonCheck(int output) const
{
    return IsOutput(output) ? m_strips[output].linkCheck : 0;
}

void CPlaceholderPage::SetStripRoute(int output, int routeSwitch, int on)
{
    Record("SetStripRoute", {output, routeSwitch, on});
    if (IsOutput(output) && IsSwitch(routeSwitch))
        m_strips[output].route[routeSwitch] = on;
}

void CPlaceholderPage::RefreshBTLPanel(int pair)
{
    // Nothing is kept for a refresh, only the call.
    Record("RefreshBTLPanel", {pair});
}

void CPlaceholderPage::ShowBTLPanel(int pair, int show)
{
    Record("ShowBTLPanel", {pair, show});
    if (IsPair(pair))
        m_panels[pair].shown = show;
}

void CPlaceholderPage::SetBTLSourcePicture(int pair, int source, UINT picture)
{
    Record("SetBTLSourcePicture", {pair, source, static_cast<int>(picture)});
    if (IsPair(pair) && IsSwitch(source))
        m_panels[pair].sourcePicture[source] = picture;
}

void CPlaceholderPage::SetPairLinkCheck(int pair, int check)
{
    Record("SetPairLinkCheck", {pair, check});
    if (IsPair(pair))
        m_panels[pair].pairLinkCheck = check;
}

void CPlaceholderPage::RedrawGraph(int handle)
{
    Record("RedrawGraph", {handle});
}

// Builds text such as "SetStripRoute(2,4,1)": a comma goes before each argument except the first,
// which is detected because the text still ends in '('. A call without arguments becomes "Name()".
void CPlaceholderPage::Record(const char* name, std::initializer_list<int> args)
{
    std::string call = std::string(name) + "(";
    for (int arg : args)
        call += (call.back() == '(' ? "" : ",") + std::to_string(arg);
    Record(call + ")");
}

void CPlaceholderPage::CPageWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // The whole client area gets one colour, with no bitmap.
    dc.FillSolidRect(rc, RGB(227, 228, 238));
}

void RegisterPlaceholderPage()
{
    // From now on, every page the view asks the factory for is a new placeholder.
    SetOutputPageFactory([] { return std::make_unique<CPlaceholderPage>(); });
}
