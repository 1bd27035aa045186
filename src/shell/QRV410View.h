#pragma once
// The main view: form 101 filling the borderless main window. It owns the
// controls along the top, the input-source selector, the tab control that
// hosts the output page, and the device link (command layer, transports, I/O
// thread). Other windows reach it through g_pView and g_pViewWnd, set by its
// initial update.
//
// Its work is spread over several files: QRV410View.cpp (construction, form,
// message map), QRV410ViewStartup.cpp, QRV410ViewWindow.cpp,
// QRV410ViewLink.cpp, QRV410ViewLanguage.cpp, QRV410ViewPresetName.cpp,
// QRV410ViewStrips.cpp, QRV410ViewSync.cpp, QRV410ViewSyncHandlers.cpp,
// QRV410ViewServices.cpp, QRV410ViewConnect.cpp, QRV410ViewSettingsMenu.cpp,
// QRV410ViewFirmware.cpp and QRV410ViewPresets.cpp.
//
// Threads: every member function runs on the user-interface thread. The
// operations that queue packets hold g_ioLock while they build and append
// them (taking it themselves unless the comment says the caller holds it).
#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/EnTabCtrl.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "link/DeviceLink.h"
#include "link/FirmwareLink.h"
#include "link/LinkState.h"
#include "link/ReconnectPolicy.h"
#include "link/SettingsClaimStore.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Font.h"
#include "platform/ui/Menu.h"
#include "platform/core/StopSignal.h"
#include "shell/LanguageTable.h"
#include "shell/MsgBox.h"
#include "shell/OutputPageSeam.h"
#include "shell/PresetFileCommands.h"
#include "shell/PresetFileHost.h"
#include "shell/ProgramDlg.h"
#include "shell/UpgradeHost.h"
#include "shell/ViewSettings.h"
#include "app/WindowMessages.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class CDisplayDlg;
class CKTV_Data;
class CKTV_OutData;
class CQRV410Doc;

class CQRV410View : public CDialog, public CPresetFileHost, public CUpgradeHost, public CPresetDlgHost {
public:
    static constexpr UINT IDD = 101;
    static constexpr int kOutputs = 10;
    static constexpr int kMixInputs = 14;
    static constexpr UINT kBackgroundRu = 285;
    static constexpr UINT kBackgroundEn = 284;
    // The timer of the next automatic connection attempt.
    static constexpr UINT_PTR kReconnectTimer = 41;

    // Form control ids.
    enum : UINT {
        IDC_TAB = 1368,
        IDC_CONNECT = 1413,
        IDC_PRESET_MENU = 8801,
        IDC_SETTINGS_MENU = 8802,
        IDC_PRESET_NAME = 2770,
        IDC_MINIMIZE = 2772,
        IDC_EXIT = 2773,
        IDC_INPUT_SOURCE = 2820,
        IDC_MIXER = 2821,
        IDC_PROGRESS = 1414,
        IDC_PRESET_NAME_EDIT = 1002,
        IDC_LINK_STATE = 2776,
    };
    // Popup menus and the items the view handles.
    enum : UINT {
        IDR_MENU_PRESETS = 112,
        IDR_MENU_SETTINGS = 113,
        IDR_MENU_CONNECT = 114,
        ID_MENU_LOAD_MACHINE = 720,
        ID_MENU_SAVE_MACHINE = 721,
        ID_MENU_DELETE_MACHINE = 722,
        ID_MENU_LOAD_FILE = 723,
        ID_MENU_LOAD_ALL_FILE = 724,
        ID_MENU_SAVE_FILE = 725,
        ID_MENU_SAVE_ALL = 726,
        ID_MENU_FIRMWARE = 727,
        ID_MENU_ADVANCED = 728,
        ID_MENU_LANGUAGE = 729,
        ID_MENU_HELP = 730,
        ID_MENU_ABOUT = 731,
        ID_MENU_USB = 732,
        ID_MENU_NETWORK = 733,
        ID_MENU_FACTORY_RESET = 738,
        ID_MENU_USB_FIRST = 6600,
        ID_MENU_USB_LAST = 6700,
    };

