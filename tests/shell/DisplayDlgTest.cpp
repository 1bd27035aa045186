/*
 * Exercises the transfer progress dialog against an owner window and a second popup that stands
 * for the preset dialog. Creating the dialog publishes it and its bar through globals. Start shows
 * it on top and disables the owner or the open preset dialog. While g_transferBusy is set, timer
 * ticks blink the label, and the first tick after the flag clears shows the end text and hides the
 * dialog. Finish hides it at once and enables both windows again. The fixture resets the busy and
 * language globals around each test because the dialog reads them.
 */
#include "support/UiTestHelpers.h"

#include "model/DataDefine.h"
#include "app/AppState.h"
#include "shell/DisplayDlg.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

class DisplayDlgTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        g_transferBusy = 0;
        g_languageRussian = 0;
        ASSERT_TRUE(m_owner.Create(nullptr, CRect(100, 100, 700, 500), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_presetDlg.Create(nullptr, CRect(200, 200, 500, 400), 0, WS_POPUP | WS_VISIBLE));
        // The dialog is created after both windows, with the owner passed in.
        m_dlg = std::make_unique<CDisplayDlg>(&m_owner);
        ASSERT_TRUE(m_dlg->Create());
    }
    void TearDown() override
    {
        m_dlg.reset();
        // A test may have pointed g_pPresetDlg at m_presetDlg; clearing it keeps the next test
        // from seeing a window that is gone.
        g_pPresetDlg = nullptr;
        g_transferBusy = 0;
        g_languageRussian = 0;
        UiTest::TearDown();
    }
    // Tick sends the blink timer's message directly, so tests step the blink without waiting for a
    // real timer.
    void Tick() { m_dlg->SendMessage(WM_TIMER, CDisplayDlg::kBlinkTimer, 0); }
    std::string Label() { return m_dlg->m_label.GetWindowText(); }

    CWnd m_owner;
    CWnd m_presetDlg;
    std::unique_ptr<CDisplayDlg> m_dlg;
};

} // namespace

TEST_F(DisplayDlgTest, StartsHiddenAndPublishesItsBar)
{
    EXPECT_FALSE(m_dlg->IsWindowVisible());
    EXPECT_EQ(g_pProgressDlg, m_dlg.get());
    EXPECT_EQ(g_pTransferProgress, &m_dlg->m_progress);
    EXPECT_EQ(m_dlg->GetWindowText(), "Data transmission");
    // Destroying the dialog clears both published pointers.
    m_dlg.reset();
    EXPECT_EQ(g_pProgressDlg, nullptr);
    EXPECT_EQ(g_pTransferProgress, nullptr);
}

TEST_F(DisplayDlgTest, StartDisablesTheOwnerOrTheOpenPresetDialogAndFinishEnablesIt)
{
    const struct {
        int overDialog;
        bool presetDlgOpen;
        bool ownerEnabled, presetEnabled;
    } cases[] = {
        {0, false, false, true},
        {0, true, false, true},
        {1, false, true, true}, // nothing disabled: the main view stays usable
        {1, true, true, false},
    };
    // With overDialog 0 the owner is disabled whether or not a preset dialog is open; with 1 only
    // an open preset dialog is disabled, and without one nothing is.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Start(" << c.overDialog << ") preset dialog " << c.presetDlgOpen);
        g_pPresetDlg = c.presetDlgOpen ? &m_presetDlg : nullptr;
        g_transferBusy = 1;
        m_dlg->Start(c.overDialog);
        EXPECT_TRUE(m_dlg->IsWindowVisible());
        EXPECT_TRUE(m_dlg->GetWidget()->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(m_owner.IsWindowEnabled() != FALSE, c.ownerEnabled);
        EXPECT_EQ(m_presetDlg.IsWindowEnabled() != FALSE, c.presetEnabled);
        m_dlg->Finish();
        EXPECT_FALSE(m_dlg->IsWindowVisible());
        EXPECT_TRUE(m_owner.IsWindowEnabled());
        EXPECT_TRUE(m_presetDlg.IsWindowEnabled());
    }
    CRect owner, dlg;
    m_owner.GetWindowRect(&owner);
    m_dlg->GetWindowRect(&dlg);
    // Centring is checked by comparing doubled centres within 2 units, which avoids halving.
    EXPECT_LE(std::abs((owner.left + owner.right) - (dlg.left + dlg.right)), 2);
    EXPECT_LE(std::abs((owner.top + owner.bottom) - (dlg.top + dlg.bottom)), 2);
}

