/*
 * Fills the About box when it opens. The caption, Quit button and notice come from kTexts in the
 * current language. The device line joins a language-dependent prefix with the amplifier's version
 * read from g_deviceVersion, and the software line shows the stored version string of that
 * language. DoDataExchange binds the controls by id before OnInitDialog sets their texts, and the
 * dialog background is painted with the shared g_bkBrush.
 */
#include "shell/CVersionDlg.h"

#include "model/Conversions.h"
#include "model/DataDefine.h"
#include "app/AppState.h"
#include "platform/core/CodePage.h"
#include "app/SharedTexts.h"
#include "shell/DialogTexts.h"
#include "shell/SharedResources.h"

namespace {

enum : UINT { kPicture = 2065, kNotice = 1894, kSoftware = 1875, kDevice = 1877, kEmpty = 1876, kQuit = 1874 };

constexpr DialogText kTexts[] = {
    {0, {0, "О программ. "}, "About"},
    {kQuit, {0, "Выйт. "}, "Quit"},
    {kNotice, {0, "Конфигуратор усилителя QRV410"}, "Configurator of the QRV410 amplifier"},
};
// Kept out of kTexts because this text is only the prefix of the device line, which OnInitDialog
// completes with the version itself.
constexpr DialogText kDevicePrefix = {kDevice, {0, "Версия устройства "}, "Device version "};

} // namespace

CCVersionDlg::CCVersionDlg() : CDialog(IDD)
{
    // Quit closes the box through OnOK, so DoModal returns as it would for an OK button.
    OnCommand(kQuit, [this] { OnOK(); });
}

std::string CCVersionDlg::DeviceVersionText()
{
    // Reads VERSION_SIZE + 1 characters of the raw version buffer, then converts them from the
    // device code page to UTF-8.
    return DeviceToUtf8(CharArrayToString(g_deviceVersion.data(), VERSION_SIZE + 1));
}

void CCVersionDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Control(pDX, kPicture, m_picture);
    DDX_Control(pDX, kNotice, m_notice);
    DDX_Control(pDX, kSoftware, m_softwareVersion);
    DDX_Control(pDX, kDevice, m_deviceVersion);
    DDX_Control(pDX, kEmpty, m_empty);
    DDX_Control(pDX, kQuit, m_btnQuit);
}

BOOL CCVersionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDialogTexts(*this, kTexts);
    // Russian only when g_languageRussian is exactly 1; any other value gives English.
    const int russian = g_languageRussian.load() == 1;
    m_deviceVersion.SetWindowText(DialogTextFor(kDevicePrefix, russian) + DeviceVersionText());
    m_softwareVersion.SetWindowText(russian ? g_strVersionRu : g_strVersionEn);
    return TRUE;
}

HBRUSH CCVersionDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    return nCtlColor == CTLCOLOR_DLG ? &g_bkBrush : brush;
}
