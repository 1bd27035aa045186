/*
 * Drives one output's mixer strip, where each input row has a fader, a spin and a numeric field
 * that are kept in step. A change made through any one of them is copied to the other two, stored
 * in the output model by StoreLevel, and reported to the page. The constructor maps the per-row
 * commands and slider messages, and DoDataExchange binds the three controls of each row at one
 * shared index. InitStrip then sets up tooltips, pictures and ranges, enables the rows of the
 * current input source and loads the levels. The owner-set pointers are null-checked before
 * storing, posting or refreshing.
 */
#include "pages/input/RouteMixCom.h"

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkTables.h"
#include "pages/input/MixInPutCom.h"
#include "app/AppState.h"
#include "app/WindowMessages.h"
#include "platform/ui/PaintDC.h"
#include "shell/QRV410View.h"
#include "shell/SharedResources.h"

#include <algorithm>

namespace {

constexpr UINT kChannel = 1038;
constexpr UINT kChannelLit = 1017;
constexpr UINT kThumb = 1018;
constexpr UINT kThumbActive = 1019;
constexpr UINT kThumbDisabled = 1031;
constexpr UINT kBackHi = 1033;
constexpr UINT kBackAux = 1036;
constexpr UINT kBackOpt = 1037;
constexpr UINT kBackBle = 1034;
constexpr COLORREF kKeyFromBitmap = 0xFF000000;
// Text colours for row fields in OnCtlColor: grey for rows outside the current source, white for
// rows inside it.
constexpr COLORREF kFieldGrey = RGB(122, 133, 122);
constexpr COLORREF kFieldLit = RGB(255, 255, 255);

} // namespace

CRouteMixCom::CRouteMixCom() : CDialog(IDD)
{
    // One background per input source, loaded once with the object; BackgroundOfSource picks among
    // them at each paint.
    m_bmpBackHi.LoadBitmap(kBackHi);
    m_bmpBackAux.LoadBitmap(kBackAux);
    m_bmpBackOpt.LoadBitmap(kBackOpt);
    m_bmpBackBle.LoadBitmap(kBackBle);
    // Mapping happens before the window exists, so each handler captures its row number by value
    // and looks up its controls only when it runs.
    MapMessages();
}

CRouteMixCom::~CRouteMixCom() = default;

void CRouteMixCom::MapMessages()
{
    // Rows are 1-based throughout; Index turns row 1 into array index 0.
    for (int row = 1; row <= kMixRows; ++row) {
        const MixRow& r = MixRows()[Index(row)];
        OnCommand(r.fieldId, [this, row] { OnFieldCommit(row); });
        OnCommand(r.spinId, [this, row] { OnSpinStep(row); });
    }
    // Moving and released slider messages share one handler, so a drag updates field, spin and
    // model live, not only on release.
    OnMessage(WM_SLIDER_MOVING, [this](WPARAM id, LPARAM) { return OnFaderMessage(id); });
    OnMessage(WM_SLIDER_CHANGED, [this](WPARAM id, LPARAM) { return OnFaderMessage(id); });
}

void CRouteMixCom::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int row = 1; row <= kMixRows; ++row) {
        const MixRow& r = MixRows()[Index(row)];
        // The fader, spin and field of a row go to the same array index, which is what lets
        // Field(row), Fader(row) and m_spinRow[Index(row)] name one row's controls.
        DDX_Control(pDX, static_cast<int>(r.faderId), m_sldRow[Index(row)]);
        DDX_Control(pDX, static_cast<int>(r.spinId), m_spinRow[Index(row)]);
        DDX_Control(pDX, static_cast<int>(r.fieldId), m_editRow[Index(row)]);
    }
}

void CRouteMixCom::InitStrip()
{
    // Any language value other than 1 selects the non-Russian tooltip text.
    const int russian = g_languageRussian.load() == 1 ? 1 : 0;
    // The tooltip control must exist before AddTool; OnDestroy destroys it.
    m_tip.Create(this);
    for (int row = 1; row <= kMixRows; ++row) {
        m_tip.AddTool(&Field(row), MixRowFieldTip(row, russian));
        m_tip.AddTool(&Fader(row), MixRowFaderTip(row, russian));
        InitRow(row);
    }
    // Runs after every InitRow, because for rows of the source it replaces the plain channel
    // pictures InitRow just set.
    EnableRowsOfSource(g_inputSettings[0]);
    RefreshFromModel();
}

