// The language switch of the main view: menus, input-source names with the
// selection kept, the modified mark, the stored language name.
#include "e2e/gui/ViewHarness.h"

#include "platform/core/SettingsStore.h"
#include "app/SharedTexts.h"

#include <gtest/gtest.h>

TEST(QRV410ViewLanguageTest, ToggleRetextsTheViewKeepsTheSourceAndStoresTheLanguage)
{
    // Starting in English with the settings key deleted means the first call below switches to
    // Russian, and the stored name read later can only have been written by these calls.
    g_languageRussian = 0;
    CSettingsStore store;
    store.DeleteKey(g_regKeyDspMcu);
    CViewHarness harness({.startTcp = false});
    ASSERT_TRUE(harness.Open());
    CQRV410View& view = harness.View();
    g_inputSettings[0] = 3; // AUX
    // The combo selection this leaves is read after each switch and must stay 1, so rebuilding the
    // list texts in the other language must not reset it.
    view.SetInputSource(3, 0);
    g_online = 1;
    g_curPresetNo = 0;
    // Online, on preset 0, with "Custom" shown: Russian shows this as the modified mark, and
    // English brings "Custom" back.
    view.m_btnPresetName.SetWindowText("Custom");

    // The argument does not pick a language. Each call switches to the other one, so two calls go
    // to Russian and back, and the menu item then names the language it would switch to.
    view.ApplyLanguage(1);
    EXPECT_EQ(g_languageRussian, 1);
    EXPECT_EQ(view.m_menuSettings.GetMenuString(CQRV410View::ID_MENU_LANGUAGE, MF_BYCOMMAND), "English");
    EXPECT_EQ(view.m_cmbInputSource.GetCurSel(), 1);
    EXPECT_EQ(view.m_btnPresetName.GetWindowText(), "Изменени. ");
    EXPECT_EQ(store.ReadString(g_regKeyDspMcu, g_regValueLanguage, g_regShortBufferSize).value_or(""), "Russian");

    view.ApplyLanguage(1);
    EXPECT_EQ(g_languageRussian, 0);
    EXPECT_EQ(view.m_menuSettings.GetMenuString(CQRV410View::ID_MENU_LANGUAGE, MF_BYCOMMAND), "Russian");
    EXPECT_EQ(view.m_menuPresets.GetMenuString(CQRV410View::ID_MENU_LOAD_MACHINE, MF_BYCOMMAND),
              "Load Machine Preset(&E)");
    EXPECT_EQ(view.m_cmbInputSource.GetCurSel(), 1);
    EXPECT_EQ(view.m_btnPresetName.GetWindowText(), "Custom");
    EXPECT_EQ(store.ReadString(g_regKeyDspMcu, g_regValueLanguage, g_regShortBufferSize).value_or(""), "English");
    // The switch changes only the view and the stored setting, so the amplifier gets no request.
    EXPECT_TRUE(harness.m_amp.Requests().empty()); // nothing was sent
    // Put the globals and the key back so later tests start from the defaults.
    g_online = 0;
    store.DeleteKey(g_regKeyDspMcu);
}
