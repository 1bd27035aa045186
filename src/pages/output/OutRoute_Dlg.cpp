/*
 * Runs one output strip of the output page: on, polarity and route buttons, a level edit with spin
 * and fader, a delay edit with spin, and a name button that selects the strip. User input flips
 * the strip's own state, redraws its pictures and posts a WM_OUTSTRIP_* message to m_pPage with
 * the channel in wParam and the value in lParam. The Set* methods show values from the page
 * without posting, while ChangePolarity shows and posts. Enter, Tab and the arrow keys move the
 * focus round a ring of level and delay edits across every strip through m_pStrips, ending at page
 * controls at either end.
 */
#include "pages/output/OutRoute_Dlg.h"

#include "model/DataDefine.h"
#include "model/LinkTables.h"
#include "pages/output/OutputDlg.h"
#include "app/WindowMessages.h"
#include "platform/ui/Button.h"
#include "platform/ui/Edit.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Pen.h"

#include <algorithm>

namespace {

// The triple is chosen by m_on and passed to SetBitmaps in this order.
constexpr UINT kOnPictures[2][3] = {{528, 530, 526}, {526, 527, 528}}; // by m_on
// By m_bRussian, then m_polarity.
constexpr UINT kPolarityPictures[2][2][3] = {{{4370, 4371, 4373}, {4373, 4374, 4370}},
                                             {{4380, 4381, 4383}, {4383, 4384, 4380}}};
constexpr UINT kRouteOff = 854;
constexpr UINT kRouteOn = 855;
constexpr std::array<int, 12> kLinkPicRu = {934, 938, 935, 936, 937, 930, 933, 939, 932, 931, 931, 931};
constexpr std::array<int, 12> kLinkPicEn = {944, 948, 945, 946, 947, 940, 943, 949, 942, 941, 941, 941};

constexpr COLORREF kLabelGrey = RGB(105, 108, 105);
constexpr COLORREF kLabelLit = RGB(232, 232, 232);
constexpr int kLabelHeight = 13;
// Source 1 enables routes 1 to 8; any other source enables routes 9 and up.
constexpr int kHighLevelSource = 1;

// The source pair's row 9 and 10 texts by input source 0..3 (none for 1).
constexpr const char* kPairTexts[4][2] = {{"Opt-L", "Opt-R"}, {nullptr, nullptr}, {"BLE-L", "BLE-R"}, {"AUX1", "AUX2"}};


// Picture buttons are tested first, then plain buttons; a null pointer or any other window counts
// as unchecked.
bool IsChecked(const CWnd* button)
{
    if (const auto* picture = dynamic_cast<const CBitButton*>(button))
        return picture->GetCheck() != 0;
    const auto* plain = dynamic_cast<const CButton*>(button);
    return plain && plain->GetCheck() != 0;
}

// The edit ring: the level edits of strips 0..9, then their delay edits.
constexpr int kRingLength = 2 * 10;

} // namespace

COutRoute_Dlg::COutRoute_Dlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    MapMessages();
}

void COutRoute_Dlg::MapMessages()
{
    OnCommand(IDC_ON, [this] { OnOnClicked(); });
    OnCommand(IDC_POLARITY, [this] { OnPolarityClicked(); });
    // The name button only posts a select message with value 0.
    OnCommand(IDC_NAME, [this] { Post(WM_OUTSTRIP_SELECT, 0); });
    for (int k = 1; k <= kRoutes; ++k)
        OnCommand(kRouteIds[static_cast<std::size_t>(k - 1)], [this, k] { OnRouteClicked(k); });
    for (UINT id : {UINT(IDC_LEVEL_EDIT), UINT(IDC_LEVEL_SPIN)})
        OnCommand(id, [this] { OnLevelCommand(); });
    // Delay changes post the spin position but, unlike level changes, don't mark g_outEdited.
    for (UINT id : {UINT(IDC_DELAY_EDIT), UINT(IDC_DELAY_SPIN)})
        OnCommand(id, [this] { Post(WM_OUTSTRIP_DELAY, m_spinDelay.GetPos()); });
    OnMessage(WM_SLIDER_CHANGED, [this](WPARAM w, LPARAM) { return OnLevelFader(w, true); });
    OnMessage(WM_SLIDER_MOVING, [this](WPARAM w, LPARAM) { return OnLevelFader(w, false); });
    // PreTranslateMessage posts this message to the strip itself, so the focus moves only after
    // the key has been dispatched.
    OnMessage(WM_EDIT_NAVIGATE, [this](WPARAM w, LPARAM l) { return OnEditNavigate(w, l); });
    // wParam carries the link button's gesture code.
    OnMessage(WM_BITBUTTON_MOUSE, [this](WPARAM w, LPARAM) { return OnLinkGroupClick(w); });
}