    // reconnect: the waits between automatic attempts after a fault.
    explicit CQRV410View(CReconnectPolicy reconnect = CReconnectPolicy());
    ~CQRV410View() override;

    // Creates the form's window in the child frame, without border or sizing
    // frame, for the document whose model the view edits.
    BOOL Create(CWnd* pChildFrame, CQRV410Doc* pDocument);

    // ---- start-up
    void OnInitialUpdate();
    void BuildControls();
    LRESULT OnAutoConnect(WPARAM wParam, LPARAM lParam);
    // The main window's title := g_appCaption.
    void ApplyViewMode();
    void SelectPage(int page, int switchPage);

    // ---- window handling, commands and exit
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnMinimize();
    void OnExit();
    void OnMenuFactoryReset();
    // The amplifier holds its defaults: it is read again as after connecting.
    LRESULT OnFactoryResetDone(WPARAM wParam, LPARAM lParam);
    // The exit prompt's YES: 0 when the save failed (the program stays open).
    int SaveBeforeExit();
    void OnMenuAdvanced();
    void OnMixerButton();
    // The language toggle (item 729).
    void OnMenuLanguage();
    // WM_SETTINGCHANGE: a change of the screen's work area.
    LRESULT OnSettingChange(WPARAM flags, LPARAM section);

    // ---- the link
    // The preferred free amplifier on USB, else the first free one: 1 and
    // link type 1 on success.
    int ConnectUsb();
    // After a successful connect: empty queue, no pending items, step 0,
    // connected, handshake reads queued, I/O started.
    void OpenDeviceSession();
    // Starts the ping and connect over TCP on a worker; the outcome arrives
    // posted. The link type stays 2 meanwhile.
    void ConnectNetwork();
    void DisconnectUsb();
    void DisconnectNetwork();
    // Stops the I/O and disconnects by link type (the connected branch of the
    // connect button); the reason decides what may connect again by itself.
    // True when the close is to be told.
    bool CloseLink(ELinkClose reason = ELinkClose::User);
    void ShowLinkState(int connected);
    int StartIo(int unused);
    int StopIo(int destroy);
    int ReleaseHidPath();
    void CreateUsbClaimKey();
    // Selects source 0..3 in the selector; with send also stores and sends it.
    void SetInputSource(int source, int send);
    // WM_DROPLIST_SELECT: wParam the list's id, lParam the chosen entry.
    LRESULT OnInputSourceSelected(WPARAM id, LPARAM index);
    LRESULT OnLinkLost(WPARAM wParam, LPARAM lParam);
    LRESULT OnTransferEnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnNetReachable(WPARAM wParam, LPARAM lParam);
    LRESULT OnStopPingTimer(WPARAM wParam, LPARAM lParam);

    // ---- connection manager
    // The connect button: closes an open link, else offers the free USB
    // devices and the network, or connects the one way that is open.
    void OnConnectButton();
    // Opens the path when it is free and no link is open or being opened, and
    // runs the opening sequence; 1 when it did.
    int ConnectUsbPath(const std::string& path);
    void OnUsbDeviceMenu(UINT id);
    void OnMenuUsb();
    void OnMenuNetwork();
    // WM_DEVICECHANGE: wParam DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE;
    // the device comes from the USB link's queue of notices.
    LRESULT OnDeviceChange(WPARAM event, LPARAM data);
    LRESULT OnFirmwareOutdated(WPARAM wParam, LPARAM lParam);

    // ---- settings popup
    void OnSettingsButton();
    void OnMenuHelp();
    void OnMenuAbout();

