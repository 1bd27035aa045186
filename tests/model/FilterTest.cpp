/*
 * Checks CFilter's state handling: default values, gain-index on/off switching, the 8-byte item it
 * packs and loads, bypass and temporary-off, and the pending flag. The sent frequency ramps
 * towards the target in octave steps. Setters mark the element pending only while g_online is set
 * (OnlineScope restores it). A scan takes packets through TakePendingItem or StepIfPending until
 * the element is clear. The last tests feed every class of item bytes and run a concurrent scan
 * under one lock.
 */
#include "FilterTestSupport.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The gain code is bytes 2 and 3 of the item, little-endian, read as signed 16-bit. Gain index i
// packs as i + 400, so index 200 (0 dB) is code 600.
int GainCode(const CFilter& f)
{
    const EqItem item = f.GetItem();
    return static_cast<int16_t>(item[2] | (item[3] << 8));
}

// The sent frequencies of the scan's packets until the element is no longer pending.
std::vector<int> ScanUntilClear(CFilter& f)
{
    std::vector<int> sent;
    // Each taken item is one packet; bytes 0 and 1 hold the sent frequency. The loop stops after
    // 40 packets so that a filter that never clears cannot hang the test.
    while (auto item = f.TakePendingItem()) {
        sent.push_back(static_cast<int16_t>((*item)[0] | ((*item)[1] << 8)));
        if (sent.size() > 40)
            break;
    }
    return sent;
}

} // namespace

TEST(Filter, NewElementDefaults)
{
    CFilter f;
    EXPECT_EQ(f.GetFreq(), 1000);
    // A new element starts with its sent frequency at the bottom of the range, 20 Hz, while its
    // target is 1000 Hz.
    EXPECT_EQ(f.GetSentFreq(), 20);
    // Gain index 200 is 0 dB, which is why a new band counts as off.
    EXPECT_EQ(f.GetGainIndex(), 200);
    EXPECT_TRUE(f.IsOff());
    EXPECT_EQ(f.GetBandwidthIndex(), 52);
    EXPECT_EQ(f.GetType(), kTypeLinkwitzRiley);
    EXPECT_EQ(f.GetSlope(), 2);
    EXPECT_EQ(f.GetKind(), kKindPeaking);
    EXPECT_FALSE(f.IsPending());
}

TEST(Filter, GainIndexSwitchesTheBand)
{
    OnlineScope online(1);
    CFilter f;
    f.SetGainIndex(201);
    EXPECT_FALSE(f.IsOff());
    EXPECT_EQ(f.GetGainIndex(), 201);
    EXPECT_TRUE(f.IsPending());

    f.SetTemporaryOff(1);
    EXPECT_TRUE(f.IsOff());
    // Setting the gain to 230 (+3 dB) makes the band audible again, even though temporary-off was
    // set.
    f.SetGainIndex(230); // a new gain also ends a temporary off
    EXPECT_FALSE(f.IsOff());

    f.SetGainIndex(200);
    EXPECT_TRUE(f.IsOff());
    EXPECT_EQ(f.GetGainIndex(), 200);
}

TEST(Filter, GainCodes)
{
    CFilter f;
    f.SetGainIndex(320);
    EXPECT_EQ(GainCode(f), 720);
    f.SetGainIndex(80);
    EXPECT_EQ(GainCode(f), 480);
    f.SetGainIndex(260);
    f.SetBypass(1);
    // Bypass sends code 600 (0 dB) but keeps the stored index 260, so clearing bypass brings back
    // 660.
    EXPECT_EQ(GainCode(f), 600); // off, whatever the stored +6 dB
    f.SetBypass(0);
    EXPECT_EQ(GainCode(f), 660);
    f.SetTemporaryOff(1);
    EXPECT_EQ(GainCode(f), 600);
    f.SetTemporaryOff(0);
    EXPECT_EQ(GainCode(f), 660);
}