// The link button's gestures belong to the page's link-group logic.
LRESULT COutRoute_Dlg::OnLinkGroupClick(WPARAM gesture)
{
    // The gesture is handled only when m_pPage really is a COutputDlg; otherwise it is dropped.
    if (auto* page = dynamic_cast<COutputDlg*>(m_pPage))
        page->OnLinkGroupGesture(m_channel, static_cast<int>(gesture));
    return 0;
}

void COutRoute_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (std::size_t i = 0; i < m_stcRow.size(); ++i)
        DDX_Control(pDX, static_cast<int>(kLabelIds[i]), m_stcRow[i]);
    DDX_Control(pDX, IDC_NAME, m_btnName);
    DDX_Control(pDX, IDC_ON, m_btnOn);
    DDX_Control(pDX, IDC_LINK, m_btnLink);
    for (std::size_t i = 0; i < m_btnRoute.size(); ++i)
        DDX_Control(pDX, static_cast<int>(kRouteIds[i]), m_btnRoute[i]);
    DDX_Control(pDX, IDC_LEVEL_EDIT, m_editLevel);
    DDX_Control(pDX, IDC_LEVEL_SPIN, m_spinLevel);
    DDX_Control(pDX, IDC_LEVEL_FADER, m_sldLevel);
    DDX_Control(pDX, IDC_DELAY_EDIT, m_editDelay);
    DDX_Control(pDX, IDC_DELAY_SPIN, m_spinDelay);
    DDX_Control(pDX, IDC_POLARITY, m_btnPolarity);
}

BOOL COutRoute_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spinLevel.SetBuddy(&m_editLevel);
    m_spinLevel.SetRange(0, kLevelMax);
    m_editLevel.SetStep(0.1);
    m_editLevel.SetOffset(60.0);
    m_editLevel.SetDisplayMode(23, "");
    m_editLevel.LimitText(6);
    m_editLevel.SetLinkedWnd(&m_sldLevel);
    m_sldLevel.SetRange(0, kLevelMax, FALSE);
    m_sldLevel.SetMargins(-1, 6, 8, 2);

    m_spinDelay.SetBuddy(&m_editDelay);
    m_spinDelay.SetRange(0, kDelayMax);
    m_editDelay.LimitText(5);
    m_editDelay.SetDisplayMode(0, "");
    // The delay shows 0 until the page sets a value.
    m_spinDelay.SetPos(0);

    ShowOnPictures();
    for (CBitButton& route : m_btnRoute) {
        route.SetBitmaps(kRouteOff, kRouteOff, kRouteOff);
        // A route shows the off picture unless checked; disabled routes still show off or on by
        // their check.
        route.SetCheckedBitmap(kRouteOn);
        route.SetDisabledBitmaps(kRouteOff, kRouteOn);
    }
    m_linkPicRu = kLinkPicRu;
    m_linkPicEn = kLinkPicEn;
    m_linkGesturePending = 0;
    // The source read at init decides which routes are enabled and how rows 9 and 10 are named.
    SetSourceMode(g_inputSettings[0]);
    return TRUE;
}

void COutRoute_Dlg::Post(UINT message, int value)
{
    // Nothing is posted while no page is set.
    if (m_pPage)
        m_pPage->PostMessage(message, static_cast<WPARAM>(m_channel), value);
}