    // ---- firmware update (the dialog's host)
    bool BrowseFirmwareFile() override;
    bool LoadFirmwareFile() override;
    void DisconnectForUpdate() override;
    bool ConnectUsbForUpdate(const std::string& path) override;
    bool ConnectNetworkForUpdate();
    bool ReconnectAfterUpdate(int retry) override;
    void AbortFirmwareUpdate() override;
    std::vector<std::string> EnumerateUpdatePaths() override;
    bool IsNetworkReachable() const override;
    std::string DeviceAddress() const override;
    CFirmwareTransfer& Transfer() override;
    void OnMenuFirmwareUpdate();
    LRESULT OnFirmwareFinished(WPARAM wParam, LPARAM kind);
    // wParam: the link type of the update.
    LRESULT OnUpdateFailed(WPARAM linkType, LPARAM lParam);

    // ---- language
    // With toggle non-zero first inverts g_languageRussian; then the texts and
    // pictures, then a repaint.
    void ApplyLanguage(int toggle);
    void SetLanguageTexts();

    // ---- preset-name display
    void ShowLoadedPresetName(const std::string& name) override;
    void ShowPresetNameFromImage(int sendRequest) override;
    void ShowImagePresetTitle();
    void ShowPresetNameButton() override;
    // The byte rules of a name loaded from a file (device code page): the
    // shown bytes (at most 13; the 13th is left out after a single-byte 12th,
    // and a double-byte character cut in half is never shown) and the
    // single-byte ones among the first 13.
    static void SplitLoadedPresetName(std::string_view name, std::string& shown, std::string& singleByte);
    LRESULT OnPresetModified(WPARAM wParam, LPARAM lParam);

    // ---- output strips, bridged pairs and mix routes
    void RefreshOutputStrips() override;
    void ReloadOutputMix() override;
    // wParam: output and input packed by EncodeMixRoute; lParam: the level (0 = off).
    LRESULT OnMixRouteChanged(WPARAM wParam, LPARAM lParam);
    static WPARAM EncodeMixRoute(int output, int input);
    static void DecodeMixRoute(WPARAM wParam, int& output, int& input);

    // ---- device synchronisation
    // Caller holds g_ioLock.
    void QueueStartupReads(int full);
    // Queues, under g_ioLock, the full read that follows an accepted version; online from then on.
    void ReadWholeAmplifier();
    void ReadPresetImage(int slot) override;
    void WritePresetImage(int slot, int withNames) override;
    // Caller holds g_ioLock.
    void WriteAllPresets() override;
    void ResetTransferProgress();
    // Caller holds g_ioLock.
    void HoldMaster(int release);
    void ShowConnectionFailure();
    void ShowUsbConnectFailure();
    void RegisterHidNotification();
    LRESULT OnDeviceVersion(WPARAM wParam, LPARAM lParam);
    // deviceMajor: the refused device's major digit.
    void ShowVersionMismatch(int deviceMajor);
    LRESULT OnPresetImageLoaded(WPARAM slot, LPARAM lParam);
    LRESULT OnSystemDataLoaded(WPARAM wParam, LPARAM lParam);
    void RestoreSpeakerTypes(int keepPending) override;
    void ApplySpeakerTypesToOutputs();
    LRESULT OnDeviceStatus(WPARAM wParam, LPARAM byteCount);
    // Reads the six device presets for an all-presets file: 1 when started.
    int ReadAllPresetsToFile();
    LRESULT OnAllPresetsLoaded(WPARAM wParam, LPARAM lParam);

    // ---- edits sent for the pages
    void SendSystemValue(int index, int slot) override;
    void RequestMasterSettingsSend(int request);
    void SendOutputBlockLocked(int channel);
    void SendOutputBlock(int channel);
    void MuteOutputOnDevice(int channel);
    void CopyOutputEqAndLimiter(int source, int target);
    void CopyOutputSettings(int source, int target);
    void ResetOutputEqFrequencies();
    void ResetOutputEqBands(int channel);
    void SendPresetDeleted(int slot) override;

    // ---- steps after a preset file was loaded (the page's and the model's)
    void CheckSpeakerTypeSelection() override;
    void ResetChannelSet() override;

