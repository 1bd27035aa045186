// The main view's initial update, the control set-up and the first
// connection attempt.
#include "shell/QRV410View.h"

#include "link/LinkState.h"
#include "model/DataDefine.h"
#include "app/AppState.h"
#include "app/SharedTexts.h"
#include "app/ShellState.h"
#include "app/WindowMessages.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/SystemParameters.h"
#include "shell/ChildFrame.h"
#include "shell/DisplayDlg.h"
#include "shell/QRV410Doc.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr COLORREF kProgressBack = RGB(128, 128, 128);
constexpr COLORREF kTabBack = RGB(227, 228, 238);
constexpr UINT kPresetNameUnchecked = 718;
constexpr UINT kPresetNameChecked = 716;
constexpr int kPresetNameIndent = 10;
constexpr UINT kMinimize = 4946;
constexpr UINT kMinimizeHover = 4947;
constexpr UINT kExit = 4948;
constexpr UINT kExitHover = 4949;
constexpr UINT kInputSourceNormal = 763;
constexpr UINT kInputSourceHover = 764;
// Custom drawing, coloured back tabs, highlighted selection, gradient fill, flat back tabs.
constexpr int kTabLook = 0x1F;
constexpr char kHelpFileRu[] = "CH_Help.html";
constexpr char kHelpFileEn[] = "EN_Help.html";

// Uses the error_code overload, so a failure gives an empty string instead of an exception; the
// help paths below then reduce to bare file names.
std::string WorkingFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

} // namespace

// The order matters: m_pModel is set before the pending-source lambda captures it, m_programDir
// before the help paths, the language before the controls are built and labelled, and the
// connection attempt is only posted, so it runs after this update has returned.
void CQRV410View::OnInitialUpdate()
{
    if (auto* frame = dynamic_cast<CChildFrame*>(GetParent()))
        frame->ResizeToFit(*this);
    g_pView = this;
    m_command.SetOwner(this);
    m_bmpBackRu.LoadBitmap(kBackgroundRu);
    m_bmpBackEn.LoadBitmap(kBackgroundEn);
    m_pModel = &m_pDocument->m_ktvData;
    m_pFileCommands = std::make_unique<CPresetFileCommands>(*m_pDocument, m_settings, *this, this);
    // The lambda keeps the model pointer as it is at this moment; a later change of m_pModel does
    // not reach it.
    m_link.SetPendingSource([model = m_pModel] { return model->NextDirtyPacket(); });
    m_programDir = WorkingFolder();
    // Every output starts outside any link group.
    for (auto& group : g_outLinkGroup)
        group = 0;
    // g_helpFileZh takes kHelpFileRu; OnMenuHelp picks it while the language flag is Russian.
    g_helpFileZh = (std::filesystem::path(m_programDir) / kHelpFileRu).string();
    g_helpFileEn = (std::filesystem::path(m_programDir) / kHelpFileEn).string();
    m_bConnected = 0;
    m_settings.LoadDspMcuSettings();
    SettleLanguage();
    BuildControls();
    ApplyLanguage(0);
    SelectPage(g_curPage, 0);
    RegisterHidNotification();
    NotifyWorkAreaChanges(*this);
    ApplyViewMode();
    g_pViewWnd = this;
    m_msgBox.CreateHidden(this);
    m_settings.LoadDspMcuSettings();
    CreateUsbClaimKey();
    m_settings.SaveFolderSetting(0);
    m_settings.LoadLineSet();
    GetClientRect(&m_rcDrag);
    m_bDragging = 0;
    // Queued, so the first link attempt waits until the message loop handles it after start-up.
    PostMessage(WM_AUTO_CONNECT, 0, 0);
}

// An empty setting is filled from g_languageRussian and saved. Otherwise the flag follows the
// text: exactly "Russian" gives 1, and any other text gives 0.
void CQRV410View::SettleLanguage()
{
    if (g_languageSetting.empty()) {
        g_languageSetting = g_languageRussian == 1 ? "Russian" : "English";
        m_settings.SaveDspMcuSettings();
    } else {
        g_languageRussian = g_languageSetting == "Russian" ? 1 : 0;
    }
}