TEST(Filter, SettersMarkPendingOnlyOnline)
{
    OnlineScope offline(0);
    CFilter f;
    f.SetGainIndex(250);
    f.SetFreq(4000, 1);
    f.SetBandwidthIndex(80);
    EXPECT_FALSE(f.IsPending());
    EXPECT_EQ(f.GetSentFreq(), 4000); // offline the sent frequency follows at once

    // Online, slope and type changes with the flag 0 do not mark the element pending; only the
    // call with flag 1 does.
    g_online = 1;
    f.SetSlope(1, 0);
    f.SetType(1, 0);
    EXPECT_FALSE(f.IsPending());
    f.SetSlope(1, 1);
    EXPECT_TRUE(f.IsPending());
}

TEST(Filter, BandFrequencyFollowsWithinAnOctave)
{
    OnlineScope online(1);
    // From a sent 1000 Hz, a target in [500, 2000) is sent at once. 2000 and 499 are an octave or
    // more away, so the sent frequency stays at 1000 for the ramp to move.
    const struct { int to, sent; } cases[] = {{1900, 1900}, {2000, 1000}, {500, 500}, {499, 1000}, {1000, 1000}};
    for (const auto& c : cases) {
        CFilter f;
        f.SetFreq(1000, 0);
        f.SetFreq(c.to, 1);
        EXPECT_EQ(f.GetSentFreq(), c.sent) << c.to;
        EXPECT_EQ(f.GetFreq(), c.to);
    }
}

TEST(Filter, RampGoesOutInOctavesAndTheTargetTwice)
{
    OnlineScope online(1);
    CFilter f;
    f.SetFreq(20, 0);
    f.SetFreq(20000, 1);
    // 20 Hz is doubled each step until the next doubling would pass 20000 Hz (10240 × 2 = 20480).
    // At the end of this ramp the target goes out twice.
    EXPECT_EQ(ScanUntilClear(f),
              (std::vector<int>{40, 80, 160, 320, 640, 1280, 2560, 5120, 10240, 20000, 20000}));
    EXPECT_FALSE(f.IsPending());

    f.SetFreq(1000, 0);
    f.SetFreq(100, 1);
    // Downwards the ramp halves: 1000 → 500 → 250 → 125. 125 is within an octave of 100, so 100
    // follows, then 100 again.
    EXPECT_EQ(ScanUntilClear(f), (std::vector<int>{500, 250, 125, 100, 100}));

    f.SetFreq(1000, 0);
    f.SetFreq(1500, 1); // within an octave: the setter already sent it
    // The setter already moved the sent frequency to 1500, so the scan has only one packet left.
    EXPECT_EQ(ScanUntilClear(f), (std::vector<int>{1500}));
}

TEST(Filter, CrossoverFrequencyFollowsOnlyUpwards)
{
    OnlineScope online(1);
    RecordingFader fader;
    CFilter f;
    MakeCrossover(f, kKindHighPass, kTypeLinkwitzRiley, 2, 1000);
    f.AttachSlider(&fader);
    // A crossover's sent frequency does not follow a downward move at once: it stays 1000 until
    // StepIfPending moves it to 900. One more step then clears the pending flag.
    f.SetFreq(900, 1);
    EXPECT_EQ(f.GetSentFreq(), 1000);
    EXPECT_TRUE(f.StepIfPending());
    EXPECT_EQ(f.GetSentFreq(), 900);
    EXPECT_TRUE(f.IsPending());
    EXPECT_TRUE(f.StepIfPending());
    EXPECT_FALSE(f.IsPending());
    EXPECT_FALSE(f.StepIfPending());

    // An upward move follows at once. By this point the fader has seen 900 and 1700.
    f.SetFreq(1700, 1);
    EXPECT_EQ(f.GetSentFreq(), 1700);
    EXPECT_EQ(fader.frequencies, (std::vector<int>{900, 1700}));

    g_online = 0;
    // Offline, a downward move with flag 1 follows immediately and reaches the fader. A flag-0
    // set, as when loading, leaves the fader's count at 3.
    f.SetFreq(900, 1);
    EXPECT_EQ(f.GetSentFreq(), 900);
    f.SetFreq(1200, 0);
    EXPECT_EQ(fader.frequencies.size(), 3u); // a load does not move the fader
}

