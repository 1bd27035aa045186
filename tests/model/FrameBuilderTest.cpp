/*
 * Checks the packet builders byte by byte: item, block and system reads and writes. They read the
 * global presets and settings and return a CSendData, or null when a request is not built. Each
 * frame is a 4-byte lead-in, command, address, slot, type, index, sub code, link and a zero byte.
 * Then comes the little-endian payload length, the payload, an XOR check byte and a trailing 0xAA.
 * InitImageDefaults runs before and after each test because the tests write those globals.
 */
#include "model/FrameBuilder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Bytes = std::vector<BYTE>;

// A null packet becomes an empty vector, so comparisons with expected bytes fail rather than
// crash.
Bytes FrameOf(const std::unique_ptr<CSendData>& packet)
{
    if (!packet)
        return {};
    return {packet->GetBuffer(), packet->GetBuffer() + packet->GetLength()};
}

Bytes Payload(const Bytes& frame)
{
    // Drops the header and the last two bytes (check byte and 0xAA), so frames must be at least
    // header plus two bytes long.
    return {frame.begin() + FRAME_HEADER_SIZE, frame.end() - 2};
}

// Header bytes 4..10 and the payload length, as one row of a table.
struct Header {
    BYTE command, slot, type, index, subCode, link;
    int length;
};

void ExpectHeader(const Bytes& frame, const Header& h)
{
    // Overhead is 16 bytes: 14 of header plus the check byte and the terminator. An 8-byte payload
    // gives a 24-byte frame.
    ASSERT_EQ(frame.size(), std::size_t(FRAME_OVERHEAD + h.length));
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 4), (Bytes{0x6A, 0x6A, 0x6A, 0xEE}));
    EXPECT_EQ(frame[FRAME_COMMAND], h.command);
    EXPECT_EQ(frame[FRAME_ADDRESS], 1);
    EXPECT_EQ(frame[FRAME_SLOT], h.slot);
    EXPECT_EQ(frame[FRAME_TYPE], h.type);
    EXPECT_EQ(frame[FRAME_INDEX], h.index);
    EXPECT_EQ(frame[FRAME_SUB_CODE], h.subCode);
    EXPECT_EQ(frame[FRAME_LINK], h.link);
    EXPECT_EQ(frame[11], 0);
    EXPECT_EQ(frame[12] | frame[13] << 8, h.length);
    // The check byte is recomputed from the frame's own bytes, so a payload that is correct but
    // has a wrong check byte still fails.
    EXPECT_EQ(frame[frame.size() - 2], FrameCheckByte(frame));
    EXPECT_EQ(frame.back(), 0xAA);
}

class FrameBuilderTest : public ::testing::Test {
protected:
    void SetUp() override { InitImageDefaults(); }
    void TearDown() override { InitImageDefaults(); }
};

TEST_F(FrameBuilderTest, HandshakeReadIsByteExact)
{
    const Bytes expected = {0x6A, 0x6A, 0x6A, 0xEE, 0xA2, 0x01, 0x00, 0x09, 0xCC, 0x00, 0x00, 0x00,
                            0x08, 0x00, 0,    0,    0,    0,    0,    0,    0,    0,    0x6E, 0xAA};
    EXPECT_EQ(FrameOf(BuildSystemReadPacket(SYS_HANDSHAKE, 0)), expected);
}

TEST_F(FrameBuilderTest, PresetNumberWriteIsByteExact)
{
    g_curPresetNo = 3;
    const Bytes expected = {0x6A, 0x6A, 0x6A, 0xEE, 0xA1, 0x01, 0x00, 0x09, 0x34,
                            0x00, 0x00, 0x00, 0x01, 0x00, 0x03, 0x9F, 0xAA};
    EXPECT_EQ(FrameOf(BuildSystemWritePacket(SYS_PRESET_NUMBER, 0)), expected);
}

TEST_F(FrameBuilderTest, CheckByteIsXorOfCommandToLastPayloadByte)
{
    const Bytes frame = {0x6A, 0x6A, 0x6A, 0xEE, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80,
                         0x01, 0x00, 0xF0, 0x55, 0xAA};
    EXPECT_EQ(FrameCheckByte(frame), 0x01 ^ 0x02 ^ 0x04 ^ 0x08 ^ 0x10 ^ 0x20 ^ 0x40 ^ 0x80 ^ 0x01 ^ 0xF0);
    // A buffer too short to be a frame yields 0 instead of reading past its end.
    EXPECT_EQ(FrameCheckByte(Bytes(15, 0xFF)), 0); // shorter than any frame
}

