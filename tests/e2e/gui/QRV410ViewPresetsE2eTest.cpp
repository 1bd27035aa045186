// The presets button of the running program against the simulated amplifier:
// its popup follows the link, the machine-preset dialog loads, saves and
// deletes device presets, and "Save All Presets" reads them into a file.
#include "e2e/gui/SyncE2eSupport.h"

#include "model/ImageBytes.h"
#include "model/PresetFile.h"
#include "shell/ProgramDlg.h"
#include "shell/SaveDlg.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include <array>
#include <filesystem>
#include <map>
#include <utility>

namespace {

// The seven popup command ids whose states each popup records; the first test shows which of them
// need the link (all but 723 and 725).
constexpr std::array<UINT, 7> kItems = {720, 721, 722, 723, 724, 725, 726};

// The popup as it was shown: the state of each item and where it opened.
struct ShownPopup {
    // Each item's state as GetMenuState gave it; the tests check only its MF_DISABLED and
    // MF_GRAYED bits.
    std::map<UINT, UINT> states;
    CPoint at;
    // How many times the popup was tracked; 0 means the click did not open it.
    int count = 0;
};

// Each test starts with the program synchronised and idle against one simulated amplifier, with
// the amplifier's request log cleared, so request counts cover only what the test sets off.
class QRV410ViewPresetsE2eTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Bounds each modal loop the program runs; TearDown sets it back to 0.
        ModalWatchdog().SetLimit(kSyncLimitMs);
        Start();
        m_amp.ClearRequests();
    }

    // The program started in front of the amplifier, synchronised and idle.
    void Start()
    {
        // The harness is held by pointer so Restart can destroy the view and build a new one while
        // m_amp, passed in by address, keeps its presets and state.
        m_harness = std::make_unique<CViewHarness>(ViewHarnessOptions{.usbPlugged = true, .startTcp = false}, &m_amp);
        // Every message box is recorded and answered with m_answer as it stands when the box
        // appears, so a test can set IDYES before deleting.
        SetMessageBoxResponder([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request.text);
            return m_answer;
        });
        ASSERT_TRUE(m_harness->Open());
        // Idle after synchronised: the start-up reads must be over before the request log is
        // cleared in SetUp.
        ASSERT_TRUE(WaitSynchronised(m_amp));
        ASSERT_TRUE(WaitIdle(m_amp));
    }

    // The program stopped and started again; the amplifier keeps running.
    void Restart()
    {
        // The old view is destroyed before Start makes the next one against the same amplifier.
        m_harness.reset();
        Start();
    }

    void TearDown() override
    {
        // These responders are static hooks; left set, they would answer dialogs in later tests.
        CMenu::SetTrackResponder(nullptr);
        CDialog::SetModalResponder(nullptr);
        CFileDialog::SetResponder(nullptr);
        ModalWatchdog().SetLimit(0);
    }

    CQRV410View& View() { return m_harness->View(); }

    // Clicks the presets button; the popup records itself and answers `choice`.
    ShownPopup ChooseFromPopup(UINT choice)
    {
        ShownPopup shown;
        // Called when the popup is tracked. The returned id is taken as the chosen command, and 0
        // chooses nothing.
        CMenu::SetTrackResponder([&shown, choice](const CMenu& menu, CPoint at) {
            for (UINT id : kItems)
                shown.states[id] = menu.GetMenuState(id, MF_BYCOMMAND);
            shown.at = at;
            ++shown.count;
            return choice;
        });
        user::Click(View().m_btnPresetMenu, {5, 5});
        // Runs the queued events so the chosen command has been handled before the popup's record
        // is returned.
        Pump();
        return shown;
    }

    // The machine-preset dialog opened by `item`: `act` runs in it, then Quit.
    void RunPresetDialog(UINT item, const std::function<void(CProgramDlg&)>& act)
    {
        bool ran = false;
        // Answers two dialogs: the machine-preset dialog, and the name dialog that saving opens,
        // which gets m_typedName.
        CDialog::SetModalResponder([&](CDialog& dialog) {
            if (auto* presets = dynamic_cast<CProgramDlg*>(&dialog)) {
                ran = true;
                // The first tab stop has the focus, though the grid took it while it was sized.
                EXPECT_EQ(CWnd::GetFocus(), &presets->m_btnAction);
                EXPECT_EQ(g_pPresetDlg, presets);
                act(*presets);
                // Cancel closes the preset dialog after the action; RunPresetDialog then expects
                // g_pPresetDlg to be cleared.
                presets->m_btnCancel.NotifyParent(BN_CLICKED);
            } else if (auto* name = dynamic_cast<CSaveDlg*>(&dialog)) {
                EXPECT_EQ(CWnd::GetFocus(), &name->m_editName);
                // Cleared first so the typed text replaces the name the dialog starts with.
                name->m_editName.SetWindowText("");
                user::Type(name->m_editName, QString::fromStdString(m_typedName));
                name->m_btnOK.NotifyParent(BN_CLICKED);
            }
        });
        ChooseFromPopup(item);
        EXPECT_TRUE(ran);
        EXPECT_EQ(g_pPresetDlg, nullptr);
    }

    // The mode's action on a row; a transfer it starts covers the dialog until it ends.
    static void ActOnRow(CProgramDlg& dialog, int row, bool transfers)
    {
        // Column 1 holds the preset names (GetItemText(row, 1)); the action button acts on the row
        // with the focus cell.
        dialog.m_grid.SetFocusCell(row, 1);
        dialog.m_btnAction.NotifyParent(BN_CLICKED);
        if (!transfers)
            return;
        // A transfer disables the dialog until WaitTransferEnd sees it end; a mode without a
        // transfer leaves it enabled.
        EXPECT_FALSE(dialog.IsWindowEnabled());
        EXPECT_TRUE(WaitTransferEnd());
        EXPECT_TRUE(dialog.IsWindowEnabled());
    }

    CAmpSimulator m_amp;
    std::unique_ptr<CViewHarness> m_harness;
    std::vector<std::string> m_boxes;
    int m_answer = IDOK;
    std::string m_typedName;
};

} // namespace

