/*
 * Tests the reply side of CKTVCommand. Bytes come in either as network chunks through OnNetBytes
 * or as 65-byte HID reports through OnHidReport, and are assembled into frames. Each frame is
 * dispatched by its reply code against the front packet of the request queue. Data replies write
 * into the global images and system values and post messages to the owner, which here is a
 * CMessageRecorder. A result of 1 means a frame ended the read, and 0 means more bytes are awaited
 * or the reply was a refusal. The fixture resets the link globals before and after every test,
 * because all of these tests write into them.
 */
#include "link/KTVCommand.h"

#include "ReplyFrames.h"
#include "app/WindowMessages.h"
#include "support/LinkGlobals.h"
#include "support/MessageRecorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace {

class ReplyParserTest : public ::testing::Test {
protected:
    // The globals are reset before the owner is set, and the owner is the recorder, so every
    // posted message can be counted.
    void SetUp() override
    {
        ResetLinkGlobals();
        command.SetOwner(&view);
    }
    void TearDown() override { ResetLinkGlobals(); }

    // Queues `count` read requests; the reply to the first one is tested.
    void QueueRequests(int count = 2)
    {
        for (int i = 0; i < count; ++i)
            command.PushPacket(BuildSystemReadPacket(SYS_SETTINGS, 0));
    }

    // Passes the whole vector as one network chunk and returns the command's result.
    int Feed(const std::vector<BYTE>& bytes) { return command.OnNetBytes(bytes.data(), static_cast<int>(bytes.size())); }

    // Delivers the frame as 65-byte HID reports; returns each report's result.
    std::vector<int> FeedReports(const std::vector<BYTE>& frame)
    {
        // Each report's first byte is left zero, and up to 64 frame bytes follow it. For example,
        // a 130-byte frame is sent as three reports carrying 64, 64 and 2 bytes, and the rest of
        // the last report is zero.
        std::vector<int> results;
        for (std::size_t at = 0; at < frame.size(); at += 64) {
            std::array<BYTE, 65> report{};
            std::memcpy(report.data() + 1, frame.data() + at, std::min<std::size_t>(64, frame.size() - at));
            results.push_back(command.OnHidReport(report.data(), 65));
        }
        return results;
    }

    // The payload is sized from the block layout, so it fills exactly one block of the given type;
    // every byte is set to fill.
    std::vector<BYTE> Block(int type, BYTE fill) const
    {
        return std::vector<BYTE>(static_cast<std::size_t>(FindBlockLayout(type)->size), fill);
    }

    CMessageRecorder view;
    CKTVCommand command;
};

// The front packet is written out fully first, so that a refusal can be seen to rewind it.
TEST_F(ReplyParserTest, ReplyCodesActOnTheFrontPacket)
{
    QueueRequests(3);
    CSendData* front = command.FrontPacket();
    // Draws reports until NextHidReport returns 0, which means the whole packet has been written.
    while (front->NextHidReport()) {
    }

    // A refusal returns 0, keeps the same packet in front and marks it refused.
    EXPECT_EQ(Feed(Frame(REPLY_ERROR, 0, TYPE_SYSTEM, SYS_SETTINGS, 0)), 0);
    ASSERT_EQ(command.FrontPacket(), front);
    EXPECT_EQ(front->IsRefused(), 1);
    EXPECT_EQ(front->NextHidReport(), 1) << "a refused packet is written again from its first byte";

    // An OK reply ends the read and takes the answered request off the queue: 3 becomes 2.
    EXPECT_EQ(Feed(Frame(REPLY_OK, 0, TYPE_SYSTEM, SYS_SETTINGS, 0)), 1);
    EXPECT_EQ(command.GetQueueCount(), 2);

    // An unknown reply code ends the read and changes nothing; the frame is
    // not dispatched again with the next chunk.
    EXPECT_EQ(Feed(Frame(0x60, 0, TYPE_SYSTEM, SYS_SETTINGS, 0)), 1);
    // Twenty zero bytes start no frame, so the unknown frame before them is not dispatched a
    // second time.
    EXPECT_EQ(Feed(std::vector<BYTE>(20, 0)), 0);
    EXPECT_EQ(command.GetQueueCount(), 2);
    EXPECT_TRUE(view.Messages().empty());
}

