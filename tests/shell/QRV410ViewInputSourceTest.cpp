// The input-source selector's choice as the view handles it: the source
// written to the amplifier after the automatic selection is switched off, no
// write for the source in use, and the device's next status report leaving
// the choice alone.
#include "shell/ViewQueueFixture.h"

#include "app/WindowMessages.h"

#include <gtest/gtest.h>

namespace {

class QRV410ViewInputSourceTest : public ViewQueueTest {
protected:
    void Select(int entry) { m_view.SendMessage(WM_DROPLIST_SELECT, CQRV410View::IDC_INPUT_SOURCE, entry); }
};

} // namespace

TEST_F(QRV410ViewInputSourceTest, ChoiceWritesTheSourceAfterSwitchingAutomaticSelectionOff)
{
    struct Case {
        const char* name;
        int autoSource;
        std::vector<int> writes; // system indexes, in order
    };
    const Case cases[] = {
        {"automatic selection on", 1, {SYS_ADVANCED, SYS_SETTINGS}},
        {"automatic selection off", 0, {SYS_SETTINGS}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_inputSettings[0] = 1; // Hi.Level
        g_masterSettings[MASTER_AUTO_SOURCE] = static_cast<BYTE>(c.autoSource);
        Select(1); // "AUX"
        const std::vector<QueuedPacket> queued = Queued();
        std::vector<int> writes;
        for (const QueuedPacket& p : queued) {
            EXPECT_EQ(p.command, CMD_WRITE);
            writes.push_back(p.index);
        }
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(g_inputSettings[0], 3);
        EXPECT_EQ(g_masterSettings[MASTER_AUTO_SOURCE], 0);
        ASSERT_FALSE(queued.empty());
        EXPECT_EQ(queued.back().payload.at(0), 3);
    }
}

TEST_F(QRV410ViewInputSourceTest, CurrentSourceSendsNothingAndTheNextStatusKeepsTheChoice)
{
    g_inputSettings[0] = 3;
    g_curInput = 3;
    Select(1); // "AUX" again
    EXPECT_TRUE(Queued().empty());

    Select(3); // "Bluetooth"
    Queued();
    // A status report with another source right after the choice leaves it.
    g_deviceStatus[STATUS_INPUT_SOURCE] = 0;
    m_view.SendMessage(WM_DEVICE_STATUS, 0, 15);
    EXPECT_EQ(g_inputSettings[0], 2);
    EXPECT_EQ(m_view.m_bSuppressSourceOnce, 0);
}