void CRouteMixCom::InitRow(int row)
{
    CBitmapSlider& fader = Fader(row);
    CNumEdit& field = Field(row);
    CNumSpin& spin = m_spinRow[Index(row)];
    // Every row starts with the plain channel in both states; EnableRowsOfSource swaps in the lit
    // one for the source's rows.
    fader.SetChannelBitmaps(kChannel, kChannel, FALSE);
    fader.SetThumbBitmaps(kThumb, kThumbActive, TRUE, kKeyFromBitmap);
    fader.SetDisabledThumbBitmap(kThumbDisabled);
    // Fader and spin share the range 0..kMixLevelMax, so one level value means the same position
    // on both.
    fader.SetRange(0, kMixLevelMax);
    fader.SetMargins(6, 3, 1, 2);
    // Fader and field are linked to each other in both directions here and below.
    fader.SetLinkedEdit(&field);
    fader.SetVertical(FALSE);

    spin.SetBuddy(&field);
    spin.SetRange(0, kMixLevelMax);
    field.SetStep(1.0);
    field.SetDisplayMode(33, "");
    field.SetLinkedWnd(&fader);
}

// Rows outside the source keep the plain channel and take neither focus nor
// input; with an unknown source every row stays enabled.
void CRouteMixCom::EnableRowsOfSource(int source)
{
    // An unknown source leaves every row as InitRow made it: plain channel and enabled.
    if (!IsKnownInputSource(source))
        return;
    for (int row = 1; row <= kMixRows; ++row) {
        const BOOL on = IsMixRowOfSource(row, source);
        if (on)
            Fader(row).SetChannelBitmaps(kChannelLit, kChannelLit, FALSE);
        Fader(row).SetEnabled(on);
        Field(row).EnableWindow(on);
    }
}

void CRouteMixCom::RefreshFromModel()
{
    if (!m_pOutData)
        return;
    for (int row = 1; row <= kMixRows; ++row) {
        // The model's outputs are indexed from 0, so row 1 reads mix level 0.
        const int level = std::min(m_pOutData->GetMixLevel(row - 1), kMixLevelMax);
        m_spinRow[Index(row)].SetPos(level);
        Field(row).SetValue(level);
        Fader(row).SetPos(level);
    }
}

std::string CRouteMixCom::GetRowText(int row) const
{
    // Row must be 1..kMixRows; Index does no range check.
    return m_editRow[Index(row)].GetWindowText();
}

int CRouteMixCom::GetRowFaderPos(int row) const
{
    return m_sldRow[Index(row)].GetPos();
}

int CRouteMixCom::RowOfFader(UINT id) const
{
    const auto& rows = MixRows();
    // Linear search through the row table by fader id: a match at table index 3 gives row 4, no
    // match gives 0.
    auto it = std::find_if(rows.begin(), rows.end(), [id](const MixRow& r) { return r.faderId == id; });
    return it == rows.end() ? 0 : static_cast<int>(it - rows.begin()) + 1;
}

LRESULT CRouteMixCom::OnFaderMessage(WPARAM id)
{
    // Slider messages from a fader not in the table change nothing, but PostSelect below still
    // runs for them.
    if (const int row = RowOfFader(static_cast<UINT>(id))) {
        const int level = Fader(row).GetPos();
        Field(row).SetValue(level);
        m_spinRow[Index(row)].SetPos(level);
        StoreLevel(row, level);
    }
    PostSelect();
    return 0;
}

void CRouteMixCom::OnFieldCommit(int row)
{
    // The field's value is stored as read, and the spin and fader get the same value.
    const int level = Field(row).GetValue();
    m_spinRow[Index(row)].SetPos(level);
    Fader(row).SetPos(level);
    StoreLevel(row, level);
    PostSelect();
}

// Unlike a fader move or a field commit, a spin step posts no select message.
void CRouteMixCom::OnSpinStep(int row)
{
    const int level = m_spinRow[Index(row)].GetPos();
    Field(row).SetValue(level);
    Fader(row).SetPos(level);
    StoreLevel(row, level);
}

