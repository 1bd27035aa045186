// The settings button's popup on the main view: its items under the button,
// what each opens, the help page of the language or the box that says it is
// missing, and the language item twice.
#include "e2e/gui/ViewHarness.h"

#include "app/ShellState.h"
#include "shell/CVersionDlg.h"
#include "shell/InitDlg.h"
#include "shell/InputDialogSeam.h"
#include "shell/MessageBox.h"
#include "shell/UpgradeDlg.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <typeinfo>

namespace {

class QRV410ViewSettingsMenuTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_h.Open());
        Pump();
        View().m_netLink.StopPingThread(1); // no link is wanted here
    }
    void TearDown() override
    {
        CInputDialogSeam::SetAdvanced(nullptr);
        UiTest::TearDown();
    }

    CQRV410View& View() { return m_h.View(); }

    // Clicks the settings button and answers its popup with `item`; the popup
    // and where it was shown are kept.
    void Choose(UINT item)
    {
        CMenu::SetTrackResponder([&](const CMenu& menu, CPoint at) {
            m_items.clear();
            for (int i = 0; i < menu.GetMenuItemCount(); ++i)
                if (menu.IsSelectable(menu.GetMenuItemID(i)))
                    m_items.push_back(menu.GetMenuItemID(i));
            m_shownAt = at;
            return item;
        });
        user::Click(*View().GetDlgItem(CQRV410View::IDC_SETTINGS_MENU), {4, 4});
        Pump();
        CMenu::SetTrackResponder(nullptr);
    }

    CViewHarness m_h{{.usbPlugged = false, .startTcp = false}};
    std::vector<UINT> m_items;
    CPoint m_shownAt;
};

} // namespace

TEST_F(QRV410ViewSettingsMenuTest, PopupUnderTheButtonAndWhatEachItemOpens)
{
    std::vector<std::string> opened;
    CDialog::SetModalResponder([&](CDialog& dialog) {
        opened.push_back(typeid(dialog).name());
        dialog.EndDialog(IDCANCEL);
    });
    int advancedRuns = 0;
    CInputDialogSeam::SetAdvanced([&](CQRV410View*, CKTV_Data*) { ++advancedRuns; });

    struct Case {
        UINT item;
        const char* dialog; // null: none
    };
    const Case cases[] = {
        {CQRV410View::ID_MENU_FIRMWARE, typeid(CUpgradeDlg).name()},
        {CQRV410View::ID_MENU_ADVANCED, nullptr},
        {CQRV410View::ID_MENU_FACTORY_RESET, typeid(CInitDlg).name()},
        {CQRV410View::ID_MENU_ABOUT, typeid(CCVersionDlg).name()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        opened.clear();
        Choose(c.item);
        EXPECT_EQ(opened, c.dialog ? std::vector<std::string>{c.dialog} : std::vector<std::string>{});
    }
    EXPECT_EQ(advancedRuns, 1);
    EXPECT_EQ(m_items, (std::vector<UINT>{729, 727, 728, 738, 730, 731}));
    CRect button;
    View().GetDlgItem(CQRV410View::IDC_SETTINGS_MENU)->GetWindowRect(&button);
    EXPECT_EQ(m_shownAt, CPoint(button.left, button.bottom + 2));
}

TEST_F(QRV410ViewSettingsMenuTest, HelpOpensThePageOfTheLanguageOrSaysItIsMissing)
{
    const std::filesystem::path page = std::filesystem::temp_directory_path() / "qrv-help-test.html";
    std::ofstream(page) << "<html></html>";
    std::vector<std::string> viewed;
    bool viewerTakes = true;
    SetHelpViewerResponder([&](const std::string& path) {
        viewed.push_back(path);
        return viewerTakes;
    });
    std::vector<std::pair<std::string, std::string>> boxes; // caption, text
    CDialog::SetModalResponder([&](CDialog& dialog) {
        if (auto* box = dynamic_cast<CMessageBox*>(&dialog)) {
            boxes.emplace_back(box->GetWindowText(), box->GetDlgItem(1001)->GetWindowText());
            EXPECT_FALSE(box->GetDlgItem(IDOK)->IsWindowVisible());
            EXPECT_EQ(box->GetDlgItem(IDCANCEL)->GetWindowText(), g_languageRussian == 1 ? "Отмена" : "Quit");
        }
        dialog.EndDialog(IDCANCEL);
    });

    struct Case {
        const char* name;
        int russian;
        bool present;
        bool viewerTakes;
        std::vector<std::pair<std::string, std::string>> boxes;
    };
    const Case cases[] = {
        {"English page", 0, true, true, {}},
        {"Russian page", 1, true, true, {}},
        {"English page missing", 0, false, true, {{"Help", "Not find help file!"}}},
        {"Russian page missing", 1, false, true, {{"Справк. ", "Нет справк. "}}},
        {"no viewer", 0, true, false, {{"Help", "Not find help file!"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_languageRussian = c.russian;
        const std::string path = c.present ? page.string() : (page.string() + ".missing");
        (c.russian ? g_helpFileZh : g_helpFileEn) = path;
        (c.russian ? g_helpFileEn : g_helpFileZh) = "/nonexistent/other-language.html";
        viewerTakes = c.viewerTakes;
        viewed.clear();
        boxes.clear();
        Choose(CQRV410View::ID_MENU_HELP);
        EXPECT_EQ(viewed, c.present ? std::vector<std::string>{path} : std::vector<std::string>{});
        EXPECT_EQ(boxes, c.boxes);
    }
    std::filesystem::remove(page);
}

TEST_F(QRV410ViewSettingsMenuTest, LanguageItemTwiceReturnsToTheFirstLanguage)
{
    const int first = g_languageRussian;
    Choose(CQRV410View::ID_MENU_LANGUAGE);
    EXPECT_NE(g_languageRussian, first);
    EXPECT_EQ(View().m_staticLink.GetWindowText(), first ? "Not connected devices" : "Нет связи с устройство. ");
    Choose(CQRV410View::ID_MENU_LANGUAGE);
    EXPECT_EQ(g_languageRussian, first);
    EXPECT_EQ(g_languageSetting, first ? "Russian" : "English");
}
