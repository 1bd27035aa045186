// The view's handlers of the command layer's notices: the version check, the
// system values and a preset image stored, a status reply.
#include "shell/ViewQueueFixture.h"

#include "model/BlockLayouts.h"
#include "model/ChannelSet.h"
#include "model/ImageBytes.h"
#include "model/SpeakerTypes.h"
#include "app/WindowMessages.h"

#include <cstring>

namespace {

// The fixture adds a helper that fills the device version buffer the handlers check.
class QRV410ViewSyncHandlersTest : public ViewQueueTest {
protected:
    // The buffer is zeroed first and at most VERSION_SIZE bytes are copied without a terminator,
    // so the bytes after a short text stay zero.
    void SetDeviceVersion(const char* text)
    {
        g_deviceVersion.fill(0);
        std::memcpy(g_deviceVersion.data(), text, std::min<std::size_t>(std::strlen(text), VERSION_SIZE));
    }
};

} // namespace

TEST_F(QRV410ViewSyncHandlersTest, VersionCheck)
{
    struct Case {
        const char* version;
        bool accepted;
        const char* message; // part of the text shown, null: none
    };
    // By these cases a major version 1 is accepted; 2.01 names the software range, 0.50 or a
    // non-digit names the device range, and a wrong prefix or a text cut short is refused without
    // a message.
    const Case cases[] = {
        {"ZIVO-VE1.00", true, nullptr},
        {"ZIVO-VE1.05", true, nullptr},
        {"ZIVO-VE2.01", false, "only the software at version, ZUZ4_WV2.01 to ZUZ4_WV2.99, can be connected"},
        {"ZIVO-VE0.50", false, "only the device at version, VIZ4_WV1.01 to VIZ4_WV1.99, can be connected"},
        {"ZIVO-VEx.00", false, "VIZ4_WV1.01"},
        {"VARU-EV1.00", false, nullptr},
        {"ZIVO-V", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        m_messages.clear();
        // Each case starts connected and offline so both outcomes show in the flags.
        m_view.m_bConnected = 1;
        g_online = 0;
        SetDeviceVersion(c.version);
        m_view.SendMessage(WM_DEVICE_VERSION, 0, 0);
        const auto q = Queued();
        // Acceptance queues 27 packets, the same count as the startup transfer in
        // QRV410ViewSyncTest, and sets g_online.
        EXPECT_EQ(q.size(), c.accepted ? 27u : 0u);
        EXPECT_EQ(g_online, c.accepted ? 1 : 0);
        EXPECT_EQ(m_view.m_bConnected, c.accepted ? 1 : 0);
        ASSERT_EQ(m_messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_NE(m_messages[0].text.find(c.message), std::string::npos) << m_messages[0].text;
            // The shown text begins with a space.
            EXPECT_EQ(m_messages[0].text[0], ' ');
            EXPECT_EQ(static_cast<int>(m_messages[0].kind), -5);
        }
        if (!c.accepted) {
            // A refused version is overwritten with twelve spaces, and the link flag drops as
            // well.
            EXPECT_EQ(std::string(g_deviceVersion.begin(), g_deviceVersion.end()), std::string(12, ' '));
        }
    }

    // A version notice after the link went queues nothing.
    m_view.m_bConnected = 0;
    SetDeviceVersion("ZIVO-VE1.00");
    m_view.OnDeviceVersion(0, 0);
    EXPECT_TRUE(Queued().empty());
}

TEST_F(QRV410ViewSyncHandlersTest, StatusReplyFollowsTheAmplifiersSourceOnce)
{
    struct Case {
        const char* name;
        int connected, byteCount, input, suppress;
        int expectedSource; // g_inputSettings[0] afterwards
        int expectedSuppress;
        int autoSourceCleared;
    };
    // While connected, a 15-byte reply with input 3 is taken over and clears auto source, unless
    // m_bSuppressSourceOnce is set: then it counts as the echo of the user's choice, the flag is
    // spent and the source stays 1, though auto source is still cleared. A matching input changes
    // nothing, flag included; 14 bytes, input 4 or no link leave all as it was.
    const Case cases[] = {
        {"source changed on the amplifier", 1, 15, 3, 0, 3, 0, 1},
        {"echo of the user's choice", 1, 15, 3, 1, 1, 0, 1},
        {"same source", 1, 15, 1, 1, 1, 1, 0},
        {"short reply", 1, 14, 3, 0, 1, 0, 0},
        {"input out of range", 1, 15, 4, 0, 1, 0, 0},
        {"not connected", 0, 15, 3, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_view.m_bConnected = c.connected;
        m_view.m_bSuppressSourceOnce = c.suppress;
        // Each case starts from source 1 with auto source on.
        g_inputSettings[0] = 1;
        g_curInput = 1;
        g_masterSettings[MASTER_AUTO_SOURCE] = 1;
        g_deviceStatus[STATUS_INPUT_SOURCE] = c.input;
        // lParam carries the reply's byte count.
        m_view.SendMessage(WM_DEVICE_STATUS, 0, c.byteCount);
        EXPECT_EQ(g_inputSettings[0], c.expectedSource);
        EXPECT_EQ(g_curInput, c.expectedSource);
        EXPECT_EQ(m_view.m_bSuppressSourceOnce, c.expectedSuppress);
        EXPECT_EQ(g_masterSettings[MASTER_AUTO_SOURCE], c.autoSourceCleared ? 0 : 1);
    }
}

TEST_F(QRV410ViewSyncHandlersTest, SystemDataClearsDuplicateSpeakerTypesAndWritesThemBack)
{
    // Type 1 repeats at outputs 0 and 2 and type 7 at outputs 1 and 5; zeros repeat too.
    g_savedSpeakerTypes = {1, 7, 1, 22, 0, 7, 0, 0};
    m_model->GetOutData(8)->SetSpeakerType(13);
    m_model->GetOutData(9)->SetSpeakerType(16);
    g_inputSettings[0] = 2;
    g_inputSettings[1] = 1;
    g_masterSettings[MASTER_AUTO_SOURCE] = 1;
    g_speakerTypesPending = 1;
    m_view.SendMessage(WM_SYSTEM_DATA_LOADED, 0, 0);

    // The first output with a nonzero type keeps it and later copies become 0, clearing indexes 2
    // and 5; zeros are left alone.
    const std::array<BYTE, 8> cleaned = {1, 7, 0, 22, 0, 0, 0, 0};
    EXPECT_EQ(g_savedSpeakerTypes, cleaned);
    // Outputs 8 and 9 lie past the eight saved entries and keep the types set on the model.
    const int types[10] = {1, 7, 0, 22, 0, 0, 0, 0, 13, 16};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(g_outSpeakerType[i], types[i]) << i;
        EXPECT_EQ(m_model->GetOutData(i)->GetSpeakerType(), types[i]) << i;
    }
    const auto q = Queued();
    // The cleaned map is written back first, then the current setting's name at slot 0.
    ASSERT_EQ(q.size(), 2u);
    EXPECT_TRUE(IsSystemWrite(q[0], SYS_OUTPUT_MAP));
    EXPECT_EQ(std::vector<BYTE>(q[0].payload.begin(), q[0].payload.begin() + 8),
              std::vector<BYTE>(cleaned.begin(), cleaned.end()));
    EXPECT_TRUE(IsSystemWrite(q[1], SYS_PRESET_NAME, 0));
    EXPECT_EQ(g_masterSettings[MASTER_AUTO_SOURCE], 0);
    // The current input follows g_inputSettings[0] (2) and the input mode follows
    // g_inputSettings[1] (1).
    EXPECT_EQ(g_curInput, 2);
    EXPECT_EQ(g_curInputMode, 1);
    EXPECT_EQ(g_speakerTypesPending, 0);
    // The output page applies the speaker type selection last.
    EXPECT_EQ(m_page->m_calls.back(), "ApplySpeakerTypeSelection");

    // Restoring from a loaded file queues nothing; with keepPending the output
    // page is not asked.
    g_savedSpeakerTypes = {2, 2, 0, 0, 0, 0, 0, 0};
    g_speakerTypesPending = 1;
    m_page->m_calls.clear();
    // The duplicate 2 at index 1 is still cleared to 0, but with keepPending set nothing is queued
    // and the pending flag stays.
    m_view.RestoreSpeakerTypes(1);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(g_outSpeakerType[1], 0);
    EXPECT_EQ(g_speakerTypesPending, 1);
    EXPECT_TRUE(m_page->m_calls.empty());
}

TEST_F(QRV410ViewSyncHandlersTest, PresetImageLoadedRefreshesTheRecordsAndGoesOnline)
{
    for (int connected : {1, 0}) {
        SCOPED_TRACE(connected);
        m_view.m_bConnected = connected;
        // The level differs per pass, 334 then 333, so the model is seen reloading output 6 from
        // the image.
        PutInt16(BlockAt(0, TYPE_OUTPUT, 6) + OutBlock::kLevel, 333 + connected);
        g_online = 0;
        g_transferBusy = 1;
        g_presetModified = 1;
        g_channelSet.m_index = 4;
        g_channelSet.m_values[9] = 7;
        m_page->m_calls.clear();
        m_view.SendMessage(WM_PRESET_IMAGE_LOADED, 0, 0);
        EXPECT_EQ(m_model->GetOutData(6)->GetLevel(), 333 + connected);
        EXPECT_EQ(g_online, connected); // a late notice leaves the program offline
        EXPECT_EQ(g_transferBusy, 0);
        EXPECT_EQ(g_presetModified, 0);
        // The channel set is reset to index -1 with its values zeroed.
        EXPECT_EQ(g_channelSet.m_index, -1);
        EXPECT_EQ(g_channelSet.m_values[9], 0);
        EXPECT_NE(std::find(m_page->m_calls.begin(), m_page->m_calls.end(), "LoadMixFromImage"),
                  m_page->m_calls.end());
        // Storing an image queues nothing in either case.
        EXPECT_TRUE(Queued().empty());
    }
}
