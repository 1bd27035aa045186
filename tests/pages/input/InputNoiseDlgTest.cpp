// The advanced settings dialog: the noise-gate level shown from byte 3 of
// the master settings, and committed into bytes 3 and 7 with a send request.
#include "InputPagesFixture.h"

#include "pages/input/InputNoiseDlg.h"
#include "platform/ui/MessageBoxRoute.h"

namespace {

// The view counts as connected so commits can request a send, and each message box's text is
// recorded.
class InputNoiseDlgTest : public InputPagesTest {
protected:
    void SetUp() override
    {
        InputPagesTest::SetUp();
        g_sendMasterPending = 0;
        m_view.m_bConnected = 1;
        SetMessageBoxResponder([this](const MessageBoxRequest& r) {
            m_boxes.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        if (m_dlg && m_dlg->IsWindow())
            m_dlg->DestroyWindow();
        m_dlg.reset();
        // Both noise bytes are global, so they are cleared for later tests.
        g_masterSettings[MASTER_ADVANCED] = g_masterSettings[MASTER_ADVANCED_AGREED] = 0;
        g_sendMasterPending = 0;
        m_view.m_bConnected = 0;
        InputPagesTest::TearDown();
    }

    // Writes the stored and agreed bytes before creating the dialog, because opening reads them.
    CInputNoiseDlg& Open(int stored, int agreed)
    {
        g_masterSettings[MASTER_ADVANCED] = static_cast<BYTE>(stored);
        g_masterSettings[MASTER_ADVANCED_AGREED] = static_cast<BYTE>(agreed);
        m_dlg = std::make_unique<CInputNoiseDlg>();
        m_dlg->m_pView = &m_view;
        EXPECT_TRUE(m_dlg->Create(CInputNoiseDlg::IDD, nullptr));
        m_dlg->ShowWindow(SW_SHOW);
        Activate(*m_dlg);
        return *m_dlg;
    }
    CInputNoiseDlg& Open(int stored) { return Open(stored, stored); }

    // Return commits by default; a test may end with another key instead.
    void Type(const QString& text, Qt::Key end = Qt::Key_Return)
    {
        CNumEdit& field = m_dlg->Field();
        StartTyping();
        user::Type(field, text);
        user::Key(field, end);
        Pump();
    }

    // The field opens focused; a click from elsewhere selects its text.
    void StartTyping()
    {
        m_dlg->SetFocus();
        user::Click(m_dlg->Field(), {4, 4});
    }

    int Byte(int i) const { return g_masterSettings[static_cast<std::size_t>(i)]; }

    std::unique_ptr<CInputNoiseDlg> m_dlg;
    std::vector<std::string> m_boxes;
};

} // namespace

TEST_F(InputNoiseDlgTest, OpeningShowsTheStoredLevelInBothLanguages)
{
    struct Case {
        int stored;
        const char* english;
        const char* russian;
    };
    // A stored n shows n - 120 dBu: 1 shows -119, 55 shows -65, 80 shows -40. 0 shows the
    // language's off text.
    const Case cases[] = {{0, "OFF", "Выкл"}, {1, "-119dBu", "-119dBu"}, {55, "-65dBu", "-65dBu"}, {80, "-40dBu", "-40dBu"}};
    for (const Case& c : cases)
        for (int russian : {0, 1}) {
            g_languageRussian = russian;
            CInputNoiseDlg& dlg = Open(c.stored);
            EXPECT_EQ(dlg.Field().GetWindowText(), russian ? c.russian : c.english) << c.stored;
            EXPECT_EQ(dlg.GetWindowText(), russian ? "продвинутый" : "Advanced settings");
            EXPECT_EQ(Byte(MASTER_ADVANCED), c.stored);
            dlg.DestroyWindow();
        }
    EXPECT_TRUE(m_boxes.empty());
    // Opening alone stores nothing new and requests nothing.
    EXPECT_EQ(g_sendMasterPending, 0);
}

TEST_F(InputNoiseDlgTest, TypedLevelIsStoredInBothBytesAndRequested)
{
    struct Case {
        const char* typed;
        int stored;
    };
    // "-50" gives -50 + 120 = 70, and "-65.9" gives 54.1, stored as 54. "-30" is above the top and
    // is held at 80, while "-200" is held at 0. The off text of either language also gives 0.
    const Case cases[] = {{"-50", 70}, {"-65.9", 54}, {"-30", 80}, {"-200", 0}, {"OFF", 0}, {"Выкл", 0}};
    for (const Case& c : cases) {
        Open(33);
        g_sendMasterPending = 0;
        Type(QString::fromUtf8(c.typed));
        EXPECT_EQ(Byte(MASTER_ADVANCED), c.stored) << c.typed;
        EXPECT_EQ(Byte(MASTER_ADVANCED_AGREED), c.stored) << c.typed;
        // Each value differs from the 33 it opened with, so every commit requests a send.
        EXPECT_EQ(g_sendMasterPending, 1) << c.typed;
        EXPECT_TRUE(m_dlg->IsWindowVisible()) << c.typed;
        m_dlg->DestroyWindow();
    }
}

TEST_F(InputNoiseDlgTest, CommitRequestsOnlyWhatChanged)
{
    Open(70);
    // Typing the stored level's text and ending with Escape requests nothing and leaves the dialog
    // open.
    Type("-50", Qt::Key_Escape); // the stored level
    EXPECT_EQ(g_sendMasterPending, 0);
    EXPECT_TRUE(m_dlg->IsWindowVisible());
    m_dlg->DestroyWindow();

    // The agreed byte differs from the stored 70, so a click on the field alone copies 70 into it
    // and requests a send.
    Open(70, 0); // a stale copy is mended by the next commit
    user::Click(m_dlg->Field(), {4, 4});
    Pump();
    EXPECT_EQ(Byte(MASTER_ADVANCED_AGREED), 70);
    EXPECT_EQ(g_sendMasterPending, 1);
    m_dlg->DestroyWindow();

    // When disconnected, "-100" is stored as 20 but no send is requested.
    m_view.m_bConnected = 0; // stored, not requested
    g_sendMasterPending = 0;
    Open(10);
    Type("-100");
    EXPECT_EQ(Byte(MASTER_ADVANCED), 20);
    EXPECT_EQ(g_sendMasterPending, 0);
}

TEST_F(InputNoiseDlgTest, ClickWithTypedTextStoresItAndKeepsTheText)
{
    CInputNoiseDlg& dlg = Open(0);
    StartTyping();
    user::Type(dlg.Field(), "-50");
    // A click with typed text commits it (-50 gives 70), yet the field keeps the typed "-50"
    // rather than the formatted text.
    user::Click(dlg.Field(), {6, 4});
    Pump();
    EXPECT_EQ(Byte(MASTER_ADVANCED), 70);
    EXPECT_EQ(Byte(MASTER_ADVANCED_AGREED), 70);
    EXPECT_EQ(dlg.Field().GetWindowText(), "-50");
}

TEST_F(InputNoiseDlgTest, ClosingCommitsTypedText)
{
    CInputNoiseDlg& dlg = Open(0);
    StartTyping();
    user::Type(dlg.Field(), "-60");
    // WM_CLOSE hides the dialog and commits the typed "-60", giving 60.
    dlg.SendMessage(WM_CLOSE);
    Pump();
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(Byte(MASTER_ADVANCED), 60);
}

TEST_F(InputNoiseDlgTest, StoredLevelAboveTheRangeWarnsOnceAndShowsTheTop)
{
    // A stored 100 raises one box and shows the top, -40dBu, while the byte keeps 100. The next
    // commit clamps both bytes to 80 without a second box.
    CInputNoiseDlg& dlg = Open(100);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Set Pos Error!"});
    EXPECT_EQ(dlg.Field().GetWindowText(), "-40dBu");
    EXPECT_EQ(Byte(MASTER_ADVANCED), 100);
    user::Click(dlg.Field(), {4, 4});
    Pump();
    EXPECT_EQ(Byte(MASTER_ADVANCED), 80);
    EXPECT_EQ(Byte(MASTER_ADVANCED_AGREED), 80);
    EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(InputNoiseDlgTest, WithoutAViewTheLevelIsOnlyStored)
{
    Open(0);
    // With no view the typed level is stored but no send is requested.
    m_dlg->m_pView = nullptr;
    Type("-50");
    EXPECT_EQ(Byte(MASTER_ADVANCED), 70);
    EXPECT_EQ(g_sendMasterPending, 0);
}

TEST_F(InputNoiseDlgTest, ArrowKeysStepTheLevelWithinTheRange)
{
    CInputNoiseDlg& dlg = Open(79);
    // Up from 79 reaches the top, 80, and requests a send. Up again at 80 changes nothing. Down
    // gives 79 in both bytes, shown as -41dBu.
    user::Key(dlg.Field(), Qt::Key_Up);
    Pump();
    EXPECT_EQ(Byte(MASTER_ADVANCED), 80);
    EXPECT_EQ(g_sendMasterPending, 1);
    g_sendMasterPending = 0;
    user::Key(dlg.Field(), Qt::Key_Up);
    Pump();
    EXPECT_EQ(Byte(MASTER_ADVANCED), 80);
    EXPECT_EQ(g_sendMasterPending, 0);
    user::Key(dlg.Field(), Qt::Key_Down);
    Pump();
    EXPECT_EQ(Byte(MASTER_ADVANCED), 79);
    EXPECT_EQ(Byte(MASTER_ADVANCED_AGREED), 79);
    EXPECT_EQ(dlg.Field().GetWindowText(), "-41dBu");
}