    // ---- presets popup and machine presets
    void OnPresetMenuButton();
    void OnMenuLoadMachinePreset();
    void OnMenuSaveMachinePreset();
    void OnMenuDeleteMachinePreset();
    void OnMenuLoadPresetFile();
    void OnMenuSavePresetFile();
    void OnMenuLoadAllPresetsFile();
    void OnMenuSaveAllPresets();
    // The machine-preset dialog in mode 0 (load), 1 (save as) or 2 (delete).
    void RunProgramDlg(int mode);

    // ---- controls (bound to the form's ids in DoDataExchange)
    CBitButton m_btnMinimize;
    CBitButton m_btnExit;
    CBitButton m_btnPresetName;
    CEdit m_editPresetName;
    CXPButton m_btnPresetMenu;
    CXPButton m_btnSettingsMenu;
    CXPButton m_btnConnect;
    CGradientProgressCtrl m_progress;
    CEnTabCtrl m_tab;
    CComBoxBtn m_cmbInputSource;
    CBitButton m_btnMixer;
    // Label 2776: hidden, but its text and blink follow the link state.
    CShow_Link m_staticLink;

    CBitmap m_bmpBackRu;
    CBitmap m_bmpBackEn;
    CMenu m_menuPresets;
    CMenu m_menuSettings;
    CMenu m_menuConnect;

    // The device link: the command layer, both transports and the I/O thread
    // (which keeps the thread's alive and running flags). m_bConnected is 1
    // while a transport link is open and gates every send.
    std::atomic<int> m_bConnected{0};
    CSettingsClaimStore m_usbClaims;
    CDeviceLink m_link;
    CKTVCommand& m_command;
    CNet_Socket& m_netLink;
    // The firmware update's transfer state and cycles on the same I/O thread.
    CFirmwareLink m_firmware{m_link};
    // The paths the last device popup offered: item 6600 + i is entry i.
    std::vector<std::string> m_hidMenuPaths;

    int m_transferStep = 0;
    std::unique_ptr<COutputPageSeam> m_pageOutput;
    int m_savedChannelOn = 0;
    int m_savedMasterOn = 0;
    CKTV_Data* m_pModel = nullptr;
    CKTV_OutData* m_pScratchOut1 = nullptr;
    CKTV_OutData* m_pScratchOut2 = nullptr;
    // The working folder at start; the help files are looked up there.
    std::string m_programDir;
    // The remembered folders (m_dirPresetFile, m_dirAllPresetsFile,
    // m_dirMapFile, m_dirFirmware) and their settings.
    CViewSettings m_settings;
    CFont m_fontSmall;
    CFont m_fontLarge;
    // The loaded firmware file's images and the state of their sending live in
    // m_firmware's transfer.
    int m_bExiting = 0;
    // Remembered mix level: row = output 0..9, column = input 1..14.
    int m_mixLevel[kOutputs][kMixInputs];
    int m_bSuppressSourceOnce = 0;
    CMsgBox m_msgBox;
    // The progress window ("Data transmission"), published as g_pProgressDlg.
    std::unique_ptr<CDisplayDlg> m_pProgressDlg;
    // The preset-file commands of the presets popup and the exit prompt.
    std::unique_ptr<CPresetFileCommands> m_pFileCommands;
    CRect m_rcDrag;
    int m_bDragging = 0;
    CPoint m_ptDragStart;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR nIDEvent) override;
    // Enter and Escape do not end the form.
    void OnOK() override {}
    void OnCancel() override {}

