// A user-interface thread of setters against a device I/O thread of scans:
// every final value must reach a packet. Runs under ThreadSanitizer in CI.
#include "ModelFixture.h"

#include <atomic>
#include <chrono>
#include <map>
#include <random>
#include <thread>
#include <tuple>

namespace {

// One value inside one item's payload.
struct Field {
    // Type, channel and item select a sent item; offset and size locate the value in its payload.
    int type;
    int channel;
    int item;
    int offset;
    int size; // 1 or 2 bytes

    // Orders fields by all five members, so two values inside one item stay separate map entries.
    auto Key() const { return std::tie(type, channel, item, offset, size); }
    bool operator<(const Field& other) const { return Key() < other.Key(); }
};

int ReadField(const std::vector<BYTE>& payload, const Field& f)
{
    // One-byte fields are read raw and two-byte fields through GetInt16, matching how the test's
    // expectations are written.
    return f.size == 1 ? payload[f.offset] : GetInt16(payload.data() + f.offset);
}

} // namespace

using StressTest = ModelTest;

TEST_F(StressTest, EveryFinalValueReachesAPacket)
{
    SettlePresetName();
    // Later edits of the same field overwrite earlier ones, so only the final value of each field
    // is checked.
    std::map<Field, int> expected; // written by the setter thread, read after it ended
    // Written only by the scanner thread and read only after join, so it needs no lock.
    std::map<std::tuple<int, int, int>, std::vector<BYTE>> lastSent;
    std::atomic<bool> settersDone{false};

    std::thread scanner([&] {
        // A hard time limit keeps a stalled scan from hanging the test.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Counts status polls seen in a row after the setters finished; three of them end the
        // loop.
        int quiet = 0;
        while (quiet < 3 && std::chrono::steady_clock::now() < limit) {
            // Read before fetching, so a poll counted as quiet comes from a scan that began after
            // every setter had returned.
            const bool done = settersDone.load();
            std::unique_ptr<CSendData> packet;
            {
                // Takes the packet under g_ioLock, the same lock held while the model is scanned
                // for dirty data.
                IoLockGuard lock(g_ioLock);
                packet = m_model->NextDirtyPacket();
            }
            const Frame f = DecodeFrame(*packet);
            // While setters still run, a poll resets the count, so only polls after the last edit
            // count as quiet.
            if (f.IsStatusPoll()) {
                quiet = done ? quiet + 1 : 0;
                std::this_thread::yield();
            } else {
                quiet = 0;
                // Keeps only the newest payload per item, matching the final value kept in
                // expected.
                lastSent[{f.type, f.index, f.item}] = f.payload;
            }
        }
    });

    // A fixed seed makes the 20000 edits repeat exactly from run to run.
    std::mt19937 rng(2024);
    auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int n = 0; n < 20000; ++n) {
        const int out = pick(0, OUT_COUNT - 1);
        CKTV_OutData& o = Out(out);
        switch (pick(0, 7)) {
        case 0: {
            const int v = pick(0, 600);
            o.SetLevel(v);
            // Output level is the 16-bit word at offset 2 of item 31.
            expected[{TYPE_OUTPUT, out, 31, 2, 2}] = v;
            break;
        }
        case 1: {
            const int v = pick(0, 960);
            o.SetDelay(v);
            expected[{TYPE_OUTPUT, out, 31, 4, 2}] = v;
            break;
        }
        case 2: {
            const int input = pick(0, 7), v = pick(0, 99);
            o.SetMixLevel(input, v);
            expected[{TYPE_OUTPUT, out, 33, input, 1}] = v;
            break;
        }
        case 3: {
            // The aux-to-optical inputs live in item 34, indexed from kMixAux1; the first eight
            // inputs use item 33 by plain index.
            const int input = pick(CKTV_OutData::kMixAux1, CKTV_OutData::kMixOptR), v = pick(0, 100);
            o.SetMixLevel(input, v);
            expected[{TYPE_OUTPUT, out, 34, input - CKTV_OutData::kMixAux1, 1}] = v;
            break;
        }
        case 4: {
            const int band = pick(0, 30), gain = pick(80, 320);
            o.EditBand(band)->SetGainIndex(gain);
            // Gain index 200 is written as 600 and any other as 400 + index, so 245 gives 645 and
            // 80 gives 480.
            expected[{TYPE_OUTPUT, out, band, 2, 2}] = gain == 200 ? 600 : 400 + gain;
            break;
        }
        case 5: {
            // Frequencies come from grid entries 1-240, so each one is a value SetFreq accepts as
            // it stands.
            const int band = pick(0, 30), freq = static_cast<int>(g_freqGrid[pick(1, 240)]);
            o.EditBand(band)->SetFreq(freq, 1);
            expected[{TYPE_OUTPUT, out, band, 0, 2}] = freq;
            break;
        }
        case 6: {
            const int freq = pick(20, 2000);
            o.EditBand(CKTV_OutData::kHighPassIndex)->SetFreq(freq, 1);
            expected[{TYPE_OUTPUT, out, 32, 0, 2}] = freq;
            break;
        }
        default: {
            const int input = pick(0, MUSIC_COUNT - 1), gain = pick(0, 600);
            Music(input).SetGain(gain);
            expected[{TYPE_MUSIC, input, 31, 6, 2}] = gain;
            break;
        }
        }
    }
    settersDone = true;
    // join orders the scanner's writes to lastSent before the reads below.
    scanner.join();

    int checked = 0;
    for (const auto& [field, value] : expected) {
        const auto sent = lastSent.find({field.type, field.channel, field.item});
        // Each edited item must have been sent at least once, besides carrying the final value.
        ASSERT_NE(sent, lastSent.end()) << "never sent: type " << field.type << " channel " << field.channel
                                        << " item " << field.item;
        EXPECT_EQ(ReadField(sent->second, field), value)
            << "type " << field.type << " channel " << field.channel << " item " << field.item << " at "
            << field.offset;
        ++checked;
    }
    // Proves the run covered enough distinct fields to mean something.
    EXPECT_GT(checked, 500);
}