// With no request queued, an OK reply still ends the read and a refusal still returns 0, but the
// queue stays empty.
TEST_F(ReplyParserTest, ReplyWithTheQueueEmptyChangesNothingInIt)
{
    EXPECT_EQ(Feed(Frame(REPLY_OK, 0, TYPE_SYSTEM, 0, 0)), 1);
    EXPECT_EQ(Feed(Frame(REPLY_ERROR, 0, TYPE_SYSTEM, 0, 0)), 0);
    EXPECT_EQ(command.GetQueueCount(), 0);
}

// The whole frame fits in one report, so there is a single result of 1. A report of zeros after it
// awaits more bytes (0), while a report with a length of 0 ends the read.
TEST_F(ReplyParserTest, ShortReplyInOneReportIsDispatchedOnce)
{
    QueueRequests(3);
    EXPECT_EQ(FeedReports(Frame(REPLY_OK, 0, TYPE_SYSTEM, 0, 0)), std::vector<int>{1});
    EXPECT_EQ(command.GetQueueCount(), 2);
    std::array<BYTE, 65> zeros{};
    EXPECT_EQ(command.OnHidReport(zeros.data(), 65), 0);
    EXPECT_EQ(command.OnHidReport(zeros.data(), 0), 1) << "nothing read ends the read";
    EXPECT_EQ(command.GetQueueCount(), 2);
}

// Only the fifth report completes the frame and returns 1. The block lands in image 0 at output 4,
// and output 5 keeps its reset value.
TEST_F(ReplyParserTest, OutputBlockOverFiveReportsLandsWhenTheLastArrives)
{
    QueueRequests();
    const auto results = FeedReports(Frame(REPLY_DATA, 0, TYPE_OUTPUT, 4, 0, Block(TYPE_OUTPUT, 0x42)));
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 1}));
    const BYTE* block = BlockAt(0, TYPE_OUTPUT, 4);
    EXPECT_EQ(block[0], 0x42);
    EXPECT_EQ(block[OUT_SIZE - 1], 0x42);
    EXPECT_EQ(BlockAt(0, TYPE_OUTPUT, 5)[0], 0) << "nothing beyond the block";
    EXPECT_EQ(command.GetQueueCount(), 1);
}

// landsIn names the image whose block receives the bytes, and -1 means none does. The table
// expects a READ_TO_SLOT reply to output 9 in slot 6 to post WM_ALL_PRESETS_LOADED, and the same
// reply in slot 0 to post WM_PRESET_IMAGE_LOADED. A reply to output 9 without READ_TO_SLOT lands
// in image 0 and posts WM_PRESET_IMAGE_LOADED with the sent slot. Music blocks and the other
// outputs post nothing, and mic and effect blocks land nowhere.
TEST_F(ReplyParserTest, WhereBlockRepliesLandAndWhatFollows)
{
    struct Case {
        int slot, type, channel, subCode;
        int landsIn; // image slot, -1: nowhere
        unsigned message;
        WPARAM wParam;
    };
    const Case cases[] = {
        {3, TYPE_OUTPUT, 9, READ_TO_SLOT, 3, 0, 0},
        {6, TYPE_OUTPUT, 9, READ_TO_SLOT, 6, WM_ALL_PRESETS_LOADED, 6},
        {0, TYPE_OUTPUT, 9, READ_TO_SLOT, 0, WM_PRESET_IMAGE_LOADED, 0},
        {2, TYPE_OUTPUT, 9, 0, 0, WM_PRESET_IMAGE_LOADED, 2},
        {1, TYPE_MUSIC, 5, READ_TO_SLOT, 1, 0, 0},
        {4, TYPE_MUSIC, 0, 0, 0, 0, 0},
        {0, TYPE_OUTPUT, 3, 0, 0, 0, 0},
        {0, TYPE_MIC, 0, 0, -1, 0, 0},
        {0, TYPE_EFFECT, 0, 0, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " type " << c.type << " channel " << c.channel);
        // Each case starts from the default images and an empty recorder, so only this case's 0x5A
        // bytes and messages are counted.
        InitImageDefaults();
        view.Clear();
        QueueRequests();
        EXPECT_EQ(Feed(Frame(REPLY_DATA, c.slot, c.type, c.channel, c.subCode, Block(c.type, 0x5A))), 1);
        EXPECT_EQ(command.GetQueueCount(), 1) << "the request is answered";
        // Clearing the queue removes the request that is left, so the next case queues its two
        // requests afresh.
        command.ClearQueue();
        for (int slot = 0; slot <= PRESET_SLOT_COUNT; ++slot) {
            const BYTE* block = BlockAt(slot, c.type, c.channel);
            // Byte 1 of the block is checked in every image, from 0 to PRESET_SLOT_COUNT. It may
            // equal 0x5A only in the image named by landsIn, and -1 matches no image.
            EXPECT_EQ(block[1] == 0x5A, slot == c.landsIn) << "image " << slot;
        }
        const auto messages = view.Messages();
        ASSERT_EQ(messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages[0].message, c.message);
            EXPECT_EQ(messages[0].wParam, c.wParam);
        }
    }
}

