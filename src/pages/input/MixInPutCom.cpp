/*
 * Modal input-mixer page. The constructor loads the background and maps two strip messages.
 * OnInitDialog then sizes the page and creates all ten strips before the five panels. It shows
 * each flagged pair's panel in place of strip 2k+1 and lights the row names of the active input
 * source. Strip value changes are mirrored to the pair's panel and posted to the view. Strip
 * selections move the gold frame that OnPaint draws. Closing takes two passes through OnClose,
 * using m_bClosing, so that a pending edit is committed first.
 */
#include "pages/input/MixInPutCom.h"

#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/LinkTables.h"
#include "app/AppState.h"
#include "app/WindowMessages.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Pen.h"
#include "shell/QRV410View.h"
#include "shell/SharedResources.h"

namespace {

constexpr UINT kBack = 1021;
constexpr COLORREF kNameGrey = RGB(122, 123, 122);
constexpr COLORREF kNameLit = RGB(255, 255, 255);
constexpr COLORREF kFrame = RGB(211, 156, 41);
constexpr int kNameHeight = 12;
constexpr UINT kNameLeft = 0x40;

// Strip i sits at x = 112 i + 130, y 11; its frame also encloses the
// column label under it.
constexpr int kStripPitch = 112;
constexpr int kStripLeft = 130;
constexpr int kStripTop = 11;
constexpr int kStripWidth = 106;
constexpr int kStripHeight = 621;
constexpr int kFrameTop = 10;
constexpr int kFrameWidth = 108;
// The frame bottom is 10 + 621 + 37 = 668, which includes the column label under the strip.
constexpr int kFrameBottom = kFrameTop + kStripHeight + 37;
constexpr int kPanelWidth = 107;

} // namespace

CMixInPutCom::CMixInPutCom(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_bmpBack.LoadBitmap(kBack);
    MapMessages();
}

CMixInPutCom::~CMixInPutCom() = default;

void CMixInPutCom::MapMessages()
{
    OnMessage(WM_MIXSTRIP_VALUE_CHANGED, [this](WPARAM w, LPARAM l) { return OnStripValueChanged(w, l); });
    OnMessage(WM_MIXSTRIP_SELECT, [this](WPARAM w, LPARAM) { return OnStripSelect(w); });
}

void CMixInPutCom::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int row = 1; row <= kMixRows; ++row)
        DDX_Control(pDX, static_cast<int>(MixRows()[static_cast<std::size_t>(row - 1)].nameId), RowName(row));
}

BOOL CMixInPutCom::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Each run must start with the flag false, or the first close would skip the commit step.
    m_bClosing = false;
    SetFont(&g_fontArial16);
    const int russian = g_languageRussian.load() == 1 ? 1 : 0;
    SetWindowText(russian ? "Чувствительность" : "Input volume");
    CRect window;
    GetWindowRect(&window);
    // The page keeps its position but always takes the size 1255 by 681.
    MoveWindow(window.left, window.top, kWidth, kHeight);

    for (int i = 0; i < kMixOutputs; ++i)
        CreateStrip(i);
    // Panels are created after every strip, because CreatePanel copies strip 2k's rows and uses
    // strip 2k+1's frame, which CreateStrip fills in.
    for (int k = 0; k < kMixPairs; ++k)
        CreatePanel(k);
    for (int k = 0; k < kMixPairs; ++k)
        if (g_outPaired[2 * k] == 1) {
            Strip(2 * k + 1).ShowWindow(SW_HIDE);
            Panel(k).ShowWindow(SW_SHOW);
        }
    m_nSelStrip = 0;

    // Byte 0 of g_inputSettings is the input source whose rows are lit.
    ColourRowNames(g_inputSettings[0]);
    for (int row = 1; row <= kMixRows; ++row)
        RowName(row).SetText(MixRowName(row, russian));
    return TRUE;
}

