// The name "Custom" that the first edit after a load gives the current preset
// reaches the amplifier in one write: the real output page in front of the
// simulated amplifier, edited by typing.
#include "e2e/gui/PageViewFixture.h"
#include "e2e/gui/SyncE2eSupport.h"

#include "model/KTV_Data.h"
#include "pages/output/OutputDlg.h"
#include "support/UserInput.h"

namespace {

class PresetNameWritesE2eTest : public PageViewTest {
protected:
    void TypeInto(CNumEdit& edit, const QString& text)
    {
        user::Click(edit, {4, 4});
        user::Type(edit, text);
        user::Key(edit, Qt::Key_Tab);
        Pump();
    }
};

bool IsCurrentNameWrite(const SAmpRequest& r)
{
    return IsRequest(r, CMD_WRITE, TYPE_SYSTEM, SYS_PRESET_NAME, 0);
}

} // namespace

TEST_F(PresetNameWritesE2eTest, EditsAfterConnectingWriteTheNameCustomOnce)
{
    CViewHarness harness;
    CAmpSimulator& amp = harness.m_amp;
    ASSERT_TRUE(harness.Open());
    ASSERT_TRUE(WaitSynchronised(amp));
    ASSERT_TRUE(WaitIdle(amp));
    ASSERT_EQ(g_curPresetNo, 1);
    auto* page = dynamic_cast<COutputDlg*>(harness.View().m_pageOutput.get());
    ASSERT_NE(page, nullptr);
    Activate(*page);
    amp.ClearRequests();

    TypeInto(page->m_editGain[5], "6");
    ASSERT_TRUE(WaitUntil([&] { return AmpOutWord(amp, 0, 5 * ITEM_SIZE + 2) == 400 + 260; }));
    ASSERT_TRUE(WaitIdle(amp));
    TypeInto(page->m_editGain[9], "4");
    ASSERT_TRUE(WaitUntil([&] { return AmpOutWord(amp, 0, 9 * ITEM_SIZE + 2) == 400 + 240; }));
    ASSERT_TRUE(WaitIdle(amp));

    EXPECT_EQ(CountRequests(amp, IsCurrentNameWrite), 1);
    amp.WithModel([](CAmpModel& m) { EXPECT_EQ(NameOf(m.Image(0)), "Custom"); });
    EXPECT_EQ(harness.View().m_btnPresetName.GetWindowText(), "Custom");
    EXPECT_EQ(g_curPresetNo, 0);
}