TEST_F(ReplyParserTest, SystemValuesAndTheirNotices)
{
    const std::vector<BYTE> eight = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<BYTE> status(15, 9);
    // Only the last byte differs, so status[14] can be told apart and byte 15 can be checked to
    // stay 0: only 15 bytes are copied.
    status[14] = 2;
    const std::string version = "ZIVO-VE1.00";
    const std::vector<BYTE> modes(MODE_TABLE_SIZE, 0x33);
    struct Case {
        int index;
        std::vector<BYTE> payload;
        unsigned message;
        LPARAM lParam;
    };
    // The expected message and its lParam for each system index. An index of 99 is accepted as
    // ending the read but changes nothing and posts nothing.
    const Case cases[] = {
        {SYS_SETTINGS, eight, 0, 0},
        {SYS_STATUS, status, WM_DEVICE_STATUS, 15},
        {SYS_VERSION, {version.begin(), version.end()}, WM_DEVICE_VERSION, 0},
        {SYS_ADVANCED, eight, 0, 0},
        {SYS_OUTPUT_MAP, eight, WM_SYSTEM_DATA_LOADED, 0},
        {SYS_MODE_TABLE, modes, WM_SYSTEM_DATA_LOADED, 0},
        {SYS_PRESET_NUMBER, {0}, 0, 0},
        {99, eight, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        view.Clear();
        QueueRequests();
        EXPECT_EQ(Feed(Frame(REPLY_DATA, 0, TYPE_SYSTEM, c.index, 0, c.payload)), 1);
        EXPECT_EQ(command.GetQueueCount(), 1);
        command.ClearQueue();
        const auto messages = view.Messages();
        ASSERT_EQ(messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(messages[0].message, c.message);
            EXPECT_EQ(messages[0].lParam, c.lParam);
        }
    }
    // These checks run after all the cases and read the globals that the earlier replies filled.
    EXPECT_EQ(std::vector<BYTE>(g_inputSettings.begin(), g_inputSettings.end()), eight);
    EXPECT_EQ(g_deviceStatus[14], 2);
    EXPECT_EQ(g_deviceStatus[15], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(g_deviceVersion.data())), version);
    // eight holds 1 to 8, so 4 is byte 3 of the payload. Byte 7 also holds 4 rather than 8 because
    // it is set from byte 3.
    EXPECT_EQ(g_masterSettings[3], 4);
    EXPECT_EQ(g_masterSettings[7], 4) << "byte 7 follows byte 3";
    EXPECT_EQ(std::vector<BYTE>(g_savedSpeakerTypes.begin(), g_savedSpeakerTypes.end()), eight);
    EXPECT_EQ(g_modeTable[81], 0x33);
    // The preset-number reply {0} leaves the current preset number at 0.
    EXPECT_EQ(g_curPresetNo, 0);
}

TEST_F(ReplyParserTest, PresetNamesAndPresetNumber)
{
    // Four requests are queued and three replies answer them, so one is left at the end.
    QueueRequests(4);
    // Rock, a control byte, Stage, then more than 13 characters.
    const std::string sent = std::string("Rock\x01StageXYZWV", 15) + '\0';
    EXPECT_EQ(Feed(Frame(REPLY_DATA, 3, TYPE_SYSTEM, SYS_PRESET_NAME, 0, {sent.begin(), sent.end()})), 1);
    const BYTE* name = ImageAt(3);
    // The 15-character name is cut to 13 characters in image 3, the control byte becomes 0, and
    // bytes 13 and 14 are zero.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(name), 13), std::string("Rock\0StageXYZ", 13));
    EXPECT_EQ(name[13], 0);
    EXPECT_EQ(name[14], 0);

    // "Old" marks the current image so that any copy into it shows. A preset number of 0 leaves
    // the image as it was; a preset number of 3 sets g_curPresetNo and copies image 3 in, which
    // reads as "Rock" because of the 0 placed after it.
    std::memcpy(g_curImage.data(), "Old", 4);
    EXPECT_EQ(Feed(Frame(REPLY_DATA, 0, TYPE_SYSTEM, SYS_PRESET_NUMBER, 0, {0})), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_curImage.data()), "Old");
    EXPECT_EQ(Feed(Frame(REPLY_DATA, 0, TYPE_SYSTEM, SYS_PRESET_NUMBER, 0, {3})), 1);
    EXPECT_EQ(g_curPresetNo, 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(g_curImage.data()), "Rock");
    EXPECT_EQ(command.GetQueueCount(), 1);
}