void CMixInPutCom::CreateStrip(int output)
{
    CRouteMixCom& strip = Strip(output);
    strip.Create(CRouteMixCom::IDD, this);
    strip.m_pPage = this;
    strip.m_pData = m_pData;
    strip.m_nOutput = output;
    // Without a model, the strip gets no output data.
    strip.m_pOutData = m_pData ? m_pData->GetOutData(output) : nullptr;
    strip.InitStrip();
    // Example: output 3 gives left = 466. Its frame spans x 465..573 and y 10..668, one pixel
    // wider than the strip on each side.
    const int left = kStripPitch * output + kStripLeft;
    strip.MoveWindow(left, kStripTop, kStripWidth, kStripHeight);
    strip.ShowWindow(SW_SHOW);
    m_rcFrame[static_cast<std::size_t>(output)] = CRect(left - 1, kFrameTop, left - 1 + kFrameWidth, kFrameBottom);
}

void CMixInPutCom::CreatePanel(int pair)
{
    CBTLMixRoute& panel = Panel(pair);
    CRouteMixCom& first = Strip(2 * pair);
    panel.Create(CBTLMixRoute::IDD, this);
    for (int row = 1; row <= kMixRows; ++row)
        panel.SetRowLevel(row, first.GetRowText(row), first.GetRowFaderPos(row));
    const CRect frame = GetFrameRect(2 * pair + 1);
    panel.MoveWindow(frame.left, frame.top + 2, kPanelWidth, kStripHeight);
    // The panel stays hidden unless OnInitDialog finds its pair flagged.
    panel.ShowWindow(SW_HIDE);
}

void CMixInPutCom::ColourRowNames(int source)
{
    for (int row = 1; row <= kMixRows; ++row) {
        // Every row is first set back to the grey style, so a source outside 0..3 leaves all rows
        // grey.
        RowName(row).SetTextStyle("", kNameHeight, kNameGrey, kNameLeft);
        if (IsMixRowOfSource(row, source))
            RowName(row).SetTextColor(kNameLit);
    }
}

LRESULT CMixInPutCom::OnStripValueChanged(WPARAM cell, LPARAM level)
{
    int output = 0;
    int row = 0;
    CQRV410View::DecodeMixRoute(cell, output, row);
    // A cell that decodes outside 10 outputs or 14 rows is dropped, and nothing is posted.
    if (output < 0 || output >= kMixOutputs || row < 1 || row > kMixRows)
        return 0;
    if (g_outPaired[output] == 1) {
        CRouteMixCom& strip = Strip(output);
        // Example: output 4 updates panel 2 with the strip's current text and fader position for
        // that row.
        Panel(output / 2).SetRowLevel(row, strip.GetRowText(row), strip.GetRowFaderPos(row));
    }
    if (m_pView)
        m_pView->PostMessage(WM_MIX_ROUTE_CHANGED, cell, level);
    return 0;
}

LRESULT CMixInPutCom::OnStripSelect(WPARAM output)
{
    const int s = static_cast<int>(output);
    // Selecting the strip that is already selected, or one out of range, changes nothing.
    if (s < 0 || s >= kMixOutputs || s == m_nSelStrip)
        return 0;
    // Both the old and the new frame areas are invalidated: the repaint draws the background over
    // the old frame and the gold frame around the new one.
    InvalidateRect(&m_rcFrame[static_cast<std::size_t>(m_nSelStrip)]);
    m_nSelStrip = s;
    InvalidateRect(&m_rcFrame[static_cast<std::size_t>(s)]);
    return 0;
}

void CMixInPutCom::OnPaint()
{
    CPaintDC dc(this);
    dc.DrawImage(m_bmpBack.Image(), 0, 0);
    CPen pen(PS_SOLID, 1, kFrame);
    CPen* oldPen = dc.SelectObject(&pen);
    // With the null brush, Rectangle draws only the outline.
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(GetFrameRect(m_nSelStrip));
    // The previous brush and pen go back into the DC before it is released.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

BOOL CMixInPutCom::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

BOOL CMixInPutCom::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_LBUTTONDOWN) {
        // A click anywhere takes the focus to the page, which ends any edit. The click itself
        // still goes on to its target.
        SetFocus();
        return FALSE;
    }
    if (pMsg->message == WM_KEYDOWN &&
        (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_TAB)) {
        SetFocus();
        return FALSE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CMixInPutCom::OnClose()
{
    if (m_bClosing) {
        CDialog::OnClose();
        return;
    }
    // The second WM_CLOSE is posted after whatever messages the commit posts, so those are handled
    // before the page closes on the next pass.
    m_bClosing = true;
    SetFocus(); // a field being edited commits and posts its change
    PostMessage(WM_CLOSE);
}