TEST(Filter, RampNeverDividesByAZeroSentFrequency)
{
    OnlineScope online(1);
    CFilter f;
    f.SetFreq(400, 0);
    // A zero sent frequency must not be used as a divisor. A step jumps straight to the target of
    // 400 and leaves the element pending.
    f.SetSentFreq(0);
    f.StepSentFrequency(0);
    EXPECT_EQ(f.GetSentFreq(), 400);
    EXPECT_TRUE(f.IsPending());

    f.SetSentFreq(0);
    f.SetFreq(800, 1); // a zero sent frequency counts as 20 Hz
    // 20 is not within an octave of 800, so the sent frequency stays at the 20 Hz that a zero
    // counts as.
    EXPECT_EQ(f.GetSentFreq(), 20);

    // Nonsense frequencies from an item still reach the target in bounded steps.
    for (int sent : {-32768, -50, 1, 32767}) {
        f.SetFreq(-300, 0);
        f.SetSentFreq(sent);
        f.SetFreq(-300, 1);
        int steps = 0;
        // Sent values from the extremes of int16 must reach the negative target of -300 within 40
        // steps.
        while (f.GetSentFreq() != f.GetFreq() && steps < 40) {
            f.StepSentFrequency(0);
            ++steps;
        }
        EXPECT_EQ(f.GetSentFreq(), -300) << sent;
    }
}

TEST(Filter, StepTakesTheFlagWhenSentEqualsTarget)
{
    OnlineScope online(0);
    CFilter f;
    f.SetFreq(1000, 0);
    // Offline, sent already equals the target. StepSentFrequency(1) still marks the element
    // pending, and StepSentFrequency(0) clears it.
    f.StepSentFrequency(1);
    EXPECT_TRUE(f.IsPending());
    f.StepSentFrequency(0);
    EXPECT_FALSE(f.IsPending());
}

TEST(Filter, Bypass)
{
    OnlineScope online(1);
    CFilter zero;
    // Clearing bypass on a 0 dB band neither switches it on nor marks it pending.
    zero.SetBypass(0);
    EXPECT_TRUE(zero.IsOff()); // a 0.0 dB band stays off
    EXPECT_FALSE(zero.IsPending());

    zero.SetTemporaryOff(1);
    zero.SetBypass(0); // only ends the temporary off
    EXPECT_TRUE(zero.IsOff());
    EXPECT_FALSE(zero.IsPending());

    CFilter band;
    band.SetFreq(1000, 0);
    band.SetGainIndex(260);
    // The step brings sent up to the target, so only the bypass changes below can mark the band
    // pending.
    band.StepSentFrequency(0);
    band.SetBypass(0);
    EXPECT_FALSE(band.IsPending()); // already on
    band.SetBypass(1);
    EXPECT_TRUE(band.IsOff());
    EXPECT_TRUE(band.IsPending());
    band.SetTemporaryOff(1);
    // Clearing bypass while temporary-off is set turns the band on, ending both.
    band.SetBypass(0);
    EXPECT_FALSE(band.IsOff());
}

TEST(Filter, TemporaryOffSavesAndRestores)
{
    CFilter f;
    f.SetGainIndex(260);
    f.SetTemporaryOff(1);
    // The second call saves the state left by the first, which is already off, so restoring it
    // leaves the band off.
    f.SetTemporaryOff(1);
    EXPECT_TRUE(f.IsOff());
    for (double v : f.GetCurve())
        ASSERT_EQ(v, 0.0);
    f.SetTemporaryOff(0); // restores the state saved by the second call, still off
    EXPECT_TRUE(f.IsOff());
}

TEST(Filter, KindLowPassSendsFromTheTop)
{
    CFilter f;
    f.SetSentFreq(55);
    // Switching to low-pass moves the sent frequency to the top of the range, 20000 Hz, whatever
    // it was before.
    f.SetKind(kKindLowPass);
    EXPECT_EQ(f.GetSentFreq(), 20000);
}