CFontStatic& COutRoute_Dlg::RowLabel(int row)
{
    // Row n maps to id 2854 + n, and its position in kLabelIds gives the member index; the row's
    // id must be in the table.
    const UINT id = 2854u + static_cast<UINT>(row);
    const auto at = std::find(kLabelIds.begin(), kLabelIds.end(), id);
    return m_stcRow[static_cast<std::size_t>(at - kLabelIds.begin())];
}

const char* const* COutRoute_Dlg::SourcePairTexts(int source)
{
    // Source 1 has no pair names, so it returns nullptr just like an out-of-range source, and
    // callers then leave the labels unchanged.
    return source >= 0 && source < 4 && kPairTexts[source][0] ? kPairTexts[source] : nullptr;
}

// ---- setters

void COutRoute_Dlg::SetSelected(int checked)
{
    m_btnName.SetCheck(checked);
}

// Values outside the model's ranges are shown at the nearest bound.
void COutRoute_Dlg::SetLevel(int level)
{
    level = std::clamp(level, 0, kLevelMax);
    m_sldLevel.SetValue(level);
    m_spinLevel.SetPos(level);
}

void COutRoute_Dlg::SetDelay(int delay)
{
    m_spinDelay.SetPos(std::clamp(delay, 0, kDelayMax));
}

void COutRoute_Dlg::SetDelayUnit(int unit)
{
    // Unit codes 1 to 3 become display modes 0 to 2, so unit 2 selects mode 1; other codes leave
    // the display as is.
    if (unit < 1 || unit > 3)
        return;
    m_editDelay.SetDisplayMode(unit - 1, "");
}

void COutRoute_Dlg::SetChannelOn(int on)
{
    m_on = on;
    ShowOnPictures();
}

void COutRoute_Dlg::SetPolarity(int polarity)
{
    m_polarity = polarity;
    ShowPolarityPictures();
}

void COutRoute_Dlg::ChangePolarity(int polarity)
{
    SetPolarity(polarity);
    Post(WM_OUTSTRIP_PHASE, polarity);
}

void COutRoute_Dlg::SetRoute(int k, int value)
{
    // Any nonzero value checks the button, while m_route keeps the value as passed.
    m_route[static_cast<std::size_t>(k - 1)] = value;
    RouteButton(k).SetCheck(value != 0 ? 1 : 0);
}

void COutRoute_Dlg::SetSourceMode(int source)
{
    // Every label is reset to grey first, so rows lit under the previous source don't stay lit.
    for (int row = 1; row <= kRoutes; ++row) {
        RowLabel(row).SetTextColor(kLabelGrey);
        RowLabel(row).SetFontHeight(kLabelHeight);
    }
    const bool highLevel = source == kHighLevelSource;
    for (int k = 1; k <= kRoutes; ++k) {
        // With source 1, routes 1 to 8 are active and the rest disabled; with any other source it
        // is the reverse.
        const bool active = (k <= 8) == highLevel;
        RouteButton(k).EnableWindow(active);
        if (active)
            RowLabel(k).SetTextColor(kLabelLit);
    }
    // Rows 9 and 10 keep their previous names when the source has no pair texts.
    NamePairLabels(RowLabel(9), RowLabel(10), source);
    Invalidate(TRUE);
}

void COutRoute_Dlg::RefreshInputLabels()
{
    for (int row = 1; row <= 8; ++row)
        RowLabel(row).SetText("Hi." + std::to_string(row));
    NamePairLabels(RowLabel(9), RowLabel(10), g_inputSettings[0]);
    Invalidate(TRUE);
}

void COutRoute_Dlg::NamePairLabels(CFontStatic& left, CFontStatic& right, int source)
{
    if (const char* const* texts = SourcePairTexts(source)) {
        left.SetText(texts[0]);
        right.SetText(texts[1]);
    }
}

void COutRoute_Dlg::SetLanguage(int russian)
{
    m_bRussian = russian;
    ShowPolarityPictures();
}