TEST_F(FrameBuilderTest, BuildFrameRefusesALengthThatDoesNotMatchTheHeader)
{
    // BuildFrame fills a caller's buffer from the header left by the last build. It accepts only a
    // buffer exactly overhead plus that length, 24 bytes here, and leaves a wrong-sized buffer
    // untouched.
    BuildSystemReadPacket(SYS_VERSION, 0); // leaves N = 8 in g_frame
    Bytes wrong(23, 0x5A);
    EXPECT_FALSE(BuildFrame(wrong));
    EXPECT_EQ(wrong, Bytes(23, 0x5A));
    Bytes right(24);
    EXPECT_TRUE(BuildFrame(right));
    EXPECT_EQ(right, FrameOf(BuildSystemReadPacket(SYS_VERSION, 0)));
}

TEST_F(FrameBuilderTest, ItemWriteCarriesTheItemOfTheCurrentImage)
{
    struct Case {
        int type, channel, item;
    };
    for (const Case c : {Case{TYPE_MIC, 0, 13}, Case{TYPE_EFFECT, 2, 18}, Case{TYPE_MUSIC, 5, 35},
                         Case{TYPE_OUTPUT, 9, 36}}) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " item " << c.item);
        // Music and output items are addressed by channel; mic and effect items always use channel
        // 0 of the image.
        BYTE* item = ItemAt(0, c.type, c.type == TYPE_MUSIC || c.type == TYPE_OUTPUT ? c.channel : 0, c.item);
        ASSERT_NE(item, nullptr);
        // A distinct byte per position (0x11, 0x22, ...) catches both an offset and a wrong item.
        for (int i = 0; i < ITEM_SIZE; ++i)
            item[i] = BYTE(0x11 * (i + 1));
        g_presetSlots[0].fill(0xEE); // slot images never feed an item write
        const Bytes frame = FrameOf(BuildItemWritePacket(c.type, c.channel, c.item));
        ExpectHeader(frame, {CMD_WRITE, 0, BYTE(c.type), BYTE(c.channel), BYTE(c.item), 0, ITEM_SIZE});
        EXPECT_EQ(Payload(frame), Bytes(item, item + ITEM_SIZE));
    }
}

TEST_F(FrameBuilderTest, OutputItemsCarryTheLinkFlagExceptTheBasicSettingsItem)
{
    // Output channels 2 and 7 share link group 4, so item writes for channel 2 carry link 1.
    // Channel 3 has no partner and carries 0.
    g_outLinkGroup[2] = 4;
    g_outLinkGroup[7] = 4;
    struct Case {
        int item;
        BYTE linked;
    };
    // Items 31, 34 and 36 carry link 0 even on a linked channel; music writes never carry the
    // flag.
    for (const Case c : {Case{0, 1}, Case{30, 1}, Case{31, 0}, Case{32, 1}, Case{33, 1}, Case{34, 0}, Case{36, 0}}) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(FrameOf(BuildItemWritePacket(TYPE_OUTPUT, 2, c.item))[FRAME_LINK], c.linked);
        EXPECT_EQ(FrameOf(BuildItemWritePacket(TYPE_OUTPUT, 3, c.item))[FRAME_LINK], 0);
        if (c.item < MUSIC_ITEMS) {
            EXPECT_EQ(FrameOf(BuildItemWritePacket(TYPE_MUSIC, 2, c.item))[FRAME_LINK], 0);
        }
    }
}

TEST_F(FrameBuilderTest, StatusPollSendsZerosWhateverThePreviousBuildLeft)
{
    g_masterSettings.fill(0x7F);
    BuildSystemWritePacket(SYS_ADVANCED, 0);
    // The status-poll type becomes a system read of SYS_STATUS with eight zero bytes. The 0x7F
    // bytes left by the previous build must not leak into it.
    const Bytes frame = FrameOf(BuildItemWritePacket(ITEM_STATUS_POLL, 4, 9));
    ExpectHeader(frame, {CMD_READ, 0, TYPE_SYSTEM, SYS_STATUS, 0, 0, 8});
    EXPECT_EQ(Payload(frame), Bytes(8, 0));
}

