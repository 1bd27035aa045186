/*
 * Provides the fixture and helpers the model tests share. ModelTest rebuilds the start-up defaults
 * and a fresh CKTV_Data for each test: g_online is clear during construction and set afterwards,
 * so test edits mark items pending. Next pulls one pending packet under g_ioLock and decodes it
 * with DecodeFrame. MakeRecordedImage gives a reproducible image for a seed, with every record
 * field in range and all other bytes non-zero.
 */
#pragma once
// Shared set-up of the channel-tree tests: fresh start-up defaults, a new
// tree, the online flag, decoding of the packets the tree returns, and a
// recorded parameter image.
#include "model/BlockLayouts.h"
#include "model/FrameBuilder.h"
#include "model/ImageBytes.h"
#include "model/KTV_Data.h"
#include "model/StartupDefaults.h"
#include "app/AppState.h"
#include "platform/core/IoLock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

// What a request frame carries.
struct Frame {
    int command = 0;
    int slot = 0;
    int type = 0;
    int index = 0;
    int item = 0;
    int link = 0;
    std::vector<BYTE> payload;

    // The scan ends with this read of the system status, as InputRecordsTest expects once nothing
    // is pending.
    bool IsStatusPoll() const { return command == CMD_READ && type == TYPE_SYSTEM && index == SYS_STATUS; }
    // Reads a little-endian 16-bit value at a payload offset.
    int Payload16(int at) const { return GetInt16(payload.data() + at); }
};

inline Frame DecodeFrame(const CSendData& packet)
{
    const BYTE* b = packet.GetBuffer();
    Frame f;
    f.command = b[FRAME_COMMAND];
    f.slot = b[FRAME_SLOT];
    f.type = b[FRAME_TYPE];
    f.index = b[FRAME_INDEX];
    f.item = b[FRAME_SUB_CODE];
    f.link = b[FRAME_LINK];
    // The length is two little-endian bytes, so 0x08, 0x00 gives 8 payload bytes after the header.
    const int length = b[FRAME_LENGTH] | b[FRAME_LENGTH + 1] << 8;
    f.payload.assign(b + FRAME_HEADER_SIZE, b + FRAME_HEADER_SIZE + length);
    return f;
}