void CQRV410View::BuildControls()
{
    m_progress.SetBkColor(kProgressBack);
    SetButtonPictures(m_btnMixer, LanguageRowFor(1).mixerButton);
    m_btnPresetName.SetDisabledBitmaps(kPresetNameUnchecked, kPresetNameChecked);
    m_btnPresetName.SetDisabledTextColor(RGB(255, 255, 255));
    m_btnPresetName.SetDisabledTextFormat(DT_LEFT);
    m_btnPresetName.SetDisabledTextIndent(kPresetNameIndent);
    m_btnPresetName.SetWindowText("");
    m_cmbInputSource.SetBitmaps(kInputSourceNormal, kInputSourceHover);
    m_cmbInputSource.CreateDropList(this, IDC_INPUT_SOURCE);
    FillInputSourceList(LanguageRowFor(1));
    m_cmbInputSource.SetMouseMoveNotify(TRUE);
    m_btnMinimize.SetBitmaps(kMinimize, kMinimizeHover, kMinimizeHover);
    m_btnExit.SetBitmaps(kExit, kExitHover, kExitHover);
    m_tab.SetBkgndColor(kTabBack);
    m_tab.SetDrawMode(2);
    // Called through the class rather than m_tab, so the Invalidate after it repaints m_tab with
    // the new look.
    CEnTabCtrl::EnableCustomDraw(TRUE, kTabLook);
    m_tab.Invalidate();

    // The output page is created inside the tab, kept hidden and sized to the tab's client area;
    // SelectPage later decides what is shown.
    m_pageOutput = MakeOutputPage();
    m_pageOutput->CreatePage(&m_tab);
    m_pageOutput->AttachData(m_pModel);
    m_pageOutput->ShowPage(SW_HIDE);
    CRect tabArea;
    m_tab.GetClientRect(&tabArea);
    m_pageOutput->PageWnd().MoveWindow(tabArea, TRUE);

    m_fontSmall.CreateFont(17, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    m_fontLarge.CreateFont(20, 0, 0, 0, FW_MEDIUM, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    m_editPresetName.SetFont(&m_fontSmall);
    m_btnPresetName.SetDisabledFont(&m_fontSmall);

    m_pageOutput->SetOwnerView(this, m_pModel);
    m_pageOutput->ShowPage(SW_HIDE);
    m_pageOutput->LoadMixFromImage();

    g_pProgressDlg = nullptr;
    // The progress window is created and finished at once, so it waits idle until
    // StartTransferWindow starts it.
    m_pProgressDlg = std::make_unique<CDisplayDlg>(this);
    m_pProgressDlg->Create();
    m_pProgressDlg->Finish();
    // g_pTransferProgress is read again on every step, so progress while it is null moves no bar.
    m_command.SetTransferProgress([](int step) {
        if (CGradientProgressCtrl* bar = g_pTransferProgress)
            bar->SetPos(step);
    });

    m_menuPresets.LoadMenu(IDR_MENU_PRESETS);
    m_menuSettings.LoadMenu(IDR_MENU_SETTINGS);
    m_menuConnect.LoadMenu(IDR_MENU_CONNECT);
}

// A link opened meanwhile stays. Without a USB device the reachability
// notice connects the network, or a later automatic attempt either.
LRESULT CQRV410View::OnAutoConnect(WPARAM, LPARAM)
{
    // Whether the link is busy decides what Started reports, and FollowReconnect acts on that
    // result.
    FollowReconnect(m_reconnect.Started(LinkBusy()));
    m_netLink.StartPingTimer();
    return 0;
}

// Only the main window's caption is set again; OnSettingChange relies on this for work-area
// changes.
void CQRV410View::ApplyViewMode()
{
    if (CWnd* mainWnd = AfxGetMainWnd())
        mainWnd->SetWindowText(g_appCaption);
}