void CRouteMixCom::StoreLevel(int row, int level)
{
    if (!m_pOutData)
        return;
    m_pOutData->SetMixLevel(row - 1, level);
    // Only an even output mirrors to its partner, and only when g_outPaired marks it and m_pData
    // is set. For example, output 2 paired writes the same level into output 3, while an odd
    // output never mirrors. A missing partner from GetOutData is skipped.
    const int partner = m_nOutput + 1;
    if (m_nOutput % 2 == 0 && g_outPaired[m_nOutput] != 0 && m_pData)
        if (CKTV_OutData* second = m_pData->GetOutData(partner))
            second->SetMixLevel(row - 1, level);
    // One change message is posted for this output only, with output and row packed in wParam and
    // the level in lParam; the partner's copy is not reported separately.
    if (m_pPage)
        m_pPage->PostMessage(WM_MIXSTRIP_VALUE_CHANGED, CQRV410View::EncodeMixRoute(m_nOutput, row), level);
}

void CRouteMixCom::PostSelect()
{
    // wParam carries this strip's output number.
    if (m_pPage)
        m_pPage->PostMessage(WM_MIXSTRIP_SELECT, static_cast<WPARAM>(m_nOutput), 0);
}

BOOL CRouteMixCom::PreTranslateMessage(MSG* pMsg)
{
    switch (pMsg->message) {
    // A click first takes focus to the dialog, which ends any edit in a field, then selects the
    // strip; FALSE lets the click be dispatched normally.
    case WM_LBUTTONDOWN:
        SetFocus();
        PostSelect();
        return FALSE;
    // Wheel messages never reach CDialog::PreTranslateMessage, and returning false lets the wheel
    // be dispatched as usual.
    case WM_MOUSEWHEEL: {
        // A disabled row's fader takes no wheel either.
        auto* fader = dynamic_cast<CBitmapSlider*>(pMsg->hwnd);
        return fader && !fader->IsEnabled();
    }
    case WM_KEYDOWN:
        // Enter, Esc and Tab move the focus to the dialog so a typed value is committed; FALSE
        // still lets the key be dispatched, and OnOK and OnCancel do nothing, so the strip stays
        // open.
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB) {
            SetFocus();
            return FALSE;
        }
        break;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

const CBitmap* CRouteMixCom::BackgroundOfSource(int source) const
{
    // Sources 0..3 each have their own picture; any other source yields nullptr, and OnPaint then
    // fills with g_bkBrush instead.
    switch (source) {
    case 0:
        return &m_bmpBackOpt;
    case 1:
        return &m_bmpBackHi;
    case 2:
        return &m_bmpBackBle;
    case 3:
        return &m_bmpBackAux;
    default:
        return nullptr;
    }
}

void CRouteMixCom::OnPaint()
{
    CPaintDC dc(this);
    // The background follows the source read at each paint, while the row enabling keeps the
    // source read in InitStrip.
    if (const CBitmap* back = BackgroundOfSource(g_inputSettings[0])) {
        dc.DrawImage(back->Image(), 0, 0);
        return;
    }
    CRect client;
    GetClientRect(&client);
    dc.FillRect(client, &g_bkBrush);
}

BOOL CRouteMixCom::OnEraseBkgnd(CDC*)
{
    // Erasing is skipped because OnPaint covers the whole client area, either with the bitmap or
    // with the brush fill.
    return TRUE;
}

HBRUSH CRouteMixCom::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base brush is returned unchanged; only the text colour of a row field depends on whether
    // its row belongs to the current source.
    const HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    for (int row = 1; row <= kMixRows; ++row)
        if (pWnd == &m_editRow[Index(row)])
            pDC->SetTextColor(IsMixRowOfSource(row, g_inputSettings[0]) ? kFieldLit : kFieldGrey);
    return brush;
}

void CRouteMixCom::OnDestroy()
{
    // The fader pictures are dropped while the sliders still exist, before the base OnDestroy
    // runs.
    ReleaseFaderPictures();
    m_tip.DestroyWindow();
    CDialog::OnDestroy();
}

void CRouteMixCom::ReleaseFaderPictures()
{
    for (CBitmapSlider& fader : m_sldRow) {
        // Passing 0 clears the channel and thumb pictures set in InitRow and EnableRowsOfSource.
        fader.SetChannelBitmaps(0);
        fader.SetThumbBitmaps(0);
    }
}