TEST_F(QRV410ViewPresetsE2eTest, PopupItemsNeedingTheLinkAreDisabledButNotGreyedWithoutIt)
{
    // Choice 0 closes the popup without a command, so only its item states and position are
    // checked.
    ShownPopup shown = ChooseFromPopup(0);
    ASSERT_EQ(shown.count, 1);
    CRect button;
    View().m_btnPresetMenu.GetWindowRect(&button);
    // The popup opens at the button's bottom-left corner, 2 pixels down.
    EXPECT_EQ(shown.at, CPoint(button.left, button.bottom + 2));
    for (UINT id : kItems)
        EXPECT_EQ(shown.states[id] & (MF_DISABLED | MF_GRAYED), 0u) << id;

    View().CloseLink();
    ASSERT_TRUE(WaitUntil([&] { return View().m_bConnected == 0; }));
    bool opened = false;
    CDialog::SetModalResponder([&](CDialog& dialog) {
        opened = true;
        dialog.EndDialog(IDCANCEL);
    });
    // Item 720 needs the link. Chosen while disabled, it must open no dialog, which the responder
    // above would record.
    shown = ChooseFromPopup(720); // a disabled item chosen does nothing
    for (UINT id : kItems) {
        const bool needsLink = id != 723 && id != 725;
        EXPECT_EQ(shown.states[id] & MF_DISABLED, needsLink ? MF_DISABLED : 0u) << id;
        // Disabled but never greyed, so the items needing the link look the same with or without
        // it.
        EXPECT_EQ(shown.states[id] & MF_GRAYED, 0u) << id;
    }
    Pump();
    EXPECT_FALSE(opened);

    // The link back: the items are usable again.
    ASSERT_TRUE(View().ConnectUsb());
    // ConnectUsb only reopens the link; OpenDeviceSession starts the session that WaitSynchronised
    // waits for.
    View().OpenDeviceSession();
    ASSERT_TRUE(WaitSynchronised(m_amp));
    shown = ChooseFromPopup(0);
    for (UINT id : kItems)
        EXPECT_EQ(shown.states[id] & MF_DISABLED, 0u) << id;
}