void COutRoute_Dlg::SetBackground(UINT bitmapId)
{
    m_bmpBack.DeleteObject();
    m_bmpBack.LoadBitmap(bitmapId);
    // The size is kept for the selection frame drawn in OnPaint.
    m_backWidth = m_bmpBack.Image().width();
    m_backHeight = m_bmpBack.Image().height();
}

void COutRoute_Dlg::SetNameButtonBitmaps(UINT normal, UINT hover, UINT pressed)
{
    // The pressed picture also serves the checked looks shown while the strip is selected.
    m_btnName.SetBitmaps(normal, hover, pressed, pressed, pressed, pressed);
}

void COutRoute_Dlg::SetFaderChannelBitmaps(UINT channel, UINT active, BOOL transparent, COLORREF key, int x, int y)
{
    m_sldLevel.SetChannelBitmaps(channel, active, transparent, key, x, y);
}

void COutRoute_Dlg::SetFaderThumbBitmaps(UINT thumb, UINT active, BOOL transparent, COLORREF key, int x, int y)
{
    m_sldLevel.SetThumbBitmaps(thumb, active, transparent, key, x, y);
}

void COutRoute_Dlg::ShowOnPictures()
{
    const UINT* pictures = kOnPictures[m_on ? 1 : 0];
    m_btnOn.SetBitmaps(pictures[0], pictures[1], pictures[2]);
}

void COutRoute_Dlg::ShowPolarityPictures()
{
    const UINT* pictures = kPolarityPictures[m_bRussian ? 1 : 0][m_polarity ? 1 : 0];
    m_btnPolarity.SetBitmaps(pictures[0], pictures[1], pictures[2]);
}

// ---- user input

void COutRoute_Dlg::OnOnClicked()
{
    // Any nonzero m_on turns off and 0 turns on.
    m_on = m_on == 0 ? 1 : 0;
    ShowOnPictures();
    Post(WM_OUTSTRIP_MUTE, m_on);
}

void COutRoute_Dlg::OnPolarityClicked()
{
    m_polarity = m_polarity == 0 ? 1 : 0;
    ShowPolarityPictures();
    Post(WM_OUTSTRIP_PHASE, m_polarity);
}

void COutRoute_Dlg::OnRouteClicked(int k)
{
    // The new flag is the inverse of the stored route, so a second click undoes the first.
    const int flag = GetRoute(k) == 0 ? 1 : 0;
    SetRoute(k, flag);
    // Route messages are consecutive: route k posts WM_OUTSTRIP_ROUTE_1 + k - 1, so route 3 posts
    // ROUTE_1 + 2.
    Post(WM_OUTSTRIP_ROUTE_1 + static_cast<UINT>(k - 1), flag);
}

void COutRoute_Dlg::OnLevelCommand()
{
    // The spin position is the source and the fader follows; the channel is then marked in
    // g_outEdited.
    m_nLevel = m_spinLevel.GetPos();
    m_sldLevel.SetValue(m_nLevel);
    Post(WM_OUTSTRIP_LEVEL, m_nLevel);
    g_outEdited[m_channel] = 1;
}

LRESULT COutRoute_Dlg::OnLevelFader(WPARAM id, bool changed)
{
    // Messages from other faders return 1 without any action.
    if (id != IDC_LEVEL_FADER)
        return 1;
    m_nLevel = m_sldLevel.GetValue();
    m_spinLevel.SetPos(m_nLevel);
    // Only a released drag moves the focus into the level edit.
    if (changed)
        m_editLevel.SetFocus();
    Post(WM_OUTSTRIP_LEVEL, m_nLevel);
    g_outEdited[m_channel] = 1;
    return 1;
}

// ---- painting

void COutRoute_Dlg::OnPaint()
{
    CPaintDC dc(this);
    dc.DrawImage(m_bmpBack.Image(), 0, 0);
    // Only the strip of the output selected at paint time gets the frame.
    if (m_channel != g_curOutput.load())
        return;
    CPen pen(PS_SOLID, 1, kFrameColor);
    // Saving and restoring the DC puts back the previous pen and brush before the local pen is
    // destroyed at scope end.
    const int saved = dc.SaveDC();
    dc.SelectObject(&pen);
    dc.SelectStockObject(HOLLOW_BRUSH);
    // GDI Rectangle stops one pixel short of its right and bottom, so adding 1 places those frame
    // lines at x = width and y = height.
    dc.Rectangle(0, 0, m_backWidth + 1, m_backHeight + 1);
    dc.RestoreDC(saved);
}