// A parameter image as an amplifier holds it: every field in its range, names
// zero-padded, and the reserved bytes that the records never write filled
// with non-zero bytes.
inline CImage MakeRecordedImage(unsigned seed = 7)
{
    // The same seed yields the same image within a build, so tests can compare against a fixed
    // recording.
    std::mt19937 rng(seed);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    CImage image;
    for (BYTE& b : image)
        b = static_cast<BYTE>(pick(1, 255));
    std::memcpy(image.data(), "Rock\0\0\0\0\0\0\0\0\0\0\0", 16);

    // A band item: 16-bit frequency 20–20000, a second 16-bit field that is 600 in one case out of
    // four and 480–720 otherwise, a third field 0–295, byte 6 as 0 or 1, and byte 7 non-zero only
    // for shelving sets.
    auto band = [&](BYTE* item, bool shelves) {
        PutInt16(item, pick(20, 20000));
        PutInt16(item + 2, pick(0, 3) == 0 ? 600 : pick(480, 720));
        PutInt16(item + 4, pick(0, 295));
        item[6] = static_cast<BYTE>(pick(0, 1));
        item[7] = static_cast<BYTE>(shelves ? pick(0, 2) : 0);
    };
    // A crossover item: a 16-bit frequency 20–2000 and two small code bytes, then a 16-bit
    // frequency 2000–20000 and two more.
    auto crossover = [&](BYTE* item) {
        PutInt16(item, pick(20, 2000));
        item[2] = static_cast<BYTE>(pick(0, 2));
        item[3] = static_cast<BYTE>(pick(0, 7));
        PutInt16(item + 4, pick(2000, 20000));
        item[6] = static_cast<BYTE>(pick(0, 2));
        item[7] = static_cast<BYTE>(pick(0, 7));
    };
    auto name = [&](BYTE* field, const char* text) {
        // Zeroes the whole 8-byte field before copying, giving the zero padding.
        std::memset(field, 0, 8);
        std::memcpy(field, text, std::strlen(text));
    };

    BYTE* effect = image.data() + EFFECT_OFFSET;
    for (int j = 0; j < EffectBlock::kBands; ++j)
        band(effect + ITEM_SIZE * j, false);
    crossover(effect + EffectBlock::kCrossover);
    name(effect + EffectBlock::kName, "Echo");

    BYTE* mic = image.data() + MIC_OFFSET;
    for (int j = 0; j < MicBlock::kBands; ++j)
        band(mic + ITEM_SIZE * j, true);
    crossover(mic + MicBlock::kCrossover);
    name(mic + MicBlock::kName, "Mic%8");

    for (int i = 0; i < MUSIC_COUNT; ++i) {
        BYTE* music = image.data() + MUSIC_OFFSET + MUSIC_SIZE * i;
        for (int j = 0; j < MusicBlock::kBands; ++j)
            band(music + ITEM_SIZE * j, false);
        crossover(music + MusicBlock::kCrossover);
        name(music + MusicBlock::kName, i == 0 ? "Phone" : "Aux");
    }
    for (int i = 0; i < OUT_COUNT; ++i) {
        BYTE* out = image.data() + OUT_OFFSET + OUT_SIZE * i;
        for (int j = 0; j < OutBlock::kBands; ++j)
            band(out + ITEM_SIZE * j, false);
        out[OutBlock::kOn] = static_cast<BYTE>(pick(0, 1));
        out[OutBlock::kPolarity] = static_cast<BYTE>(pick(0, 1));
        PutInt16(out + OutBlock::kLevel, pick(0, 600));
        PutInt16(out + OutBlock::kDelay, pick(0, 960));
        out[OutBlock::kEqMode] = static_cast<BYTE>(pick(0, 1));
        out[OutBlock::kSpeakerType] = static_cast<BYTE>(pick(0, 24));
        crossover(out + OutBlock::kCrossover);
        // Fourteen mix bytes from kHiMix on, each 0–100.
        for (int m = 0; m < 14; ++m)
            out[OutBlock::kHiMix + m] = static_cast<BYTE>(pick(0, 100));
        // Groups stay within 0–5, below the out-of-range 11 that OutDataTest loads.
        out[OutBlock::kLinkGroup] = static_cast<BYTE>(pick(0, 5));
        name(out + OutBlock::kName, i == 3 ? "SubwoofR" : "Door");
    }
    return image;
}

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Offline while defaults and records are built, so nothing starts pending.
        g_online = 0;
        InitAllData();
        m_model = std::make_unique<CKTV_Data>();
        g_online = 1;
    }

    // g_online is global, so it is cleared for whatever runs next.
    void TearDown() override { g_online = 0; }

    // The current preset counts as "Custom" already, so the scan's name
    // maintenance stays quiet.
    static void SettlePresetName()
    {
        // Puts the custom name into the image, the last-sent name and preset 0, so no name packet
        // is due.
        StringToCharArray(g_curImage.data(), NAME_SIZE, g_customPresetName);
        g_lastSentPresetName = g_customPresetName;
        g_curPresetNo = 0;
    }

    Frame Next()
    {
        IoLockGuard lock(g_ioLock);
        auto packet = m_model->NextDirtyPacket();
        // Records a failure when nothing is pending but returns an empty Frame, so the test can go
        // on.
        EXPECT_NE(packet, nullptr);
        return packet ? DecodeFrame(*packet) : Frame{};
    }

    // Dereferences without a check; callers pass indexes that exist.
    CKTV_OutData& Out(int i) { return *m_model->GetOutData(i); }
    CMusic_InData& Music(int i) { return *m_model->GetMusicInData(i); }

    std::unique_ptr<CKTV_Data> m_model;
};
