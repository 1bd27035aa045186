// The main view's side of a firmware update: the file, the update link opened
// without the handshake, its end, its failures and the update dialog.
//
// Threads: ReconnectAfterUpdate runs on the dialog's reconnect thread; it only
// tries, starts the I/O and posts. Every message box comes from the
// user-interface thread.
#include "shell/QRV410View.h"

#include "link/FirmwareProtocol.h"
#include "link/LinkState.h"
#include "app/AppState.h"
#include "app/DeviceAddress.h"
#include "app/SharedTexts.h"
#include "app/ShellState.h"
#include "app/WindowMessages.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBoxRoute.h"
#include "shell/FirmwareTexts.h"
#include "shell/UpgradeDlg.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr UINT kCaptionPrompt = 2000;
constexpr UINT kCaptionWarning = 2001;
constexpr int kFixedPromptRu = -2; // "Сообщени. "
constexpr int kFixedPromptEn = -3; // "Prompting"

int Russian()
{
    return g_languageRussian == 1 ? 1 : 0;
}

void ShowFirmwareMessage(EFirmwareText text, UINT caption)
{
    AfxMessageBox(FirmwareText(text, Russian()), MB_OK, caption);
}

bool IsReadableFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

bool CQRV410View::BrowseFirmwareFile()
{
    CFileDialog dialog(TRUE, g_extFirmware, nullptr,
                       OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       g_filterFirmware, this);
    dialog.SetInitialDir(m_settings.m_dirFirmware);
    if (dialog.DoModal() != IDOK)
        return false;
    g_firmwarePath = dialog.GetPathName();
    if (dialog.GetFileExt() != g_extFirmware)
        return false;
    m_settings.m_dirFirmware = dialog.GetFolderPath();
    m_settings.SaveDspMcuSettings();
    return true;
}

// The whole file is checked before anything is sent or the link is closed.
bool CQRV410View::LoadFirmwareFile()
{
    CFirmwareImage image;
    if (!image.LoadFile(g_firmwarePath)) {
        if (!IsReadableFile(g_firmwarePath))
            g_firmwarePath.clear();
        AfxMessageBox(FirmwareMessageText(EFirmwareMessage::FileError, Russian()), MB_OK,
                      static_cast<UINT>(Russian() ? kFixedPromptRu : kFixedPromptEn));
        return false;
    }
    m_firmware.m_transfer.Begin(image);
    return true;
}

// The user takes the link for an update: a network connect still under way
// is given up, and nothing connects by itself until the update is over.
void CQRV410View::DisconnectForUpdate()
{
    CancelNetworkConnect();
    if (m_bConnected) {
        StopIo(1);
        DisconnectByLinkType();
    }
    NoteLinkClosed(ELinkClose::User);
}

bool CQRV410View::ConnectUsbForUpdate(const std::string& path)
{
    CUsbLink& usb = m_link.m_usb;
    if (!usb.IsHidPathFree(path))
        return false;
    usb.SetDevicePath(path);
    if (!usb.OpenHidDevice())
        return false;
    StartUpdateIo();
    return true;
}

bool CQRV410View::ConnectNetworkForUpdate()
{
    if (m_netLink.IsReachable() != 1 || !m_netLink.Connect())
        return false;
    g_tcpConnected = 1;
    StartUpdateIo();
    return true;
}

// An update link carries firmware packets only: no handshake, not online.
void CQRV410View::StartUpdateIo()
{
    m_command.ClearQueue();
    g_fwUpdateMode = 1;
    StartIo(1);
}

bool CQRV410View::ReconnectAfterUpdate(int retry)
{
    const int type = g_linkType;
    if (type != LINK_USB && type != LINK_TCP)
        return false;
    if (type == LINK_USB && ConnectUsb()) {
        StartUpdateIo();
        return true;
    }
    if (type == LINK_TCP && ConnectNetworkForUpdate())
        return true;
    if (retry) {
        m_firmware.m_transfer.ShowStatus(type == LINK_USB ? EFirmwareText::ConnectedUsb : EFirmwareText::ConnectedNet);
        if (type == LINK_USB)
            ReleaseHidPath();
        return false;
    }
    g_fwUpdateMode = 0;
    m_command.ClearQueue();
    PostMessage(WM_UPDATE_FAILED, static_cast<WPARAM>(type), 0);
    return false;
}

// The poller's last try failed: the update's failure, which says the most.
LRESULT CQRV410View::OnUpdateFailed(WPARAM linkType, LPARAM)
{
    ShowFirmwareMessage(linkType == LINK_USB ? EFirmwareText::FailedBang : EFirmwareText::Failed, kCaptionWarning);
    ReconnectAfterFailedUpdate();
    return 0;
}

void CQRV410View::AbortFirmwareUpdate()
{
    if (m_bConnected) {
        StopIo(1);
        DisconnectByLinkType();
    }
    g_fwUpdateMode = 0;
    ShowFirmwareMessage(EFirmwareText::FailedBang, kCaptionWarning);
    ReconnectAfterFailedUpdate();
}

std::vector<std::string> CQRV410View::EnumerateUpdatePaths()
{
    m_link.m_usb.EnumerateHidDevices();
    return m_link.m_usb.DevicePaths();
}

bool CQRV410View::IsNetworkReachable() const
{
    return m_netLink.IsReachable() == 1;
}

std::string CQRV410View::DeviceAddress() const
{
    return g_deviceIp;
}

CFirmwareTransfer& CQRV410View::Transfer()
{
    return m_firmware.m_transfer;
}

void CQRV410View::OnMenuFirmwareUpdate()
{
    g_fwReconnectWait = 0;
    {
        CUpgradeDlg dialog(*this, this);
        dialog.DoModal();
    }
    g_fwReconnectWait = 0;
    // An update link the poller opened while the dialog closed carries nothing now.
    if (g_fwUpdateMode == 1 && m_bConnected) {
        StopIo(1);
        DisconnectByLinkType();
        ReconnectAfterFailedUpdate();
    }
    // Quit while the poller waited: the way chosen for the update holds no
    // link (a network connect of the view's own still tells its outcome).
    if (!m_bConnected && g_linkType != LINK_NONE && !m_netConnect.joinable())
        ReconnectAfterFailedUpdate();
    g_fwUpdateMode = 0;
}

LRESULT CQRV410View::OnFirmwareFinished(WPARAM, LPARAM kind)
{
    if (kind != FW_HEX_END)
        return 0;
    StopIo(1);
    g_fwUpdateMode = 0;
    const bool network = g_linkType == LINK_TCP;
    DisconnectByLinkType();
    // The amplifier restarts: found again when it answers after its restart.
    if (network)
        m_netLink.LookAgain();
    NoteLinkClosed(ELinkClose::Fault);
    ShowFirmwareMessage(EFirmwareText::Success, kCaptionPrompt);
    return 0;
}

void CQRV410View::ReportUpdateFailed(EFirmwareText text)
{
    m_firmware.m_transfer.ShowStatus(text);
    ShowFirmwareMessage(text, kCaptionWarning);
}

void CQRV410View::ReconnectAfterFailedUpdate()
{
    g_fwUpdateMode = 0;
    if (!m_bConnected)
        g_linkType = LINK_NONE;
    NoteLinkClosed(ELinkClose::Fault);
}