TEST_F(DisplayDlgTest, BlinksWhileBusyThenShowsTheEndTextInTheLanguageOfThatMoment)
{
    for (int russian : {0, 1}) {
        // The language at Start is the opposite of the one set before the end, so the two labels
        // show that the end text uses the language in force at that moment.
        g_languageRussian = 1 - russian;
        g_transferBusy = 1;
        m_dlg->Start(0);
        EXPECT_EQ(Label(), russian ? "Data transmission" : "Передача данных");
        std::vector<COLORREF> colours;
        for (int i = 0; i < 4; ++i) {
            Tick();
            colours.push_back(m_dlg->m_label.GetTextColor());
        }
        const COLORREF first = colours[0];
        // Whichever colour the first tick shows, the later ticks alternate between navy and red.
        const COLORREF second = first == CDisplayDlg::kNavy ? CDisplayDlg::kRed : CDisplayDlg::kNavy;
        EXPECT_EQ(colours, (std::vector<COLORREF>{first, second, first, second}));
        EXPECT_TRUE(m_dlg->IsWindowVisible());

        g_languageRussian = russian; // switched while the transfer ran
        g_transferBusy = 0;
        Tick();
        EXPECT_EQ(Label(), russian ? "Конец передачи данных" : "End of data transmission");
        EXPECT_FALSE(m_dlg->IsWindowVisible());
        EXPECT_TRUE(m_owner.IsWindowEnabled());
    }
}

TEST_F(DisplayDlgTest, ADisconnectFinishesAtOnceWithoutTheEndText)
{
    g_transferBusy = 1;
    m_dlg->Start(0);
    Tick();
    g_transferBusy = 0;
    m_dlg->Finish();
    EXPECT_FALSE(m_dlg->IsWindowVisible());
    // Finish leaves the label at its start text and never shows the end text.
    EXPECT_EQ(Label(), "Data transmission");
    EXPECT_TRUE(m_owner.IsWindowEnabled());
}

TEST_F(DisplayDlgTest, NeitherKeysNorClosingEndIt)
{
    g_transferBusy = 1;
    m_dlg->Start(0);
    Activate(*m_dlg);
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return})
        SendKey(*m_dlg, key);
    m_dlg->GetWidget()->close(); // the close box or Alt+F4
    Pump();
    EXPECT_TRUE(m_dlg->IsWindow());
    EXPECT_TRUE(m_dlg->IsWindowVisible());
    // Neither the keys nor the close request end the transfer: the dialog stays shown and the
    // owner stays disabled.
    EXPECT_FALSE(m_owner.IsWindowEnabled());
}

TEST_F(DisplayDlgTest, FinishSkipsAPresetDialogThatIsGone)
{
    auto presetDlg = std::make_unique<CWnd>();
    ASSERT_TRUE(presetDlg->Create(nullptr, CRect(0, 0, 100, 100), 0, WS_POPUP | WS_VISIBLE));
    g_pPresetDlg = presetDlg.get();
    g_transferBusy = 1;
    m_dlg->Start(1);
    // The preset window is destroyed and the global is cleared before Finish, which must then only
    // hide the dialog.
    presetDlg.reset();
    g_pPresetDlg = nullptr;
    m_dlg->Finish();
    EXPECT_FALSE(m_dlg->IsWindowVisible());
}

TEST_F(DisplayDlgTest, ItsOwnTimerBlinksAndEnds)
{
    g_transferBusy = 1;
    m_dlg->Start(0);
    // Here the dialog's own timer drives the blink, so WaitUntil polls first for red and then for
    // the dialog to hide.
    EXPECT_TRUE(WaitUntil([&] { return m_dlg->m_label.GetTextColor() == CDisplayDlg::kRed; }));
    g_transferBusy = 0;
    EXPECT_TRUE(WaitUntil([&] { return !m_dlg->IsWindowVisible(); }));
    EXPECT_EQ(Label(), "End of data transmission");
}
