/*
 * Builds the main view. The constructor ties the device link to the claim store and the connected
 * flag, fills the remembered mix levels and registers every message and command handler. Create
 * then makes the borderless form window for a document. MapMessages turns two tables of member
 * pointers into lambdas so each id reaches one member, and a range covers the USB device popup
 * items. Painting draws one of two backgrounds chosen by the language flag, background erasing is
 * suppressed, and the dialog's background uses the shared brush.
 */
#include "shell/QRV410View.h"

#include "model/ChannelSet.h"
#include "app/AppState.h"
#include "app/WindowMessages.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/SystemParameters.h"
#include "shell/DisplayDlg.h"
#include "shell/SharedResources.h"

#include <utility>

// The destructor clears it only while it still points to this view.
CQRV410View* g_pView = nullptr;

// m_command and m_netLink bind to members of m_link, so m_link must be built first; the header
// declares m_bConnected, m_usbClaims and m_link before them, and members are built in declaration
// order.
CQRV410View::CQRV410View(CReconnectPolicy reconnect)
    : CDialog(IDD), m_link(m_usbClaims, m_bConnected), m_command(m_link.m_command), m_netLink(m_link.m_netLink),
      m_reconnect(reconnect)
{
    // Every output/input pair starts at level 100, across all 10 by 14 cells.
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
    // Kept even when the window creation below fails.
    m_pDocument = pDocument;
    if (!CDialog::Create(IDD, pChildFrame))
        return FALSE;
    ModifyStyle(WS_BORDER | WS_THICKFRAME, 0);
    return TRUE;
}

void CQRV410View::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Binds each member control to its form id; a control added to the form needs a line here and
    // an id in the header's enum.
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
    DDX_Control(pDX, IDC_LINK_STATE, m_staticLink);
}