// Each reply is out of range: output 10, music 6, a slot read into slot 7, a name for slot 9,
// preset number 7, and type 5. Every one ends the read, yet none answers the request, changes the
// current image, or posts anything.
TEST_F(ReplyParserTest, OutOfRangeRepliesAreIgnored)
{
    const std::vector<BYTE> name(16, 'A');
    const std::vector<std::vector<BYTE>> replies = {
        Frame(REPLY_DATA, 0, TYPE_OUTPUT, 10, 0, Block(TYPE_OUTPUT, 1)),
        Frame(REPLY_DATA, 0, TYPE_MUSIC, 6, 0, Block(TYPE_MUSIC, 1)),
        Frame(REPLY_DATA, 7, TYPE_OUTPUT, 9, READ_TO_SLOT, Block(TYPE_OUTPUT, 1)),
        Frame(REPLY_DATA, 9, TYPE_SYSTEM, SYS_PRESET_NAME, 0, name),
        Frame(REPLY_DATA, 0, TYPE_SYSTEM, SYS_PRESET_NUMBER, 0, {7}),
        Frame(REPLY_DATA, 0, 5, 0, 0, {1, 2, 3}),
    };
    QueueRequests();
    const CImage before = g_curImage;
    for (const auto& reply : replies)
        EXPECT_EQ(Feed(reply), 1);
    EXPECT_EQ(command.GetQueueCount(), 2) << "nothing answered the request";
    EXPECT_EQ(g_curImage, before);
    EXPECT_EQ(g_curPresetNo, 0);
    EXPECT_TRUE(view.Messages().empty());
}

TEST_F(ReplyParserTest, LongBlockPayloadIsCutAtTheBlock)
{
    // The snapshot of image 0's first output block is taken before the reply, to show that the
    // overlong payload does not spill into it.
    QueueRequests();
    const std::vector<BYTE> after(BlockAt(0, TYPE_OUTPUT, 0), BlockAt(0, TYPE_OUTPUT, 0) + OUT_SIZE);
    // The payload is three bytes under the assembler's payload limit and longer than a music
    // block. It is written into music block 5 up to that block's last byte, and the rest is cut
    // off.
    const std::vector<BYTE> payload(CFrameAssembler::MAX_PAYLOAD - 3, 0x77); // longer than a music block
    EXPECT_EQ(Feed(Frame(REPLY_DATA, 0, TYPE_MUSIC, 5, 0, payload)), 1);
    EXPECT_EQ(BlockAt(0, TYPE_MUSIC, 5)[MUSIC_SIZE - 1], 0x77);
    EXPECT_EQ(std::vector<BYTE>(BlockAt(0, TYPE_OUTPUT, 0), BlockAt(0, TYPE_OUTPUT, 0) + OUT_SIZE), after)
        << "the block behind the last music block is untouched";
}