TEST(Filter, BandwidthIndexRoundTrips)
{
    CFilter f;
    for (int i = 0; i <= kBandwidthIndexMax; ++i) {
        f.SetBandwidthIndex(i);
        ASSERT_EQ(f.GetBandwidthIndex(), i);
    }
    // 295 is also checked on its own because ItemBytes packs it as 0x27 0x01.
    f.SetBandwidthIndex(295);
    EXPECT_EQ(f.GetBandwidthIndex(), 295);
}

TEST(Filter, ResetBandAndCopy)
{
    OnlineScope online(1);
    CFilter source;
    source.SetKind(kKindLowShelf);
    source.SetFreq(300, 0);
    source.SetGainIndex(150);
    source.SetBandwidthIndex(120);
    source.SetSlope(1, 1);
    source.SetBandIndex(4);

    CFilter copy;
    copy.SetBandIndex(9);
    // Every setting, including the item and the curve, is copied, but the band index is not: the
    // copy keeps 9. The packed item reads 300 Hz, gain code 550 (index 150), bandwidth 120, slope
    // 1 and kind 1. The copy is not pending.
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetItem(), EqItem({44, 1, 0x26, 2, 120, 0, 1, 1}));
    EXPECT_EQ(copy.GetSentFreq(), 300);
    EXPECT_EQ(copy.GetBandIndex(), 9);
    EXPECT_FALSE(copy.IsPending());
    EXPECT_EQ(copy.GetCurve(), source.GetCurve());

    // Resetting to 63 Hz sets both the target and the sent frequency, restores bandwidth 52 and 0
    // dB, and clears pending.
    copy.ResetBand(63);
    EXPECT_EQ(copy.GetFreq(), 63);
    EXPECT_EQ(copy.GetSentFreq(), 63);
    EXPECT_EQ(copy.GetBandwidthIndex(), 52);
    EXPECT_TRUE(copy.IsOff());
    EXPECT_FALSE(copy.IsPending());
}

TEST(Filter, ItemBytes)
{
    CFilter f;
    f.SetFreq(1000, 0);
    // Layout: frequency, gain code and bandwidth as little-endian 16-bit values, then slope and
    // kind as single bytes. For example 0xE8 0x03 is 1000 and 0x58 0x02 is code 600.
    EXPECT_EQ(f.GetItem(), EqItem({0xE8, 0x03, 0x58, 0x02, 0x34, 0x00, 0x02, 0x00}));
    f.SetGainIndex(80);
    f.SetBandwidthIndex(295);
    f.SetKind(kKindHighShelf);
    f.SetSlope(1, 0);
    f.SetFreq(20000, 0);
    EXPECT_EQ(f.GetItem(), EqItem({0x20, 0x4E, 0xE0, 0x01, 0x27, 0x01, 0x01, 0x02}));
}

TEST(Filter, LoadedItemIsNotPendingAndFollowsItsGain)
{
    OnlineScope online(1);
    CFilter f;
    f.SetGainIndex(300);
    f.SetTemporaryOff(1);
    // Loading an item overrides the earlier gain and the temporary-off. Code 600 gives gain index
    // 200 (off), and the loaded frequency becomes both target and sent. Nothing is pending.
    f.SetFromItem({0x10, 0x27, 0x58, 0x02, 0x64, 0x00, 0x02, 0x00}); // 10000 Hz, code 600
    EXPECT_TRUE(f.IsOff());
    EXPECT_EQ(f.GetGainIndex(), 200);
    EXPECT_FALSE(f.IsPending());
    EXPECT_EQ(f.GetFreq(), 10000);
    EXPECT_EQ(f.GetSentFreq(), 10000);
    EXPECT_EQ(f.GetBandwidthIndex(), 100);

    // Code 0x026C is 620, which is +2.0 dB and shows at the 10000 Hz grid point.
    f.SetFromItem({0x10, 0x27, 0x6C, 0x02, 0x64, 0x00, 0x02, 0x00}); // +2.0 dB
    EXPECT_FALSE(f.IsOff());
    EXPECT_NEAR(f.GetCurve()[FreqToGridIndex(10000)], 2.0, 0.01);
}

