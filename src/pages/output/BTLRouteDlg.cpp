/*
 * Sets up the bridged-pair mirror once and then changes only its pictures and texts when callers
 * ask. DoDataExchange binds twelve labels and twelve route buttons through parallel id tables.
 * OnInitDialog gives every route the off picture, sets the starting polarity, on and badge
 * pictures, and styles the fader and texts. PreTranslateMessage keeps input away from the mirrored
 * controls, and OnPaint picks the background by the language flag at each paint.
 */
#include "pages/output/BTLRouteDlg.h"

#include "model/DataDefine.h"
#include "pages/output/OutRoute_Dlg.h"
#include "app/AppState.h"
#include "platform/ui/PaintDC.h"

#include <algorithm>

namespace {

constexpr UINT kPolarityNormalRu = 971;
constexpr UINT kOnPicture = 978;
constexpr UINT kBadgeRu = 980;
constexpr UINT kFaderChannel = 977;
constexpr UINT kThumb = 975;
constexpr UINT kThumbActive = 976;
constexpr int kLevelMax = 600;
constexpr COLORREF kValueText = RGB(157, 159, 161);
constexpr COLORREF kLabelText = RGB(105, 108, 105);
constexpr int kLabelHeight = 13;

// Normal, hover and pressed all get one picture, so a mirror button never changes look under the
// mouse.
void SetPicture(CBitButton& button, UINT picture)
{
    button.SetBitmaps(picture, picture, picture);
}

} // namespace

CBTLRouteDlg::CBTLRouteDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

void CBTLRouteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // kLabelIds and kRouteIds are read in step with the member arrays; label table order is not
    // row order, which RowLabel resolves.
    for (std::size_t i = 0; i < m_stcLabel.size(); ++i)
        DDX_Control(pDX, static_cast<int>(kLabelIds[i]), m_stcLabel[i]);
    for (std::size_t i = 0; i < m_btnRoute.size(); ++i)
        DDX_Control(pDX, static_cast<int>(kRouteIds[i]), m_btnRoute[i]);
    DDX_Control(pDX, 2845, m_stcLevel);
    DDX_Control(pDX, 2846, m_stcDelay);
    DDX_Control(pDX, 2816, m_sldLevel);
    DDX_Control(pDX, 11, m_btnPolarity);
    DDX_Control(pDX, 12, m_btnOn);
    DDX_Control(pDX, 2844, m_btnLink);
}

BOOL CBTLRouteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (CBitButton& route : m_btnRoute)
        SetPicture(route, kRouteOff);
    // These looks are set at init whatever the language.
    SetPicture(m_btnPolarity, kPolarityNormalRu);
    SetPicture(m_btnOn, kOnPicture);
    SetLinkBadge(kBadgeRu);
    m_sldLevel.SetChannelBitmaps(kFaderChannel, kFaderChannel, FALSE);
    m_sldLevel.SetThumbBitmaps(kThumb, kThumbActive, FALSE);
    m_sldLevel.SetRange(0, kLevelMax, FALSE);
    m_sldLevel.SetMargins(-1, 6, 8, 2);
    m_stcDelay.SetTextColor(kValueText);
    m_stcLevel.SetTextColor(kValueText);
    for (CFontStatic& label : m_stcLabel) {
        label.SetTextColor(kLabelText);
        label.SetFontHeight(kLabelHeight);
    }
    return TRUE;
}

// A mirror: mouse and keys never reach its fader, route pictures or badge.
BOOL CBTLRouteDlg::PreTranslateMessage(MSG* pMsg)
{
    const CWnd* target = pMsg->hwnd;
    const bool mirror = target == &m_sldLevel || target == &m_btnLink ||
                        std::any_of(m_btnRoute.begin(), m_btnRoute.end(), [target](const CBitButton& b) { return &b == target; });
    // Input messages aimed at the fader, the link badge or a route button are consumed. The
    // polarity and on buttons are not in the list, so their input, like every other message, goes
    // through CDialog.
    return (IsInputMessage(pMsg->message) && mirror) || CDialog::PreTranslateMessage(pMsg);
}

CFontStatic& CBTLRouteDlg::RowLabel(int row)
{
    // Row n maps to id 2855 + n. For example, row 1 is 2856, the last entry of kLabelIds, so
    // m_stcLabel[11], and row 9 is 2864, so m_stcLabel[0]. The rows 1..12 cover all twelve ids,
    // and a row outside them has no entry.
    const UINT id = 2855u + static_cast<UINT>(row);
    const auto at = std::find(kLabelIds.begin(), kLabelIds.end(), id);
    return m_stcLabel[static_cast<std::size_t>(at - kLabelIds.begin())];
}

void CBTLRouteDlg::SetRowLabels()
{
    // Rows 1 to 8 always read Hi.1 to Hi.8; rows 9 and 10 are named by source and keep their old
    // text when the source has no pair names.
    for (int row = 1; row <= 8; ++row)
        RowLabel(row).SetText("Hi." + std::to_string(row));
    COutRoute_Dlg::NamePairLabels(RowLabel(9), RowLabel(10), g_inputSettings[0]);
    // The whole panel is repainted so the background is redrawn behind the changed label texts.
    Invalidate(TRUE);
}

void CBTLRouteDlg::SetRoutePicture(int row, UINT picture)
{
    SetPicture(m_btnRoute[static_cast<std::size_t>(row - 1)], picture);
}

void CBTLRouteDlg::SetLinkBadge(UINT picture)
{
    SetPicture(m_btnLink, picture);
}

void CBTLRouteDlg::OnPaint()
{
    CPaintDC dc(this);
    // The language flag is read at each paint, so a language change shows on the next repaint.
    dc.DrawImage((g_languageRussian.load() != 0 ? m_bmpBackRu : m_bmpBackEn).Image(), 0, 0);
}