TEST_F(FrameBuilderTest, BlockWriteSendsTheWholeBlockOrTheEffectHead)
{
    struct Case {
        int type, channel, frameLength;
    };
    for (const Case c : {Case{TYPE_MIC, 0, 128}, Case{TYPE_EFFECT, 0, 112}, Case{TYPE_MUSIC, 4, 304},
                         Case{TYPE_OUTPUT, 8, 312}}) {
        SCOPED_TRACE(c.type);
        const int size = FindBlockLayout(c.type)->size;
        BYTE* block = BlockAt(0, c.type, c.channel);
        for (int i = 0; i < size; ++i)
            block[i] = BYTE(i * 7 + c.type);
        const Bytes frame = FrameOf(BuildBlockWritePacket(2, c.type, c.channel, 1, 1));
        // With 16 bytes of overhead the payloads are 112, 96, 288 and 296 bytes, and each must
        // match the start of its block.
        const int n = c.frameLength - FRAME_OVERHEAD;
        ExpectHeader(frame, {CMD_WRITE, 2, BYTE(c.type), BYTE(c.channel), 0, 0, n});
        EXPECT_EQ(Payload(frame), Bytes(block, block + n));
    }
}

TEST_F(FrameBuilderTest, BlockWriteFromASlotLeavesThePresetUnmodified)
{
    g_outLinkGroup[1] = 2;
    g_outLinkGroup[5] = 2;
    BYTE* slotBlock = BlockAt(4, TYPE_OUTPUT, 1);
    slotBlock[0] = 0x42;
    // Channel 1 of slot 4 is linked to channel 5, which sets link to 1. Building from a slot does
    // not set g_presetModified.
    const Bytes frame = FrameOf(BuildBlockWritePacket(4, TYPE_OUTPUT, 1, 0, 1));
    ExpectHeader(frame, {CMD_WRITE, 4, TYPE_OUTPUT, 1, 0, 1, OUT_SIZE});
    EXPECT_EQ(Payload(frame)[0], 0x42);
    EXPECT_EQ(g_presetModified, 0);

    // Of these two builds from slot 0, only the music block sets g_presetModified.
    BuildBlockWritePacket(0, TYPE_EFFECT, 0, 1);
    EXPECT_EQ(g_presetModified, 0);
    BuildBlockWritePacket(0, TYPE_MUSIC, 0, 1);
    EXPECT_EQ(g_presetModified, 1);
}

TEST_F(FrameBuilderTest, BlockReadSubCodeSaysWhereTheReplyGoes)
{
    struct Case {
        int slot, intoCurrent;
        BYTE subCode;
    };
    // The sub code is 0 only for a read from a non-zero slot into the current image; every other
    // case asks for READ_TO_SLOT.
    for (const Case c : {Case{0, 1, READ_TO_SLOT}, Case{0, 0, READ_TO_SLOT}, Case{3, 1, 0}, Case{3, 0, READ_TO_SLOT}}) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " into current " << c.intoCurrent);
        const Bytes frame = FrameOf(BuildBlockReadPacket(c.slot, TYPE_OUTPUT, 9, c.intoCurrent, 1));
        ExpectHeader(frame, {CMD_READ, BYTE(c.slot), TYPE_OUTPUT, 9, c.subCode, 0, 8});
        EXPECT_EQ(Payload(frame), Bytes(8, 0));
    }
}

