// The language switch of the main view: texts and pictures of its controls,
// its popup menus, the preset-name mark, the output page and Qt's own texts.
#include "shell/QRV410View.h"

#include "model/DataDefine.h"
#include "app/AppState.h"
#include "app/ShellState.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolkitTranslation.h"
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
    SetButtonPictures(m_btnMixer, row.mixerButton);
    SetButtonPictures(m_btnPresetMenu, row.presetsButton);
    SetButtonPictures(m_btnSettingsMenu, row.settingsButton);
    FillInputSourceList(row);
    // The connect button follows the open link, not the synchronised state.
    ShowLinkState(m_bConnected);
    SetMenuTexts(m_menuPresets, russian);
    SetMenuTexts(m_menuSettings, russian);
    const std::string shown = m_btnPresetName.GetWindowText();
    const std::string swapped = SwapModifiedMark(shown, russian, g_online, g_curPresetNo);
    if (swapped != shown)
        m_btnPresetName.SetWindowText(swapped);
    StoreLanguageSetting(m_settings, russian);
    UseToolkitTranslation(russian == 1);
    if (m_pageOutput)
        m_pageOutput->SetLanguageTexts();
}

void CQRV410View::FillInputSourceList(const LanguageRow& row)
{
    m_cmbInputSource.ResetContent();
    for (const LanguageText& text : row.inputSources)
        m_cmbInputSource.AddString(ResolveText(text));
    if (const int entry = InputSourceEntry(g_inputSettings[0]); entry >= 0)
        m_cmbInputSource.SetCurSel(entry);
}