TEST_F(QRV410ViewPresetsE2eTest, LoadingADevicePresetReadsItIntoTheCurrentSetting)
{
    // Slot 2 gets a delay value the other presets do not have, so matching blocks afterwards show
    // that the read came from slot 2.
    m_amp.WithModel([](CAmpModel& m) { m.Image(2)[OUT_OFFSET + OutBlock::kDelay] = 55; });
    RunPresetDialog(CQRV410View::ID_MENU_LOAD_MACHINE, [](CProgramDlg& dialog) {
        EXPECT_EQ(dialog.m_mode, CProgramDlg::MODE_LOAD);
        EXPECT_EQ(dialog.m_grid.GetItemText(2, 1), "Pop");
        ActOnRow(dialog, 2, true);
    });
    ASSERT_TRUE(WaitIdle(m_amp));
    const CImage current = CurrentImage();
    // Image 0 of the amplifier is its current setting: loading copies slot 2's blocks and its name
    // there.
    m_amp.WithModel([&](CAmpModel& m) {
        EXPECT_TRUE(SamePresetBlocks(m.Image(2), current));
        EXPECT_EQ(NameOf(m.Image(0)), "Pop");
    });
    EXPECT_EQ(g_curPresetNo, 2);
    EXPECT_EQ(g_online, 1);
    EXPECT_EQ(View().m_btnPresetName.GetWindowText(), "Preset:Pop");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(QRV410ViewPresetsE2eTest, SavingIntoSlot3StoresTheNameNumberAndBlocks)
{
    // An edit sent before saving: the setting is "Custom" until it gets its name.
    View().m_pModel->GetOutData(5)->SetLevel(432);
    ASSERT_TRUE(WaitIdle(m_amp));
    m_typedName = "Mine";
    RunPresetDialog(CQRV410View::ID_MENU_SAVE_MACHINE, [](CProgramDlg& dialog) {
        // Saving row 3 opens the name dialog first, which types "Mine"; the row shows it once the
        // transfer ends.
        ActOnRow(dialog, 3, true);
        EXPECT_EQ(dialog.m_grid.GetItemText(3, 1), "Mine");
    });
    ASSERT_TRUE(WaitIdle(m_amp));
    const CImage current = CurrentImage();
    m_amp.WithModel([&](CAmpModel& m) {
        EXPECT_TRUE(SamePresetBlocks(m.Image(3), current));
        EXPECT_EQ(NameOf(m.Image(3)), "Mine");
        EXPECT_EQ(NameOf(m.Image(0)), "Mine");
        EXPECT_EQ(m.PresetNumber(), 3);
    });
    // The program's copy of the slots counts from 0, so slot 3 is element 2.
    EXPECT_EQ(NameOf(g_presetSlots[2]), "Mine");
    EXPECT_EQ(View().m_btnPresetName.GetWindowText(), "Preset:Mine");
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(QRV410ViewPresetsE2eTest, DeletingEmptiesTheNameAndTheSlotInUseMakesTheSettingCustom)
{
    // Each deletion asks for confirmation; IDYES confirms it, and two deletions give two boxes.
    m_answer = IDYES;
    const int inUse = g_curPresetNo;
    ASSERT_GE(inUse, 1);
    // A slot other than the one in use: 4, or 5 when 4 is in use.
    const int other = inUse == 4 ? 5 : 4;
    RunPresetDialog(CQRV410View::ID_MENU_DELETE_MACHINE, [&](CProgramDlg& dialog) {
        // A deletion starts no transfer, so the dialog stays enabled.
        ActOnRow(dialog, other, false);
        ActOnRow(dialog, inUse, false);
        EXPECT_EQ(dialog.m_grid.GetItemText(other, 1), "");
        EXPECT_EQ(dialog.m_grid.GetItemText(inUse, 1), "");
    });
    ASSERT_TRUE(WaitIdle(m_amp));
    m_amp.WithModel([&](CAmpModel& m) {
        EXPECT_EQ(NameOf(m.Image(other)), "");
        EXPECT_EQ(NameOf(m.Image(inUse)), "");
        // Deleting the slot in use leaves the amplifier on preset 0, and the current setting is
        // named "Custom".
        EXPECT_EQ(m.PresetNumber(), 0);
    });
    EXPECT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(g_curPresetNo, 0);
    EXPECT_EQ(NameOf(CurrentImage()), "Custom");
    EXPECT_EQ(View().m_btnPresetName.GetWindowText(), "Custom");
}

TEST_F(QRV410ViewPresetsE2eTest, FileItemsAskForTheirKindOfFile)
{
    const struct {
        UINT item;
        bool open;
        const char* extension;
    } kCases[] = {
        {CQRV410View::ID_MENU_LOAD_FILE, true, "vnqs"},
        {CQRV410View::ID_MENU_SAVE_FILE, false, "vnqs"},
        {CQRV410View::ID_MENU_LOAD_ALL_FILE, true, "vnqa"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.item);
        std::vector<std::pair<bool, std::string>> asked;
        CFileDialog::SetResponder([&](const CFileDialog& dialog) {
            // Records whether it is an open or a save dialog and its default extension; returning
            // no file cancels, so nothing is read or written.
            asked.emplace_back(dialog.IsOpenDialog() != FALSE, dialog.GetDefaultExt());
            return std::optional<std::string>();
        });
        ChooseFromPopup(c.item);
        // Exactly one file dialog per item, of the expected kind.
        EXPECT_EQ(asked, (std::vector<std::pair<bool, std::string>>{{c.open, c.extension}}));
    }
    EXPECT_TRUE(m_boxes.empty());
}

// The file's contents are the read's (QRV410ViewSyncTransfersE2eTest); here
// the item starts it, and the chosen name gets its extension.
TEST_F(QRV410ViewPresetsE2eTest, SaveAllPresetsReadsTheDevicePresetsIntoAFile)
{
    // Chosen without an extension; the program adds ".vnqa".
    const std::string file = MakePrivateTestDir("presets-menu") + "/all";
    CFileDialog::SetResponder([&](const CFileDialog&) { return std::optional<std::string>(file); });
    ChooseFromPopup(CQRV410View::ID_MENU_SAVE_ALL);
    ASSERT_TRUE(WaitTransferEnd());
    const std::string written = file + ".vnqa";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(written); }));
    EXPECT_EQ(std::filesystem::file_size(written), ALL_PRESETS_FILE_SIZE);
    // Each preset slot's OUT_COUNT output blocks are read from the amplifier for the file.
    for (int slot = 1; slot <= PRESET_SLOT_COUNT; ++slot)
        EXPECT_EQ(CountRequests(m_amp, [slot](const SAmpRequest& r) {
                      return r.command == CMD_READ && r.type == TYPE_OUTPUT && r.slot == slot;
                  }),
                  OUT_COUNT)
            << slot;
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(QRV410ViewPresetsE2eTest, ALoadedPresetIsTheSettingTheProgramFindsAfterARestart)
{
    // The loaded preset has to survive the program restarting, with the amplifier untouched.
    RunPresetDialog(CQRV410View::ID_MENU_LOAD_MACHINE, [](CProgramDlg& dialog) { ActOnRow(dialog, 2, true); });
    ASSERT_TRUE(WaitIdle(m_amp));
    Restart();
    // WithModel returns what the lambda returns, here a copy of slot 2's image.
    const CImage slot2 = m_amp.WithModel([](CAmpModel& m) { return m.Image(2); });
    EXPECT_TRUE(SamePresetBlocks(CurrentImage(), slot2));
    // The model's output 0 level must equal the 16-bit value in slot 2's output block, not just
    // the raw bytes.
    EXPECT_EQ(View().m_pModel->GetOutData(0)->GetLevel(), GetInt16(slot2.data() + OUT_OFFSET + OutBlock::kLevel));
    EXPECT_EQ(g_curPresetNo, 2);
    EXPECT_EQ(View().m_btnPresetName.GetWindowText(), "Preset:Pop");
    EXPECT_TRUE(m_boxes.empty());
}

