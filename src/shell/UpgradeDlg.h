#pragma once
// The firmware update dialog (template 270): the file, the way to the
// amplifier (a USB device or the network), the progress and status of the
// update. The link reaches its status text and bar only through the posts of
// its display; the reconnect poller runs while the amplifier cannot be
// reached and ends, bounded, when the dialog closes.
#include "controls/GradientProgressCtrl.h"
#include "controls/SxGroupBox.h"
#include "controls/TransparentStatic.h"
#include "link/UpData_Thread.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Menu.h"

#include <atomic>
#include <memory>
#include <string>

class CUpgradeHost;
class CFirmwareDisplay;

// 1 while the poller waits for the amplifier.
extern std::atomic<int> g_fwReconnectWait;

class CUpgradeDlg : public CDialog {
public:
    static constexpr UINT IDD = 270;
    static constexpr UINT IDC_FILE = 1882;
    static constexpr UINT IDC_BROWSE = 1883;
    static constexpr UINT IDC_TIP = 1886;
    static constexpr UINT IDC_PROGRESS = 1414;
    static constexpr UINT IDC_UPDATE = 1881;
    static constexpr UINT IDC_QUIT = 1891;
    static constexpr UINT IDC_GROUP = 1889;
    static constexpr UINT ID_MENU_USB = 732;
    static constexpr UINT ID_MENU_NETWORK = 733;
    static constexpr UINT ID_USB_FIRST = 6600;
    static constexpr UINT ID_USB_LAST = 6700;
    static constexpr int kWidth = 440;
    static constexpr int kHeight = 160;
    static constexpr int kPollMs = 500;

    explicit CUpgradeDlg(CUpgradeHost& host, CWnd* pParent = nullptr);
    ~CUpgradeDlg() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // For tests and the grab.
    const std::string& TipText() const { return m_strTip; }
    CGradientProgressCtrl& Progress() { return m_progress; }
    CUpData_Thread* Poller() { return m_pThread.get(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnClose() override;

private:
    void OnUpdate();
    void OnBrowse();
    void OnCancelUpdate();
    void OnUsbDevice(UINT id);
    void StartUsbUpdate(const std::string& path);
    void StartNetworkUpdate();
    bool PrepareUpdate();
    void OnConnected();
    LRESULT OnReconnectResult(LPARAM result);
    void SetTip(const std::string& text);
    void ClosePoller();
    void CloseDialog();

    CUpgradeHost& m_host;
    CEdit m_editFile;
    CButton m_btnBrowse;
    CButton m_btnUpdate;
    CButton m_btnQuit;
    CTransparentStatic m_staticTip;
    CGradientProgressCtrl m_progress;
    CSxGroupBox m_groupFile;
    CMenu m_menu;
    std::vector<std::string> m_paths; // g_hidMenuPaths
    std::unique_ptr<CUpData_Thread> m_pThread;
    std::shared_ptr<CFirmwareDisplay> m_display;
    std::string m_strTip;
    bool m_bLastConnect = false;
};
