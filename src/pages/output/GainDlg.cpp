/*
 * Keeps the master level's spin, edit and fader in step and reports user changes to the parent.
 * Edit and spin commands read the spin position, move the fader and post WM_GAIN_CHANGED. Fader
 * messages copy the fader value to the spin and post the same way, and a released drag moves the
 * focus to the edit. SetLevel shows an outside level without posting and also reflects the master
 * on byte in the mute button. OnMute writes that byte and asks the page's view to send the master
 * settings.
 */
#include "pages/output/GainDlg.h"

#include "model/DataDefine.h"
#include "pages/output/OutputDlg.h"
#include "app/WindowMessages.h"
#include "platform/ui/PaintDC.h"
#include "shell/QRV410View.h"

#include <algorithm>

namespace {

constexpr UINT kBackRu = 739;
constexpr UINT kBackEn = 853;
// Unchecked (on): normal, hover, pressed; checked (muted): the same.
constexpr UINT kMutePictures[6] = {882, 883, 884, 884, 885, 882};

} // namespace

CGainDlg::CGainDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    // Edit and spin share one handler, which reads the spin position because the spin is the
    // edit's buddy.
    for (UINT id : {UINT(IDC_EDIT), UINT(IDC_SPIN)})
        OnCommand(id, [this] { OnEditCommand(); });
    OnCommand(IDC_MUTE, [this] { OnMute(); });
    // A released drag passes true, which moves the focus to the edit; moving passes false.
    OnMessage(WM_SLIDER_CHANGED, [this](WPARAM w, LPARAM) { return OnFader(w, true); });
    OnMessage(WM_SLIDER_MOVING, [this](WPARAM w, LPARAM) { return OnFader(w, false); });
}

void CGainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EDIT, m_editMaster);
    DDX_Control(pDX, IDC_SPIN, m_spinMaster);
    DDX_Control(pDX, IDC_MUTE, m_btnMasterMute);
    DDX_Control(pDX, IDC_FADER, m_sldMaster);
}

BOOL CGainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_spinMaster.SetBuddy(&m_editMaster);
    m_spinMaster.SetRange(0, kLevelMax);
    m_editMaster.SetStep(1.0);
    m_editMaster.SetOffset(60.0);
    m_editMaster.SetDisplayMode(23, "");
    m_editMaster.SetLinkedWnd(&m_sldMaster);
    m_sldMaster.SetRange(0, kLevelMax, FALSE);
    m_sldMaster.SetMargins(33, 6, 5, 4);
    // Called after range and display mode are set; ApplyLanguage calls it again when the language
    // changes.
    m_editMaster.UpdateOffText();
    return TRUE;
}

void CGainDlg::SetBackground(UINT bitmapId)
{
    // The old picture is released before the new one loads, so repeated language changes don't
    // keep earlier bitmaps.
    m_bmpBack.DeleteObject();
    m_bmpBack.LoadBitmap(bitmapId);
}

void CGainDlg::SetFaderChannelBitmaps(UINT channel, UINT active, BOOL transparent, COLORREF key, int x, int y)
{
    m_sldMaster.SetChannelBitmaps(channel, active, transparent, key, x, y);
}

void CGainDlg::SetFaderThumbBitmaps(UINT thumb, UINT active, BOOL transparent, COLORREF key, int x, int y)
{
    m_sldMaster.SetThumbBitmaps(thumb, active, transparent, key, x, y);
}

void CGainDlg::SetFaderRange(int min, int max, BOOL redraw)
{
    m_sldMaster.SetRange(min, max, redraw);
}

void CGainDlg::SetLevel(int level)
{
    // For example, 70 shows as 66 and -3 as 0.
    level = std::clamp(level, 0, kLevelMax);
    m_spinMaster.SetPos(level);
    m_sldMaster.SetValue(level);
    m_editMaster.SetValue(level);
    // An on byte of 0 shows the mute button checked; any other value shows it unchecked.
    m_btnMasterMute.SetCheck(g_masterSettings[kMasterOnByte] == 0 ? 1 : 0);
}

int CGainDlg::GetLevel() const
{
    // The fader is taken as the current level.
    return m_sldMaster.GetValue();
}

void CGainDlg::ApplyLanguage(int russian)
{
    SetBackground(russian ? kBackRu : kBackEn);
    m_editMaster.UpdateOffText();
    const UINT* p = kMutePictures;
    m_btnMasterMute.SetBitmaps(p[0], p[1], p[2], p[3], p[4], p[5]);
    Invalidate(TRUE);
}

void CGainDlg::PostLevel(int level)
{
    // wParam is this panel's control id and lParam the level.
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_GAIN_CHANGED, GetDlgCtrlID(), level);
}

void CGainDlg::OnEditCommand()
{
    // The spin position, not the edit text, is what the fader and the parent receive.
    const int level = m_spinMaster.GetPos();
    m_sldMaster.SetValue(level);
    PostLevel(level);
}

LRESULT CGainDlg::OnFader(WPARAM id, bool changed)
{
    // Messages from other faders are left alone but still return 1.
    if (id != IDC_FADER)
        return 1;
    m_spinMaster.SetPos(m_sldMaster.GetValue());
    if (changed)
        m_editMaster.SetFocus();
    PostLevel(m_sldMaster.GetValue());
    return 1;
}

void CGainDlg::OnMute()
{
    // The check state read before the update becomes the stored on byte. For example, a checked
    // (muted) button writes 1, then is shown unchecked.
    const int muted = m_btnMasterMute.GetCheck();
    g_masterSettings[kMasterOnByte] = static_cast<BYTE>(muted);
    if (m_pPage && m_pPage->m_pView)
        m_pPage->m_pView->RequestMasterSettingsSend(1);
    m_btnMasterMute.SetCheck(muted == 0 ? 1 : 0);
}

BOOL CGainDlg::TakeEnterAndEscape(CWnd& panel, const MSG* pMsg)
{
    // Any other message returns FALSE, so the caller falls through to
    // CDialog::PreTranslateMessage.
    if (pMsg->message != WM_KEYDOWN || (pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE))
        return FALSE;
    panel.SetFocus();
    return TRUE;
}

BOOL CGainDlg::PreTranslateMessage(MSG* pMsg)
{
    return TakeEnterAndEscape(*this, pMsg) || CDialog::PreTranslateMessage(pMsg);
}

void CGainDlg::OnPaint()
{
    CPaintDC dc(this);
    dc.DrawImage(m_bmpBack.Image(), 0, 0);
}
