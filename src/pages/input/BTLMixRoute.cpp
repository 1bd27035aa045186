/*
 * Bridged-pair panel that only displays levels. The constructor loads the background, and
 * DoDataExchange binds each row's level text and fader by the panel ids in the MixRows table.
 * OnInitDialog gives every fader the same pictures and the range 0..kMixLevelMax. After that, the
 * mixer page alone drives the panel through SetRowLevel, and it reads values back with the two
 * getters. Input aimed at a fader is swallowed, so the user can never move one.
 */
#include "pages/input/BTLMixRoute.h"

#include "platform/ui/PaintDC.h"

#include <algorithm>

namespace {

constexpr UINT kBack = 1027;
constexpr UINT kChannel = 1038;
constexpr UINT kThumb = 1031;
constexpr UINT kThumbActive = 1029;
constexpr COLORREF kKeyFromBitmap = 0xFF000000;
constexpr COLORREF kLevelText = RGB(157, 159, 161);

} // namespace

CBTLMixRoute::CBTLMixRoute() : CDialog(IDD)
{
    m_bmpBack.LoadBitmap(kBack);
}

void CBTLMixRoute::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int row = 1; row <= kMixRows; ++row) {
        const MixRow& r = MixRows()[Index(row)];
        // Row r binds to array slot r - 1, the same index used by SetRowLevel and the getters.
        DDX_Control(pDX, static_cast<int>(r.panelTextId), m_stcRowLevel[Index(row)]);
        DDX_Control(pDX, static_cast<int>(r.panelFaderId), m_sldRow[Index(row)]);
    }
}

BOOL CBTLMixRoute::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (CTransparentStatic& text : m_stcRowLevel)
        text.SetTextColor(kLevelText);
    for (CBitmapSlider& fader : m_sldRow) {
        fader.SetChannelBitmaps(kChannel, kChannel, FALSE);
        fader.SetThumbBitmaps(kThumb, kThumbActive, TRUE, kKeyFromBitmap);
        fader.SetRange(0, kMixLevelMax);
        fader.SetMargins(6, 4, 1, 2);
        fader.SetVertical(FALSE);
    }
    return TRUE;
}

BOOL CBTLMixRoute::PreTranslateMessage(MSG* pMsg)
{
    const CWnd* target = pMsg->hwnd;
    // The message's target is compared by address with each of the fourteen faders.
    const bool fader =
        std::any_of(m_sldRow.begin(), m_sldRow.end(), [target](const CBitmapSlider& s) { return &s == target; });
    // Returning TRUE for input messages aimed at a fader ends their dispatch, so the fader never
    // receives them. Every other message goes to the base class.
    return (IsInputMessage(pMsg->message) && fader) || CDialog::PreTranslateMessage(pMsg);
}

void CBTLMixRoute::SetRowLevel(int row, const std::string& text, int pos)
{
    if (row < 1 || row > kMixRows)
        return;
    CTransparentStatic& label = m_stcRowLevel[Index(row)];
    // The label is hidden while its text changes and then shown again, so it is drawn whole with
    // the new text.
    label.ShowWindow(SW_HIDE);
    label.SetText(text);
    label.ShowWindow(SW_SHOW);
    m_sldRow[Index(row)].SetPos(pos);
}

std::string CBTLMixRoute::GetRowText(int row) const
{
    return m_stcRowLevel[Index(row)].GetWindowText();
}

int CBTLMixRoute::GetRowFaderPos(int row) const
{
    return m_sldRow[Index(row)].GetPos();
}

void CBTLMixRoute::OnPaint()
{
    CPaintDC dc(this);
    // The bitmap is drawn at 0,0 on every paint, which is why OnEraseBkgnd skips erasing.
    dc.DrawImage(m_bmpBack.Image(), 0, 0);
}

BOOL CBTLMixRoute::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CBTLMixRoute::OnDestroy()
{
    // The fader pictures are released before the base destroy, while the fader windows still
    // exist.
    ReleaseFaderPictures();
    CDialog::OnDestroy();
}

void CBTLMixRoute::ReleaseFaderPictures()
{
    for (CBitmapSlider& fader : m_sldRow) {
        fader.SetChannelBitmaps(0);
        fader.SetThumbBitmaps(0);
    }
}