TEST_F(FrameBuilderTest, SystemWritePayloads)
{
    g_inputSettings = {1, 2, 3, 4, 5, 6, 7, 8};
    g_masterSettings = {60, 0, 0, 9, 0, 0, 1, 9};
    g_savedSpeakerTypes = {11, 12, 13, 14, 15, 16, 17, 18};
    g_modeTable.fill(0x33);
    struct Case {
        int index;
        Bytes payload;
    };
    const Case cases[] = {
        {SYS_SETTINGS, {1, 2, 3, 4, 5, 6, 7, 8}},
        {SYS_ADVANCED, {60, 0, 0, 9, 0, 0, 1, 9}},
        {SYS_OUTPUT_MAP, {11, 12, 13, 14, 15, 16, 17, 18}},
        {SYS_MODE_TABLE, Bytes(MODE_TABLE_SIZE, 0x33)},
        {SYS_FACTORY_RESET, {0, 1, 2, 3, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // All writes here go to slot 5, which the header must carry.
        const Bytes frame = FrameOf(BuildSystemWritePacket(c.index, 5));
        ExpectHeader(frame, {CMD_WRITE, 5, TYPE_SYSTEM, BYTE(c.index), 0, 0, int(c.payload.size())});
        EXPECT_EQ(Payload(frame), c.payload);
    }
}

TEST_F(FrameBuilderTest, MasterSettingsSendByte3AsZeroUntilAgreed)
{
    g_masterSettings = {60, 0, 0, 9, 0, 0, 1, 0};
    // With the last master byte 0, the frame carries 0 at MASTER_ADVANCED while the stored 9 is
    // kept. With the last byte 9, as in SystemWritePayloads, the 9 goes out.
    EXPECT_EQ(Payload(FrameOf(BuildSystemWritePacket(SYS_ADVANCED, 0)))[MASTER_ADVANCED], 0);
    EXPECT_EQ(g_masterSettings[MASTER_ADVANCED], 9);
}

TEST_F(FrameBuilderTest, PresetNameWriteSendsFifteenCharactersAndAZero)
{
    for (int slot : {0, 6}) {
        SCOPED_TRACE(slot);
        BYTE* name = ImageAt(slot);
        for (int i = 0; i < NAME_SIZE; ++i)
            name[i] = BYTE('A' + i + slot);
        // Only the first 15 name bytes are sent, followed by a forced 0, so the 16-byte payload is
        // always terminated.
        Bytes expected(name, name + 15);
        expected.push_back(0);
        const Bytes frame = FrameOf(BuildSystemWritePacket(SYS_PRESET_NAME, slot));
        ExpectHeader(frame, {CMD_WRITE, BYTE(slot), TYPE_SYSTEM, SYS_PRESET_NAME, 0, 0, 16});
        EXPECT_EQ(Payload(frame), expected);
    }
}

TEST_F(FrameBuilderTest, SystemReadsOfEveryReadableIndex)
{
    // Each listed index builds a read into slot 6 with an 8-byte zero payload.
    for (int index : {0, 2, 3, 4, 5, 6, 52, 64, 204}) {
        SCOPED_TRACE(index);
        ExpectHeader(FrameOf(BuildSystemReadPacket(index, 6)), {CMD_READ, 6, TYPE_SYSTEM, BYTE(index), 0, 0, 8});
    }
}

TEST_F(FrameBuilderTest, RequestsThatAreNotBuiltReturnNull)
{
    // Null comes back for an unknown type, a system item, a channel or item index past its range,
    // negative channels and slots, and system indexes that are neither readable nor writable. It
    // also comes back for a preset name at slot 7.
    EXPECT_EQ(BuildItemWritePacket(5, 0, 0), nullptr);
    EXPECT_EQ(BuildItemWritePacket(TYPE_SYSTEM, 0, 0), nullptr);
    EXPECT_EQ(BuildItemWritePacket(TYPE_OUTPUT, 10, 0), nullptr);
    EXPECT_EQ(BuildItemWritePacket(TYPE_OUTPUT, 0, OUT_ITEMS), nullptr);
    EXPECT_EQ(BuildItemWritePacket(TYPE_MUSIC, -1, 0), nullptr);
    EXPECT_EQ(BuildItemWritePacket(TYPE_MIC, 0, MIC_ITEMS), nullptr);
    EXPECT_EQ(BuildItemWritePacket(TYPE_EFFECT, 256, 0), nullptr);
    EXPECT_EQ(BuildBlockWritePacket(0, TYPE_SYSTEM, 0, 1), nullptr);
    EXPECT_EQ(BuildBlockWritePacket(7, TYPE_OUTPUT, 0, 1), nullptr);
    EXPECT_EQ(BuildBlockWritePacket(1, TYPE_MUSIC, 6, 0), nullptr);
    EXPECT_EQ(BuildBlockReadPacket(-1, TYPE_OUTPUT, 0, 0), nullptr);
    EXPECT_EQ(BuildBlockReadPacket(0, 0, 0, 0), nullptr);
    for (int index : {1, 7, 65, 96, 255, -1})
        EXPECT_EQ(BuildSystemReadPacket(index, 0), nullptr) << index;
    for (int index : {3, 4, 65, 204, 1})
        EXPECT_EQ(BuildSystemWritePacket(index, 0), nullptr) << index;
    EXPECT_EQ(BuildSystemWritePacket(SYS_PRESET_NAME, 7), nullptr);
    EXPECT_EQ(BuildSystemReadPacket(SYS_PRESET_NAME, 7), nullptr);
}
} // namespace