// Any 8 bytes load into a band or a crossover filter without an out-of-range
// access, give a finite curve and pack back to the same bytes.
TEST(Filter, EveryItemPatternClassLoadsSafelyAndRoundTrips)
{
    // Each field takes seven values, including zero, in-range, boundary and both int16 extremes.
    // The loops cover all 7^5 combinations.
    const int16_t freqs[] = {0, 20, 1000, 20000, 32767, -1, -32768};
    const int16_t gainCodes[] = {600, 601, 480, 720, 0, -32768, 32767};
    const int16_t bandwidths[] = {0, 52, 295, 296, -1, 32767, -32768};
    const uint8_t slopes[] = {0, 1, 2, 6, 7, 8, 255};
    const uint8_t kinds[] = {0, 1, 2, 3, 4, 5, 255};
    const int types[] = {0, 1, 2, 3, -1};

    CFilter band;
    band.SetBandIndex(3);
    band.SetPlotRect(kPlot600x240);
    CFilter crossover;
    MakeCrossover(crossover, kKindHighPass, kTypeButterworth, 0, 20, 1);
    int checked = 0;
    for (int16_t freq : freqs)
        for (int16_t gain : gainCodes)
            for (int16_t bw : bandwidths)
                for (uint8_t slope : slopes)
                    for (uint8_t kind : kinds) {
                        const EqItem item = {static_cast<uint8_t>(freq), static_cast<uint8_t>(freq >> 8),
                                             static_cast<uint8_t>(gain), static_cast<uint8_t>(gain >> 8),
                                             static_cast<uint8_t>(bw), static_cast<uint8_t>(bw >> 8), slope, kind};
                        band.SetFromItem(item);
                        // A band must pack back exactly the bytes it loaded, even out-of-range
                        // ones.
                        ASSERT_EQ(band.GetItem(), item);
                        // The crossover's type cycles through all five entries, including 3 and
                        // -1, before each load.
                        crossover.SetType(types[checked % 5], 0);
                        crossover.SetFromItem(item);
                        for (const CFilter* f : {&band, &crossover}) {
                            for (double v : f->GetCurve())
                                ASSERT_TRUE(std::isfinite(v));
                            // Point 120's y must stay within 2^25 in size even when the curve
                            // comes from extreme values.
                            ASSERT_LT(std::abs(f->GetPoints()[120].y), 1 << 25);
                        }
                        ++checked;
                    }
    EXPECT_EQ(checked, 7 * 7 * 7 * 7 * 7);
}

// A record guards its elements with one lock of its own: with the setter and
// the scan's step-and-pack each under it, the last edit always goes out.
TEST(Filter, ScanUnderARecordLockLosesNoEdit)
{
    OnlineScope online(1);
    std::mutex lock;
    CFilter band;
    band.SetFreq(1000, 0);
    std::atomic<bool> done{false};
    std::vector<EqItem> sent;
    std::thread scan([&] {
        for (;;) {
            // done is read before taking the item. If the flag was already set and the take then
            // finds nothing, the writer has finished and nothing is left. Reading it after the
            // take could end the loop before the last edit is taken.
            const bool last = done.load();
            std::optional<EqItem> item;
            {
                std::lock_guard<std::mutex> guard(lock);
                item = band.TakePendingItem();
            }
            if (item)
                sent.push_back(*item);
            else if (last)
                return;
        }
    });
    // Every edit changes both gain and frequency under the lock, so the scan sees each pair whole.
    for (int i = 0; i < 2000; ++i) {
        std::lock_guard<std::mutex> guard(lock);
        band.SetGainIndex(100 + i % 200);
        band.SetFreq(100 + (i * 37) % 19000, 1);
    }
    done = true;
    scan.join();
    ASSERT_FALSE(sent.empty());
    std::lock_guard<std::mutex> guard(lock);
    // The last packet sent must equal the final state's item, and the element must end clear.
    EXPECT_EQ(sent.back(), band.GetItem());
    EXPECT_FALSE(band.IsPending());
}
