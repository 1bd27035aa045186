#include "shell/QRV410View.h"

#include "platform/core/AppState.h"
#include "platform/ui/PaintDC.h"
#include "shell/SharedResources.h"

CQRV410View* g_pView = nullptr;

CQRV410View::CQRV410View()
    : CDialog(IDD), m_link(m_usbClaims, m_bConnected), m_command(m_link.m_command), m_netLink(m_link.m_netLink)
{
    for (auto& row : m_mixLevel)
        for (int& level : row)
            level = 100;
    MapMessages();
}

CQRV410View::~CQRV410View()
{
    if (g_pView == this)
        g_pView = nullptr;
}

BOOL CQRV410View::Create(CWnd* pChildFrame, CQRV410Doc* pDocument)
{
    m_pDocument = pDocument;
    if (!CDialog::Create(IDD, pChildFrame))
        return FALSE;
    ModifyStyle(WS_BORDER | WS_THICKFRAME, 0);
    return TRUE;
}

void CQRV410View::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MINIMIZE, m_btnMinimize);
    DDX_Control(pDX, IDC_EXIT, m_btnExit);
    DDX_Control(pDX, IDC_PRESET_NAME, m_btnPresetName);
    DDX_Control(pDX, IDC_PRESET_NAME_EDIT, m_editPresetName);
    DDX_Control(pDX, IDC_PRESET_MENU, m_btnPresetMenu);
    DDX_Control(pDX, IDC_SETTINGS_MENU, m_btnSettingsMenu);
    DDX_Control(pDX, IDC_CONNECT, m_btnConnect);
    DDX_Control(pDX, IDC_PROGRESS, m_progress);
    DDX_Control(pDX, IDC_TAB, m_tab);
    DDX_Control(pDX, IDC_INPUT_SOURCE, m_cmbInputSource);
    DDX_Control(pDX, IDC_MIXER, m_btnMixer);
}

void CQRV410View::MapMessages()
{
    OnNotify(IDC_TAB, TCN_SELCHANGE, [](NMHDR*) -> LRESULT { return 0; });
}

void CQRV410View::OnPaint()
{
    CPaintDC dc(this);
    dc.DrawImage((g_languageRussian.load() == 1 ? m_bmpBackRu : m_bmpBackEn).Image(), 0, 0);
}

BOOL CQRV410View::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

HBRUSH CQRV410View::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_DLG)
        return &g_bkBrush;
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
