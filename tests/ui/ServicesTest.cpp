/*
 * Checks the platform services through their test seams. A popup menu, a file dialog and a message
 * box each get their answer from a responder set through a static setter, not from a user, and the
 * clipboard must keep text. Each test sets its responder before the call that needs it. It resets
 * the responder with nullptr at the end, because the responder is static and would still be set
 * for later tests.
 */
#include "support/UiTestHelpers.h"

#include "platform/ui/Clipboard.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBoxRoute.h"

#include <gtest/gtest.h>

#include <thread>

TEST(PopupMenu, SendsTheChosenSelectableItemToItsOwner)
{
    CRecordingWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, CRect(0, 0, 10, 10), 0, WS_POPUP));
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 720, "Load Machine Preset(&E)");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 723, "Load PC Presets File(&O)");
    // Position 0 is item 720. Disabling it by position keeps it in the menu, so the responder
    // below still counts three items, the separator included.
    menu.EnableMenuItem(0, MF_BYPOSITION | MF_DISABLED); // disabled without being greyed
    UINT choice = 0;
    CPoint shownAt;
    CMenu::SetTrackResponder([&](const CMenu& m, CPoint at) {
        shownAt = at;
        EXPECT_EQ(m.GetMenuItemCount(), 3);
        return choice;
    });
    choice = 723;
    // An enabled choice makes the track return TRUE and post WM_COMMAND to the owner. The
    // TPM_RETURNCMD track below returns the id instead, so after the pump the owner holds exactly
    // one WM_COMMAND, carrying 723.
    EXPECT_TRUE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 30, 40, &owner));
    EXPECT_EQ(shownAt, CPoint(30, 40));
    choice = 720;
    EXPECT_FALSE(menu.TrackPopupMenu(TPM_RIGHTBUTTON, 30, 40, &owner)) << "a disabled item is not chosen";
    choice = 723;
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, &owner), 723);
    CMenu::SetTrackResponder(nullptr);
    Pump();
    ASSERT_EQ(owner.Of(WM_COMMAND).size(), 1u);
    EXPECT_EQ(owner.Of(WM_COMMAND)[0].wParam, 723u);

    // ModifyMenu by command replaces both the id and the text but keeps the position, so position
    // 2 now reports 733.
    menu.ModifyMenu(723, MF_BYCOMMAND, 733, "WIFI");
    EXPECT_EQ(menu.GetMenuString(733, MF_BYCOMMAND), "WIFI");
    EXPECT_EQ(menu.GetMenuItemID(2), 733u);
}

TEST(FileDialog, IsAnsweredByTheResponder)
{
    CFileDialog dialog(FALSE, "vnqs", nullptr, OFN_OVERWRITEPROMPT, ".vnqs|*.vnqs||");
    dialog.SetInitialDir("/tmp");
    CFileDialog::SetResponder([](const CFileDialog& d) -> std::optional<std::string> {
        EXPECT_FALSE(d.IsOpenDialog());
        EXPECT_EQ(d.GetDefaultExt(), "vnqs");
        EXPECT_EQ(d.GetFilter(), ".vnqs|*.vnqs||");
        EXPECT_EQ(d.GetInitialDir(), "/tmp");
        return "/tmp/presets/My preset.vnqs";
    });
    // The path the responder returns is split below into the file name, the extension without its
    // dot, and the folder without a trailing separator.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), "/tmp/presets/My preset.vnqs");
    EXPECT_EQ(dialog.GetFileName(), "My preset.vnqs");
    EXPECT_EQ(dialog.GetFileExt(), "vnqs");
    EXPECT_EQ(dialog.GetFolderPath(), "/tmp/presets");
    CFileDialog::SetResponder([](const CFileDialog&) { return std::nullopt; });
    // A responder that returns no path makes DoModal report IDCANCEL.
    EXPECT_EQ(CFileDialog(TRUE).DoModal(), IDCANCEL);
    CFileDialog::SetResponder(nullptr);
}

TEST(Clipboard, HoldsText)
{
    // Tabs, a newline and non-ASCII text must come back unchanged.
    SetClipboardText("No.\tName\n1\tПресет");
    EXPECT_EQ(GetClipboardText(), "No.\tName\n1\tПресет");
}

TEST(MessageBoxRouting, TheResponderAnswersAndWorkersAreNotBlocked)
{
    std::vector<MessageBoxRequest> shown;
    SetMessageBoxResponder([&](const MessageBoxRequest& r) {
        shown.push_back(r);
        return IDYES;
    });
    EXPECT_EQ(AfxMessageBox("Question?", MB_YESNO, static_cast<UINT>(-2)), IDYES);
    int fromWorker = -1;
    // From a worker thread, AppMessageBox returns 0 at once instead of waiting for an answer. The
    // request reaches the responder later, so the wait below pumps until both requests are
    // recorded.
    std::thread worker([&] { fromWorker = AppMessageBox(nullptr, "The firmware update failed!", "x", MB_OK, 0, 2001); });
    worker.join();
    EXPECT_EQ(fromWorker, 0);
    ASSERT_TRUE(WaitUntil([&] { return shown.size() == 2; }));
    // The third argument of AfxMessageBox and the last argument of AppMessageBox both arrive as
    // the request's kind.
    EXPECT_EQ(shown[0].kind, static_cast<UINT>(-2));
    EXPECT_EQ(shown[1].text, "The firmware update failed!");
    EXPECT_EQ(shown[1].kind, 2001u);
    SetMessageBoxResponder(nullptr);
}
