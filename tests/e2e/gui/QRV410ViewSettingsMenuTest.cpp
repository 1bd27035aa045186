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
#include "support/StandInOpener.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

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
        // Clears the advanced-dialog seam so a lambda that captured a test's local counter by
        // reference is not left installed after that counter goes out of scope.
        CInputDialogSeam::SetAdvanced(nullptr);
        UiTest::TearDown();
    }

    CQRV410View& View() { return m_h.View(); }

    // Clicks the settings button and answers its popup with `item`; the popup
    // and where it was shown are kept.
    void Choose(UINT item)
    {
        // The responder runs when the popup is tracked. It records every selectable item ID in
        // menu order and the point the popup was shown at, then returns `item` as if the user had
        // picked it. Capturing `item` by reference works because the click and Pump both finish
        // before Choose returns.
        CMenu::SetTrackResponder([&](const CMenu& menu, CPoint at) {
            m_items.clear();
            for (int i = 0; i < menu.GetMenuItemCount(); ++i)
                if (menu.IsSelectable(menu.GetMenuItemID(i)))
                    m_items.push_back(menu.GetMenuItemID(i));
            m_shownAt = at;
            return item;
        });
        // Clicks at (4, 4) inside the button. Pump then delivers the queued messages, so the
        // chosen command and any modal dialog it opens are handled before the responder is
        // cleared.
        user::Click(*View().GetDlgItem(CQRV410View::IDC_SETTINGS_MENU), {4, 4});
        Pump();
        // Removed so that a later popup elsewhere is not answered with this stale item.
        CMenu::SetTrackResponder(nullptr);
    }

    CViewHarness m_h{{.usbPlugged = false, .startTcp = false}};
    // Cleared and refilled on every popup, so after several Choose calls it holds only the last
    // popup's items.
    std::vector<UINT> m_items;
    CPoint m_shownAt;
};

} // namespace

TEST_F(QRV410ViewSettingsMenuTest, PopupUnderTheButtonAndWhatEachItemOpens)
{
    std::vector<std::string> opened;
    // Records every modal dialog by its dynamic type name and cancels it at once, so no dialog
    // blocks the test.
    CDialog::SetModalResponder([&](CDialog& dialog) {
        opened.push_back(typeid(dialog).name());
        dialog.EndDialog(IDCANCEL);
    });
    int advancedRuns = 0;
    // The advanced item goes through the input-dialog seam rather than a modal dialog; that is why
    // its case expects no dialog and is counted here instead.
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
        // Cleared for each case so the comparison sees only the dialogs opened by that one choice;
        // a null `dialog` expects none.
        opened.clear();
        Choose(c.item);
        EXPECT_EQ(opened, c.dialog ? std::vector<std::string>{c.dialog} : std::vector<std::string>{});
    }
    // Only the advanced case reaches the seam, so exactly one run is expected.
    EXPECT_EQ(advancedRuns, 1);
    // Compares the selectable IDs of the last popup shown, in menu order.
    EXPECT_EQ(m_items, (std::vector<UINT>{729, 727, 728, 738, 730, 731}));
    CRect button;
    View().GetDlgItem(CQRV410View::IDC_SETTINGS_MENU)->GetWindowRect(&button);
    // GetWindowRect gives screen coordinates, so the popup is expected at the button's bottom-left
    // corner, two pixels lower.
    EXPECT_EQ(m_shownAt, CPoint(button.left, button.bottom + 2));
}

TEST_F(QRV410ViewSettingsMenuTest, HelpOpensThePageOfTheLanguageOrSaysItIsMissing)
{
    const std::string dir = MakePrivateTestDir("help");
    const std::string page = dir + "/help.html";
    const std::string otherPage = dir + "/other-language.html"; // never the one opened
    // Both pages exist on disk, so the missing cases differ only by the ".missing" path suffix.
    for (const std::string& file : {page, otherPage})
        std::ofstream(file) << "<html></html>";
    std::vector<std::pair<std::string, std::string>> boxes; // caption, text
    CDialog::SetModalResponder([&](CDialog& dialog) {
        // Only message boxes are inspected: the caption, the text of control 1001, a hidden OK
        // button and a Cancel text in the current language. Every dialog is ended with IDCANCEL.
        if (auto* box = dynamic_cast<CMessageBox*>(&dialog)) {
            boxes.emplace_back(box->GetWindowText(), box->GetDlgItem(1001)->GetWindowText());
            EXPECT_FALSE(box->GetDlgItem(IDOK)->IsWindowVisible());
            EXPECT_EQ(box->GetDlgItem(IDCANCEL)->GetWindowText(), g_languageRussian == 1 ? "Отмена" : "Quit");
        }
        dialog.EndDialog(IDCANCEL);
    });

    using Boxes = std::vector<std::pair<std::string, std::string>>;
    const Boxes english{{"Help", "Not find help file!"}};
    const Boxes russian{{"Справк. ", "Нет справк. "}};
    struct Case {
        const char* name;
        int russian;
        bool present;
        const char* opener; // the stand-in opener's last line
        Boxes boxes;
    };
    // An opener ending in "exit 3" makes an existing page still produce the missing-page box; a
    // missing page shows the box without running the opener.
    const Case cases[] = {
        {"English page", 0, true, "exit 0", {}},
        {"Russian page", 1, true, "exit 0", {}},
        {"English page, no viewer", 0, true, "exit 3", english},
        {"Russian page, no viewer", 1, true, "exit 3", russian},
        {"English page missing", 0, false, "exit 0", english},
        {"Russian page missing", 1, false, "exit 0", russian},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new opener for each case, so Arguments() holds only this case's call.
        CStandInOpener opener(c.opener);
        g_languageRussian = c.russian;
        // The current language picks which help global gets `path`; the other gets `otherPage`, so
        // opening the wrong language's page would fail the argument check.
        const std::string path = c.present ? page : page + ".missing";
        (c.russian ? g_helpFileZh : g_helpFileEn) = path;
        (c.russian ? g_helpFileEn : g_helpFileZh) = otherPage;
        boxes.clear();
        Choose(CQRV410View::ID_MENU_HELP);
        // Waits for the opener runs to end before reading their arguments.
        ASSERT_TRUE(OpenerRunsEnded());
        // An existing page is passed as the single argument; a missing page must not start the
        // opener at all.
        EXPECT_EQ(opener.Arguments(), c.present ? std::vector<std::string>{path} : std::vector<std::string>{});
        EXPECT_EQ(boxes, c.boxes);
    }
}

TEST_F(QRV410ViewSettingsMenuTest, LanguageItemTwiceReturnsToTheFirstLanguage)
{
    // The starting language is whatever earlier tests left; the test only checks that two switches
    // come back to it.
    const int first = g_languageRussian;
    Choose(CQRV410View::ID_MENU_LANGUAGE);
    EXPECT_NE(g_languageRussian, first);
    // After one switch the link label is in the new language: with Russian first (nonzero), the
    // English text is expected.
    EXPECT_EQ(View().m_staticLink.GetWindowText(), first ? "Not connected devices" : "Нет связи с устройство. ");
    Choose(CQRV410View::ID_MENU_LANGUAGE);
    EXPECT_EQ(g_languageRussian, first);
    // The stored setting names the language now in use again, e.g. first = 1 gives "Russian".
    EXPECT_EQ(g_languageSetting, first ? "Russian" : "English");
}
