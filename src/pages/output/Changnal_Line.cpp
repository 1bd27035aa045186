/*
 * Wires the ten curve toggles so that output c's command goes to OnCurve(c). OnCurve flips
 * g_curveShown for that output, mirrors the choice on the button, and asks the page to redraw when
 * needed. The toggle pictures come from three consecutive ids per output, set after the dialog
 * initialises.
 */
#include "pages/output/Changnal_Line.h"

#include "model/DataDefine.h"
#include "pages/output/OutputDlg.h"
#include "platform/ui/PaintDC.h"

CChangnal_Line::CChangnal_Line(CWnd* pParent) : CDialog(IDD, pParent)
{
    for (int c = 0; c < kToggles; ++c)
        OnCommand(kFirstToggleId + static_cast<UINT>(c), [this, c] { OnCurve(c); });
}

void CChangnal_Line::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Array index i is bound to id 2856 - i; because Toggle(c) reverses the index, Toggle(c) is
    // the button with id kFirstToggleId + c, the same one whose command calls OnCurve(c).
    for (int i = 0; i < kToggles; ++i)
        DDX_Control(pDX, static_cast<int>(kFirstToggleId) + kToggles - 1 - i, m_btnCurve[static_cast<std::size_t>(i)]);
}

BOOL CChangnal_Line::OnInitDialog()
{
    m_bmpBack.LoadBitmap(kBackground);
    CDialog::OnInitDialog();
    for (int c = 0; c < kToggles; ++c) {
        // For example, output 2 gets pictures 990, 991 and 992.
        const UINT first = kFirstPicture + 3 * static_cast<UINT>(c);
        Toggle(c).SetBitmaps(first, first + 1, first + 2, first + 2, first + 2, first + 2);
    }
    return TRUE;
}

void CChangnal_Line::OnCurve(int c)
{
    CBitButton& toggle = Toggle(c);
    // The new state is the inverse of the button's current check and is written to both the global
    // and the button.
    const int shown = toggle.GetCheck() ? 0 : 1;
    g_curveShown[static_cast<std::size_t>(c)] = shown;
    toggle.SetCheck(shown);
    // Toggling the selected output's own curve stores the choice but does not ask the page to
    // refresh.
    if (c != g_curOutput.load() && m_pPage)
        m_pPage->RefreshFromChannel();
}

void CChangnal_Line::OnPaint()
{
    CPaintDC dc(this);
    dc.DrawImage(m_bmpBack.Image(), 0, 0);
}