// ---- keys and the edit ring

BOOL COutRoute_Dlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        const WPARAM key = pMsg->wParam;
        // Keys navigate only when an edit has the focus: Left means previous, and Return, Tab and
        // Right mean next. FALSE still lets the key reach the edit.
        if (key == VK_RETURN || key == VK_TAB || key == VK_RIGHT || key == VK_LEFT) {
            if (CWnd* focus = GetFocus(); dynamic_cast<CEdit*>(focus))
                PostMessage(WM_EDIT_NAVIGATE, focus->GetDlgCtrlID(), key == VK_LEFT ? VK_LEFT : VK_RIGHT);
            return FALSE;
        }
        if (key == VK_ESCAPE) {
            // Esc moves the focus to the strip, which ends the edit, and is still dispatched.
            SetFocus();
            return FALSE;
        }
    }
    // A click anywhere first takes the focus to the strip, so an edit in progress ends.
    if (pMsg->message == WM_LBUTTONDOWN)
        SetFocus();
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT COutRoute_Dlg::OnEditNavigate(WPARAM id, LPARAM key)
{
    // Only this strip's own level and delay edits take part in the ring.
    if (id != IDC_LEVEL_EDIT && id != IDC_DELAY_EDIT)
        return 0;
    if (key == VK_LEFT)
        FocusPrevEdit(static_cast<UINT>(id));
    else if (key == VK_RIGHT)
        FocusNextEdit(static_cast<UINT>(id));
    return 0;
}

CWnd* COutRoute_Dlg::StripEdit(int c, bool level) const
{
    // Without a strips array nothing is found, and navigation falls through to the page controls.
    if (!m_pStrips)
        return nullptr;
    // m_pStrips is indexed by channel number.
    COutRoute_Dlg& strip = m_pStrips[c];
    if (!strip.IsWindowVisible())
        return nullptr; // the hidden second output of a bridged pair
    return level ? static_cast<CWnd*>(&strip.m_editLevel) : &strip.m_editDelay;
}

void COutRoute_Dlg::Focus(CWnd* target)
{
    if (target)
        target->SetFocus();
}

void COutRoute_Dlg::FocusNextEdit(UINT id)
{
    // The search starts just after this edit's ring position. The level edit of strip 9 starts at
    // 10, the delay edit of strip 0. The delay edit of strip 9 starts at 20, so the loop is
    // skipped and a page control takes the focus.
    for (int at = (id == IDC_LEVEL_EDIT ? 0 : 10) + m_channel + 1; at < kRingLength; ++at)
        if (CWnd* edit = StripEdit(at % 10, at < 10)) {
            Focus(edit);
            return;
        }
    if (!m_pPage)
        return;
    // Past the last visible edit the focus goes to the page's gain control when its EQ mode button
    // is checked, else to its frequency control.
    Focus(m_pPage->GetDlgItem(IsChecked(m_pPage->GetDlgItem(IDC_EQ_MODE)) ? IDC_PAGE_GAIN : IDC_PAGE_FREQ));
}

void COutRoute_Dlg::FocusPrevEdit(UINT id)
{
    // The search runs backwards from just before this edit. The level edit of strip 0 starts at -1
    // and reaches the page's LPF control. The delay edit of strip 0 starts at 9, the level edit of
    // strip 9.
    for (int at = (id == IDC_LEVEL_EDIT ? 0 : 10) + m_channel - 1; at >= 0; --at)
        if (CWnd* edit = StripEdit(at % 10, at < 10)) {
            Focus(edit);
            return;
        }
    if (m_pPage)
        Focus(m_pPage->GetDlgItem(IDC_PAGE_LPF));
}