// While g_versionHandshake is set, only a one-byte handshake reply of 0 is taken as the answer. A
// status reply, a handshake reply of {1} and a two-byte handshake reply all end the read but
// change nothing: the status is not stored, no request is answered, and nothing is posted.
TEST_F(ReplyParserTest, HandshakeAcceptsOnlyItsAnswer)
{
    g_versionHandshake = 1;
    command.PushPacket(BuildSystemReadPacket(SYS_HANDSHAKE, 0));
    command.PushPacket(BuildSystemReadPacket(SYS_VERSION, 0));
    std::vector<BYTE> status(15, 4);

    EXPECT_EQ(Feed(Frame(REPLY_DATA, 0, TYPE_SYSTEM, SYS_STATUS, 0, status)), 1);
    EXPECT_EQ(Feed(Frame(REPLY_DATA, 0, TYPE_SYSTEM, SYS_HANDSHAKE, 0, {1})), 1);
    EXPECT_EQ(Feed(Frame(REPLY_DATA, 0, TYPE_SYSTEM, SYS_HANDSHAKE, 0, {0, 0})), 1);
    EXPECT_EQ(g_deviceStatus[0], 0);
    EXPECT_EQ(command.GetQueueCount(), 2);
    EXPECT_EQ(g_versionHandshake, 1);
    EXPECT_TRUE(view.Messages().empty());

    // The accepted answer clears the handshake flag and takes the handshake request off the queue.
    EXPECT_EQ(Feed(Frame(REPLY_DATA, 0, TYPE_SYSTEM, SYS_HANDSHAKE, 0, {0})), 1);
    EXPECT_EQ(g_versionHandshake, 0);
    EXPECT_EQ(command.GetQueueCount(), 1);
}

// The amplifier's firmware does not fit: the I/O pauses and the view is told,
// also when the handshake is answered so; during the handshake another read's
// empty reply is no answer.
TEST_F(ReplyParserTest, EmptyDataReplyPausesTheIo)
{
    // outdated is both the expected g_ioPaused value and the number of WM_FIRMWARE_OUTDATED
    // messages posted for an empty data reply. In every case the request stays queued.
    struct Case {
        const char* name;
        int handshake;
        int index;
        int outdated;
    };
    const Case cases[] = {
        {"a read", 0, SYS_SETTINGS, 1},
        {"the handshake", 1, SYS_HANDSHAKE, 1},
        {"another read during the handshake", 1, SYS_SETTINGS, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue, the recorder and the pause flag carry over between cases, so each case clears
        // them first.
        command.ClearQueue();
        view.Clear();
        g_ioPaused = 0;
        g_versionHandshake = c.handshake;
        QueueRequests();
        EXPECT_EQ(Feed(Frame(REPLY_DATA, 0, TYPE_SYSTEM, c.index, 0)), 1);
        EXPECT_EQ(g_ioPaused, c.outdated);
        EXPECT_EQ(view.Count(WM_FIRMWARE_OUTDATED), c.outdated);
        EXPECT_EQ(command.GetQueueCount(), 2);
    }
}

TEST_F(ReplyParserTest, CountedPacketsReportProgressWhenAnswered)
{
    std::vector<int> steps;
    command.SetTransferProgress([&](int step) { steps.push_back(step); });
    // Builds a counted read packet with its transfer step and with its flags for the end of a read
    // transfer and the end of a write transfer.
    auto counted = [](int step, int readEnd, int writeEnd) {
        auto packet = BuildSystemReadPacket(SYS_SETTINGS, 0);
        packet->SetInTransfer(1);
        packet->SetTransferStep(step);
        packet->SetReadTransferEnd(readEnd);
        packet->SetWriteTransferEnd(writeEnd);
        return packet;
    };
    command.PushPacket(counted(0, 0, 0));
    command.PushPacket(counted(1, 0, 0));
    command.PushPacket(counted(2, 0, 1));
    command.PushPacket(counted(3, 1, 0));

    const auto ok = Frame(REPLY_OK, 0, TYPE_SYSTEM, SYS_SETTINGS, 0);
    EXPECT_EQ(Feed(ok), 1);
    EXPECT_EQ(Feed(ok), 1);
    // The third packet, the one that ends the write transfer, is refused. It stays in front, and
    // no WM_TRANSFER_END is posted until it is answered.
    EXPECT_EQ(Feed(Frame(REPLY_ERROR, 0, TYPE_SYSTEM, SYS_SETTINGS, 0)), 0);
    EXPECT_EQ(view.Count(WM_TRANSFER_END), 0) << "a refused end packet has not ended the transfer";
    EXPECT_EQ(Feed(ok), 1);
    EXPECT_EQ(Feed(Frame(REPLY_DATA, 0, TYPE_SYSTEM, SYS_SETTINGS, 0, {1, 2, 3, 4, 5, 6, 7, 8})), 1);

    // Over the four answers, three progress steps are reported, from 1 to 3. Two messages follow:
    // WM_TRANSFER_END with lParam 1 for the write end, then one with lParam 0 after the data reply
    // to the read-end packet.
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    const auto messages = view.Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].message, WM_TRANSFER_END);
    EXPECT_EQ(messages[0].lParam, 1);
    EXPECT_EQ(messages[1].lParam, 0);
}