// The slot just saved is deleted, with or without another preset loaded in
// between; a new connection then finds the name the amplifier holds.
TEST_F(QRV410ViewPresetsE2eTest, DeletingASavedPresetLeavesANameAfterReconnecting)
{
    const struct {
        bool loadSlot2;
        const char* shown;
        int presetNo;
    } kCases[] = {{true, "Preset:Pop", 2}, {false, "Custom", 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.shown);
        // Confirms the deletion's box.
        m_answer = IDYES;
        m_typedName = "Mine";
        RunPresetDialog(CQRV410View::ID_MENU_SAVE_MACHINE, [](CProgramDlg& dialog) { ActOnRow(dialog, 3, true); });
        if (c.loadSlot2)
            RunPresetDialog(CQRV410View::ID_MENU_LOAD_MACHINE, [](CProgramDlg& dialog) { ActOnRow(dialog, 2, true); });
        RunPresetDialog(CQRV410View::ID_MENU_DELETE_MACHINE, [](CProgramDlg& dialog) { ActOnRow(dialog, 3, false); });
        ASSERT_TRUE(WaitIdle(m_amp));

        View().CloseLink();
        ASSERT_TRUE(WaitUntil([&] { return View().m_bConnected == 0; }));
        // Cleared so the count below covers only the new session.
        m_amp.ClearRequests();
        ASSERT_TRUE(View().ConnectUsb());
        View().OpenDeviceSession();
        ASSERT_TRUE(WaitSynchronised(m_amp));
        ASSERT_TRUE(WaitIdle(m_amp));

        EXPECT_EQ(View().m_btnPresetName.GetWindowText(), c.shown);
        EXPECT_EQ(g_curPresetNo, c.presetNo);
        EXPECT_EQ(CountRequests(m_amp,
                                [](const SAmpRequest& r) {
                                    // A preset-name write whose first payload byte is 0 would
                                    // blank the name the amplifier holds; the new session must
                                    // send none.
                                    return IsRequest(r, CMD_WRITE, TYPE_SYSTEM, SYS_PRESET_NAME, 0) &&
                                           r.payload.at(0) == 0;
                                }),
                  0);
        m_amp.WithModel([&](CAmpModel& m) {
            EXPECT_EQ(m.PresetNumber(), c.presetNo);
            EXPECT_EQ(NameOf(m.Image(0)), c.presetNo == 0 ? "Custom" : "Pop");
        });
        // Factory defaults and a restart give the next case the same starting amplifier and
        // program.
        m_amp.WithModel([](CAmpModel& m) { m.LoadFactoryDefaults(); });
        Restart();
    }
}
