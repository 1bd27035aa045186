// The language switch of the main view: texts and pictures of its controls,
// its popup menus, the preset-name mark and the output page.
#include "shell/QRV410View.h"

#include "model/DataDefine.h"
#include "platform/core/AppState.h"
#include "platform/core/ShellState.h"
#include "shell/LanguageTable.h"

void CQRV410View::ApplyLanguage(int toggle)
{
    if (toggle)
        g_languageRussian = g_languageRussian == 1 ? 0 : 1;
    SetLanguageTexts();
    Invalidate();
}

void CQRV410View::OnMenuLanguage()
{
    ApplyLanguage(1);
}

void CQRV410View::SetLanguageTexts()
{
    const int russian = g_languageRussian == 1 ? 1 : 0;
    const LanguageRow& row = LanguageRowFor(russian);
    g_languageSetting = row.languageSetting;
    SetButtonPictures(m_btnMixer, row.mixerButton);
    SetButtonPictures(m_btnPresetMenu, row.presetsButton);
    SetButtonPictures(m_btnSettingsMenu, row.settingsButton);
    FillInputSourceList(row);
    ShowLinkState(m_bConnected);
    RetextMenus(russian);
    const std::string shown = m_btnPresetName.GetWindowText();
    const std::string swapped = SwapModifiedMark(shown, russian, g_online, g_curPresetNo);
    if (swapped != shown)
        m_btnPresetName.SetWindowText(swapped);
    m_settings.SaveDspMcuSettings();
    if (m_pageOutput)
        m_pageOutput->SetLanguageTexts();
}

void CQRV410View::RetextMenus(int russian)
{
    for (const MenuItemText& item : kLanguageMenuTexts)
        for (CMenu* menu : {&m_menuPresets, &m_menuSettings})
            menu->ModifyMenu(item.command, MF_BYCOMMAND | MF_STRING, item.command, MenuItemTextFor(item, russian));
}
