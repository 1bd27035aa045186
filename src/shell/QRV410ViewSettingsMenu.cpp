// The settings button and the items of its popup handled by the view itself:
// help and About (the language, the firmware update, the advanced settings
// and the factory reset have their own handlers).
#include "shell/QRV410View.h"

#include "app/AppState.h"
#include "app/ShellState.h"
#include "platform/ui/DesktopServices.h"
#include "shell/CVersionDlg.h"
#include "shell/FirmwareTexts.h"
#include "shell/MessageBox.h"

namespace {

constexpr UINT kQuitBox = 6;

void SayHelpIsMissing(int russian)
{
    CMessageBox box(FirmwareMessageText(EFirmwareMessage::HelpMissing, russian), kQuitBox,
                    FirmwareMessageText(EFirmwareMessage::HelpCaption, russian), 0);
    box.DoModal();
}

} // namespace

void CQRV410View::OnSettingsButton()
{
    if (CMenu* popup = m_menuSettings.GetSubMenu(0))
        TrackPopupUnder(m_btnSettingsMenu, *popup);
}

// The help page of the language from the working folder, handed to the
// desktop's opener; a missing page is reported at once, a failed opener when
// it ends.
void CQRV410View::OnMenuHelp()
{
    const int russian = g_languageRussian == 1 ? 1 : 0;
    if (!OpenHelpFile(russian ? g_helpFileZh : g_helpFileEn, [russian] { SayHelpIsMissing(russian); }))
        SayHelpIsMissing(russian);
}

void CQRV410View::OnMenuAbout()
{
    CCVersionDlg about;
    about.DoModal();
}
