/*
 * Advanced-settings dialog with one field: the input noise-gate level. The edit and its buddy spin
 * both route their commands to OnNoiseGateCommand. That handler reads the spin's position and
 * writes it into two bytes of g_masterSettings. It then asks the view, when one is set, to send
 * the value. The background and caption follow g_languageRussian, where 1 means Russian and any
 * other value means English.
 */
#include "pages/input/InputNoiseDlg.h"

#include "model/DataDefine.h"
#include "app/AppState.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Resources.h"
#include "shell/QRV410View.h"
#include "shell/SharedResources.h"

namespace {

constexpr UINT kBackRussian = 1040;
constexpr UINT kBackEnglish = 1041;
constexpr UINT kCaptionRussian = 6115;
constexpr int kDisplayLevel = 23;
// With this offset, a raw value of 50 is shown as -70 dBu.
constexpr double kOffsetDbu = 120.0;
constexpr int kFieldChars = 8;

} // namespace

CInputNoiseDlg::CInputNoiseDlg(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_bmpBackRussian.LoadBitmap(kBackRussian);
    m_bmpBackEnglish.LoadBitmap(kBackEnglish);
    // Either control's command commits the same way, because the handler reads only the spin,
    // which is the buddy of the field.
    OnCommand(IDC_NOISE_GATE, [this] { OnNoiseGateCommand(); });
    OnCommand(IDC_NOISE_GATE_SPIN, [this] { OnNoiseGateCommand(); });
}

void CInputNoiseDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NOISE_GATE, m_editNoiseGate);
    DDX_Control(pDX, IDC_NOISE_GATE_SPIN, m_spinNoiseGate);
}

BOOL CInputNoiseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(g_languageRussian.load() == 1 ? LoadString(kCaptionRussian) : "Advanced settings");
    m_spinNoiseGate.SetBuddy(&m_editNoiseGate);
    // Range 0..80 means the position always fits in the BYTE that the handler stores.
    m_spinNoiseGate.SetRange(0, kLevelMax);
    m_editNoiseGate.SetStep(1.0);
    m_editNoiseGate.SetOffset(kOffsetDbu);
    m_editNoiseGate.SetDisplayMode(kDisplayLevel, "dBu");
    m_editNoiseGate.LimitText(kFieldChars);
    m_editNoiseGate.SetFont(&g_fontArial14);
    const int level = g_masterSettings[MASTER_ADVANCED];
    m_editNoiseGate.SetValue(level);
    m_spinNoiseGate.SetPos(level); // above 80: "Set Pos Error!" once, shown as 80
    return TRUE;
}

void CInputNoiseDlg::OnNoiseGateCommand()
{
    const auto level = static_cast<BYTE>(m_spinNoiseGate.GetPos());
    // The level is written only if at least one byte differs. Example: byte 3 = 40, byte 7 = 38
    // and spin = 40 writes 40 into both and requests a send.
    if (g_masterSettings[MASTER_ADVANCED] == level && g_masterSettings[MASTER_ADVANCED_AGREED] == level)
        return;
    g_masterSettings[MASTER_ADVANCED] = level;
    g_masterSettings[MASTER_ADVANCED_AGREED] = level;
    if (m_pView)
        m_pView->RequestMasterSettingsSend(1);
}

BOOL CInputNoiseDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        // Taking the focus from the field commits its text. The key still goes on, but the empty
        // OnOK and OnCancel keep the dialog open.
        SetFocus();
        return FALSE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CInputNoiseDlg::OnPaint()
{
    CPaintDC dc(this);
    dc.DrawImage((g_languageRussian.load() == 1 ? m_bmpBackRussian : m_bmpBackEnglish).Image(), 0, 0);
}

BOOL CInputNoiseDlg::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CInputNoiseDlg::OnClose()
{
    SetFocus(); // a typed level commits before the dialog goes
    // The mixer's caller never reads this result.
    EndDialog(IDCANCEL);
}