TEST_F(ReplyParserTest, SeveralFramesInOneChunk)
{
    QueueRequests(3);
    const auto refused = Frame(REPLY_ERROR, 0, TYPE_SYSTEM, SYS_SETTINGS, 0);
    const auto ok = Frame(REPLY_OK, 0, TYPE_SYSTEM, SYS_SETTINGS, 0);
    // Within one chunk, the refusal only marks the front packet, and the OK frame behind it
    // answers that packet: 3 becomes 2.
    EXPECT_EQ(Feed(Concat(refused, ok)), 1) << "a refusal does not end the read; the frame behind it does";
    EXPECT_EQ(command.GetQueueCount(), 2);
    // The first OK ends the read, and the second frame in the chunk is dropped rather than
    // answering a further request.
    EXPECT_EQ(Feed(Concat(ok, ok)), 1);
    EXPECT_EQ(command.GetQueueCount(), 1) << "the bytes behind the frame that ended the read are dropped";
}

TEST_F(ReplyParserTest, ClearQueueDropsAHalfAssembledReply)
{
    QueueRequests(3);
    const auto ok = Frame(REPLY_OK, 0, TYPE_SYSTEM, SYS_SETTINGS, 0);
    // Only the first 8 bytes of the frame are fed, so it waits for the rest.
    EXPECT_EQ(Feed({ok.begin(), ok.begin() + 8}), 0);
    command.ClearQueue();
    QueueRequests(2);
    // After ClearQueue, the rest of the cut frame no longer completes anything and forms no frame
    // of its own; the whole frame fed next is dispatched.
    EXPECT_EQ(Feed({ok.begin() + 8, ok.end()}), 0);
    EXPECT_EQ(Feed(ok), 1);
    EXPECT_EQ(command.GetQueueCount(), 1);
}

TEST_F(ReplyParserTest, AReplyBehindAFalseStartOrACutFrameIsDispatchedOnceTheWaitIsOver)
{
    QueueRequests(3);
    const auto ok = Frame(REPLY_OK, 0, TYPE_SYSTEM, SYS_SETTINGS, 0);
    // A header that announces 300 payload bytes, with the low byte first, so the assembler waits
    // for bytes that never come.
    const std::vector<BYTE> falseStart = {0x6A, 0x6A, 0x6A, 0xEE, REPLY_DATA, 0, 0, TYPE_SYSTEM, SYS_STATUS, 0, 0, 0, 300 & 0xFF, 300 >> 8};
    EXPECT_EQ(Feed(Concat(falseStart, Concat(falseStart, ok))), 0) << "the false frames wait for 300 bytes";
    // When the reply wait is over, the OK frame behind the two false starts is found and
    // dispatched, once only.
    EXPECT_EQ(command.OnReplyWaitOver(), 1);
    EXPECT_EQ(command.GetQueueCount(), 2);
    EXPECT_EQ(command.OnReplyWaitOver(), 0) << "dispatched once";

    // A reply cut short, then the next one a reply wait later on the same
    // connection: the cut frame would take the new bytes for its own.
    EXPECT_EQ(Feed({ok.begin(), ok.begin() + 8}), 0);
    // Sleeping for the full reply wait makes the cut frame stale, so the complete frame that
    // follows is read on its own rather than appended to it.
    std::this_thread::sleep_for(std::chrono::milliseconds(CKTVCommand::REPLY_WAIT_MS));
    EXPECT_EQ(Feed(ok), 1);
    EXPECT_EQ(command.GetQueueCount(), 1);
}

// With no owner set, the message goes to the main view's recorder, and the fixture's recorder gets
// nothing.
TEST_F(ReplyParserTest, WithoutAnOwnerTheMainViewIsTold)
{
    CScopedViewRecorder mainView;
    command.SetOwner(nullptr);
    QueueRequests();
    EXPECT_EQ(Feed(Frame(REPLY_DATA, 0, TYPE_SYSTEM, SYS_OUTPUT_MAP, 0, {0, 0, 0, 0, 0, 0, 0, 0})), 1);
    EXPECT_EQ(mainView.Count(WM_SYSTEM_DATA_LOADED), 1);
    EXPECT_TRUE(view.Messages().empty());
}

} // namespace