private:
    void MapMessages();
    void ShowOutputPage(bool show);
    // Who asked for a network connect: the user (the outcome is told and the
    // reachability timer keeps running), or the reconnection policy.
    enum class ENetConnect { User, Automatic };
    // Network connect on a worker; the outcome arrives as WM_NET_CONNECT_RESULT
    // with the attempt's number.
    void StartNetworkConnect(ENetConnect by);
    LRESULT OnNetConnectResult(WPARAM connected, LPARAM attempt);
    void JoinNetConnect();
    // A network connect under way is given up and its socket closed; the
    // outcome it posted is not used.
    void CancelNetworkConnect();
    // ---- reconnection (the rules are CReconnectPolicy's)
    // Does what the policy answered; arrived: the device an arrival names.
    void FollowReconnect(const CReconnectPolicy::SStep& step, const std::string& arrived = {});
    // The policy's answer to a close, followed; returned for its message.
    CReconnectPolicy::SStep NoteLinkClosed(ELinkClose reason);
    // An automatic attempt over USB; a failure is reported to the policy.
    void ConnectUsbAutomatically(const std::string& arrived);
    // A free USB device opened with the opening sequence, unless a link is
    // open or being opened; 1 when it was.
    int OpenUsbSession();
    // The user presses connect or chooses a way: the user's action wins over
    // an automatic attempt.
    void UserTakesOver();
    // A link is open or being opened, or a firmware update holds the link.
    bool LinkBusy() const;
    // The user's choice of a device: opened, or the failure told.
    void ConnectUsbPathForUser(const std::string& path);
    void ReportUserUsbFailure();
    // The device in use went away (not as an update expects).
    void OnDeviceInUseRemoved();
    // The one message of a link that closed by a fault: a running update's
    // failure, else (when the episode tells it) that a counted transfer did
    // not finish, else the connection failure.
    void ReportLinkFailure(bool updating, bool transferCut, bool tell);
    // Flags, progress bar, preset-name display and connect button of a closed link.
    void ResetLinkDisplay();
    void DisconnectByLinkType();
    static void SetButtonPictures(CBitButton& button, const ButtonPictures& pictures);
    static void SetButtonPictures(CXPButton& button, const ButtonPictures& pictures);
    // The four names, with the current input source selected (nothing sent).
    void FillInputSourceList(const LanguageRow& row);
    void SetPresetNameDisplay(const std::string& deviceText);
    // WritePresetImage's part under g_ioLock; false when no link is open.
    bool QueuePresetImageWrite(int slot, int withNames);
    // The image's name on the display and in its mirror edit, without a send request.
    void ShowPresetNameText();
    // g_languageRussian from the stored language name, or the name from the
    // locale's choice on a first start.
    void SettleLanguage();
    // The I/O stopped, the claim released, the progress window gone and the
    // reachability thread ended (exit and destroy).
    void ShutDownLink();
    // ---- helpers of the connection manager and the firmware update
    // The free enumerated paths, at most one per popup item.
    std::vector<std::string> FreeUsbPaths();
    // The popup at the button's left edge, 2 pixels below it, the view its
    // owner; with TPM_RETURNCMD the chosen item's id (0 for none).
    UINT TrackPopupUnder(CWnd& button, CMenu& popup, UINT flags = 0);
    // The connect button's popup: the user's pick, handled at once.
    void ChooseFromPopup(CMenu& popup);
    // The failure text of a running update as a message and in the dialog.
    void ReportUpdateFailed(EFirmwareText text);
    // Clears the queue, enters update mode and starts the I/O on the open link.
    void StartUpdateIo();
    // After a failed or abandoned update: no link type held, reconnected
    // automatically as after a lost link.
    void ReconnectAfterFailedUpdate();
    // ---- helpers of the transfers and the services
    // Progress bars ranged to the last step, g_transferBusy 1.
    void BeginCountedTransfer();
    // Shows the progress window (over the open machine-preset dialog with 1).
    void StartTransferWindow(int overDialog);
    // The output off on the amplifier (its on flag kept in m_savedChannelOn);
    // with rewrite also its block and the on flag back.
    void MuteOutput(int channel, bool rewrite);
    // While a link is open: the output's record stored and its block queued.
    void QueueOutputBlock(int channel);

    CQRV410Doc* m_pDocument = nullptr;
    std::thread m_netConnect;
    CStopSignal m_netConnectStop;
    ENetConnect m_netConnectBy = ENetConnect::User;
    // The number of the network connect under way; an outcome with another is stale.
    LPARAM m_netAttempt = 0;
    CReconnectPolicy m_reconnect;
};

// The main view while it exists (null before its initial update and after it is gone).
extern CQRV410View* g_pView;