void CQRV410View::MapMessages()
{
    using Handler = LRESULT (CQRV410View::*)(WPARAM, LPARAM);
    // Each entry pairs a posted message with its member; the lambda captures this and the member
    // pointer, so the registrations must not outlive the view.
    static constexpr std::pair<UINT, Handler> kMessages[] = {
        {WM_AUTO_CONNECT, &CQRV410View::OnAutoConnect},
        {WM_LINK_LOST, &CQRV410View::OnLinkLost},
        {WM_TRANSFER_END, &CQRV410View::OnTransferEnd},
        {WM_NET_REACHABLE, &CQRV410View::OnNetReachable},
        {WM_NET_CONNECT_RESULT, &CQRV410View::OnNetConnectResult},
        {WM_STOP_PING_TIMER, &CQRV410View::OnStopPingTimer},
        {WM_DROPLIST_SELECT, &CQRV410View::OnInputSourceSelected},
        {WM_PRESET_MODIFIED, &CQRV410View::OnPresetModified},
        {WM_FACTORY_RESET_DONE, &CQRV410View::OnFactoryResetDone},
        {WM_DEVICE_VERSION, &CQRV410View::OnDeviceVersion},
        {WM_PRESET_IMAGE_LOADED, &CQRV410View::OnPresetImageLoaded},
        {WM_ALL_PRESETS_LOADED, &CQRV410View::OnAllPresetsLoaded},
        {WM_SYSTEM_DATA_LOADED, &CQRV410View::OnSystemDataLoaded},
        {WM_DEVICE_STATUS, &CQRV410View::OnDeviceStatus},
        {WM_MIX_ROUTE_CHANGED, &CQRV410View::OnMixRouteChanged},
        {WM_SETTINGCHANGE, &CQRV410View::OnSettingChange},
        {WM_DEVICECHANGE, &CQRV410View::OnDeviceChange},
        {WM_FIRMWARE_OUTDATED, &CQRV410View::OnFirmwareOutdated},
        {WM_FIRMWARE_FINISHED, &CQRV410View::OnFirmwareFinished},
        {WM_UPDATE_FAILED, &CQRV410View::OnUpdateFailed},
    };
    for (const auto& [message, handler] : kMessages)
        OnMessage(message, [this, handler](WPARAM wParam, LPARAM lParam) { return (this->*handler)(wParam, lParam); });

    using Command = void (CQRV410View::*)();
    // Command handlers take no arguments, unlike the message handlers above.
    static constexpr std::pair<UINT, Command> kCommands[] = {
        {IDC_MINIMIZE, &CQRV410View::OnMinimize},
        {IDC_EXIT, &CQRV410View::OnExit},
        {IDC_MIXER, &CQRV410View::OnMixerButton},
        {ID_MENU_ADVANCED, &CQRV410View::OnMenuAdvanced},
        {ID_MENU_LANGUAGE, &CQRV410View::OnMenuLanguage},
        {ID_MENU_FACTORY_RESET, &CQRV410View::OnMenuFactoryReset},
        {IDC_CONNECT, &CQRV410View::OnConnectButton},
        {ID_MENU_USB, &CQRV410View::OnMenuUsb},
        {ID_MENU_NETWORK, &CQRV410View::OnMenuNetwork},
        {IDC_SETTINGS_MENU, &CQRV410View::OnSettingsButton},
        {ID_MENU_HELP, &CQRV410View::OnMenuHelp},
        {ID_MENU_ABOUT, &CQRV410View::OnMenuAbout},
        {ID_MENU_FIRMWARE, &CQRV410View::OnMenuFirmwareUpdate},
        // The presets button and its popup.
        {IDC_PRESET_MENU, &CQRV410View::OnPresetMenuButton},
        {ID_MENU_LOAD_MACHINE, &CQRV410View::OnMenuLoadMachinePreset},
        {ID_MENU_SAVE_MACHINE, &CQRV410View::OnMenuSaveMachinePreset},
        {ID_MENU_DELETE_MACHINE, &CQRV410View::OnMenuDeleteMachinePreset},
        {ID_MENU_LOAD_FILE, &CQRV410View::OnMenuLoadPresetFile},
        {ID_MENU_LOAD_ALL_FILE, &CQRV410View::OnMenuLoadAllPresetsFile},
        {ID_MENU_SAVE_FILE, &CQRV410View::OnMenuSavePresetFile},
        {ID_MENU_SAVE_ALL, &CQRV410View::OnMenuSaveAllPresets},
    };
    for (const auto& [id, command] : kCommands)
        OnCommand(id, [this, command] { (this->*command)(); });

    // Every id from ID_MENU_USB_FIRST to ID_MENU_USB_LAST goes to one handler, which receives the
    // id itself.
    OnCommandRange(ID_MENU_USB_FIRST, ID_MENU_USB_LAST, [this](UINT id) { OnUsbDeviceMenu(id); });

    // A tab change is answered with 0 and nothing else.
    OnNotify(IDC_TAB, TCN_SELCHANGE, [](NMHDR*) -> LRESULT { return 0; });
}

void CQRV410View::OnPaint()
{
    CPaintDC dc(this);
    // A language flag of 1 picks the Russian background; any other value picks the English one. It
    // is drawn from the top-left corner.
    dc.DrawImage((g_languageRussian.load() == 1 ? m_bmpBackRu : m_bmpBackEn).Image(), 0, 0);
}

BOOL CQRV410View::OnEraseBkgnd(CDC*)
{
    // Returning TRUE reports the background as erased, so nothing is filled before OnPaint draws
    // the picture.
    return TRUE;
}

HBRUSH CQRV410View::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Only the dialog's own background uses the shared brush; controls get the base class's
    // colours.
    if (nCtlColor == CTLCOLOR_DLG)
        return &g_bkBrush;
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

void CQRV410View::SetButtonPictures(CBitButton& button, const ButtonPictures& p)
{
    // The six pictures are passed in array order; the two overloads differ only in the button
    // type.
    button.SetBitmaps(p[0], p[1], p[2], p[3], p[4], p[5]);
}

void CQRV410View::SetButtonPictures(CXPButton& button, const ButtonPictures& p)
{
    button.SetBitmaps(p[0], p[1], p[2], p[3], p[4], p[5]);
}

void CQRV410View::CheckSpeakerTypeSelection()
{
    // Needs the output page to exist, since it is used without a check.
    m_pageOutput->CheckSpeakerTypeSelection();
}

void CQRV410View::ResetChannelSet()
{
    // Resets the shared global channel set, not a member of the view.
    g_channelSet.Reset();
}
