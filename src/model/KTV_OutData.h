#pragma once
// One of the amplifier's ten output channels: name, basic settings (on,
// polarity, level, delay, EQ mode, speaker type), 31 EQ bands with the
// high-pass and low-pass filters, limiter values and the levels at which each
// input is mixed into it; its output block in the parameter image (296 bytes,
// 37 items) and the packers that write one item and frame it.
//
// Setters store the value and set the pending flag of the item that carries
// it to g_online. Thread rules: ChannelRecord.h.
#include "model/ChannelRecord.h"
#include "model/PlotTypes.h"
#include "app/AppState.h"

#include <array>

class CKTV_OutData : public CChannelRecord {
public:
    static constexpr int kBandCount = 31;
    static constexpr int kHighPassIndex = 31;
    static constexpr int kLowPassIndex = 32;

    // Inputs of the mix levels: Hi.1..Hi.8, then the switchable pair inputs.
    enum MixInput { kMixHi1 = 0, kMixHi8 = 7, kMixAux1 = 8, kMixAux2, kMixOptL, kMixOptR, kMixBleL, kMixBleR, kMixCount };
    static constexpr int kPairMixCount = 6; // AUX1 .. BLE-R

    CKTV_OutData();

    // Creates the 31 bands and the two crossover filters (30, 32, style, 20, 20000).
    bool BuildEq(int count, int first, int style, int low, int high);
    // Stores the name and marks item 36. False when the name is longer than
    // the 8-byte field takes: it cannot be written (the caller shows
    // "Char len error!").
    bool SetName(std::string_view text);
    // Items 31, 33, 34, 35 := v and every filter's frequency step with v; the
    // name flag keeps its value.
    void SetAllPending(int v);

    // ---- setters
    void SetLevel(int level);
    void SetDelay(int delay);
    void SetChannelOn(int on);
    void SetPolarity(int value);
    void SetEqMode(int mode);
    // Also gives the high-pass filter drag style 11 for a tweeter type, else 12.
    void SetSpeakerType(int type);
    void OnSpeakerTypeChanged(int type) {}
    // Hi.1..Hi.8: marks item 33 only when the level changes. The pair inputs:
    // both copies and the byte of the block, item 34 always marked.
    void SetMixLevel(int input, int level);
    void SetMixHi1(int v) { SetMixLevel(kMixHi1, v); }
    void SetMixHi2(int v) { SetMixLevel(kMixHi1 + 1, v); }
    void SetMixHi3(int v) { SetMixLevel(kMixHi1 + 2, v); }
    void SetMixHi4(int v) { SetMixLevel(kMixHi1 + 3, v); }
    void SetMixHi5(int v) { SetMixLevel(kMixHi1 + 4, v); }
    void SetMixHi6(int v) { SetMixLevel(kMixHi1 + 5, v); }
    void SetMixHi7(int v) { SetMixLevel(kMixHi1 + 6, v); }
    void SetMixHi8(int v) { SetMixLevel(kMixHi8, v); }
    void SetMixAux1(int v) { SetMixLevel(kMixAux1, v); }
    void SetMixAux2(int v) { SetMixLevel(kMixAux2, v); }
    void SetMixOptL(int v) { SetMixLevel(kMixOptL, v); }
    void SetMixOptR(int v) { SetMixLevel(kMixOptR, v); }
    void SetMixBleL(int v) { SetMixLevel(kMixBleL, v); }
    void SetMixBleR(int v) { SetMixLevel(kMixBleR, v); }
    // From the 8 bytes of an item 33 / item 34; nothing marked.
    void SetHiMixLevels(const BYTE* item);
    void SetPairMixLevels(const BYTE* item);
    // Temporary off of all 33 filters (non-zero saves and replaces, 0 restores).
    void SetAllBandsBypass(int v);
    // The pair flag and link group (bytes 286, 287) into the block, and item
    // 35 marked pending: what the output page does when it links outputs.
    void SetLinkBytes(int paired, int group);
    // The partner's side of an EQ mode change in its link group.
    void ReceiveLinkedEqMode(int mode);

    // ---- pending flags
    void SetNamePending(int v) { SetFlag(m_namePending, v); }
    void SetBasicPending(int v) { SetFlag(m_basicPending, v); }
    void SetLimiterPending(int v) { SetFlag(m_limiterPending, v); }
    void SetPairMixPending(int v) { SetFlag(m_pairMixPending, v); }
    void SetHiMixPending(int v) { SetFlag(m_hiMixPending, v); }
    int IsNamePending() const { return m_namePending; }
    int IsBasicPending() const { return m_basicPending; }
    int IsLimiterPending() const { return m_limiterPending; }
    int IsPairMixPending() const { return m_pairMixPending; }
    int IsHiMixPending() const { return m_hiMixPending; }
    // Steps the pending crossover filters; 1 when either was pending.
    int TakeCrossoverPending();

    // ---- getters
    int GetLevel() const { return m_level; }
    int GetDelay() const { return m_delay; }
    int GetChannelOn() const { return m_on; }
    int GetPolarity() const { return m_polarity; }
    int GetEqMode() const { return m_eqMode; }
    int GetSpeakerType() const { return m_speakerType; }
    int GetThreshold() const { return m_threshold; }
    int GetAttack() const { return m_attack; }
    int GetRelease() const { return m_release; }
    // 0 for an input outside the mix levels.
    int GetMixLevel(int input) const { return input >= 0 && input < kMixCount ? m_mix[input] : 0; }
    int GetMixHi1() const { return m_mix[kMixHi1]; }
    int GetMixHi2() const { return m_mix[kMixHi1 + 1]; }
    int GetMixHi3() const { return m_mix[kMixHi1 + 2]; }
    int GetMixHi4() const { return m_mix[kMixHi1 + 3]; }
    int GetMixHi5() const { return m_mix[kMixHi1 + 4]; }
    int GetMixHi6() const { return m_mix[kMixHi1 + 5]; }
    int GetMixHi7() const { return m_mix[kMixHi1 + 6]; }
    int GetMixHi8() const { return m_mix[kMixHi8]; }
    int GetMixAux1() const { return m_mix[kMixAux1]; }
    int GetMixAux2() const { return m_mix[kMixAux2]; }
    int GetMixOptL() const { return m_mix[kMixOptL]; }
    int GetMixOptR() const { return m_mix[kMixOptR]; }
    int GetMixBleL() const { return m_mix[kMixBleL]; }
    int GetMixBleR() const { return m_mix[kMixBleR]; }
    // The pair-mix record that item 34 carries (AUX1 .. BLE-R).
    int GetPairMixRecord(int i) const { return m_pairMix[i]; }
    int GetHighPassIndex() const { return kHighPassIndex; }
    int GetLowPassIndex() const { return kLowPassIndex; }
    // The 8 bytes of item 32 from the two crossover filters.
    void GetCrossoverItem(BYTE* out8) const;
    // 1 when every one of the 33 filters is off.
    int IsAllBypassed();

    // ---- copies between outputs (no pending flag changes)
    void CopyEqAndLimiterFrom(const CKTV_OutData& source);
    void CopySettingsFrom(const CKTV_OutData& source);

    // ---- response curve for the graph
    void SetPlotRect(const Rect& rect);
    void UpdateResponseCurve();
    const std::array<PointF, kFreqGridSize>& GetCurvePoints() const { return m_curve; }

    // ---- packers: write the item into the block of the current image and,
    // when build is non-zero, return its write packet (call under g_ioLock).
    std::unique_ptr<CSendData> SendName();
    std::unique_ptr<CSendData> SendBasic(int build);
    std::unique_ptr<CSendData> SendCrossover(int build);
    // Sends the target frequencies at once and leaves both filters not pending.
    std::unique_ptr<CSendData> BuildCrossoverPacket();
    std::unique_ptr<CSendData> SendGroup34(int build);
    std::unique_ptr<CSendData> SendLimiter(int build);
    std::unique_ptr<CSendData> SendMix(int build);
    // The whole record into its block; false when the name did not fit (the
    // name bytes then keep their content and the caller shows "Char len error!").
    bool StoreToImage();

    // ---- loading from a 296-byte output block (nothing marked pending)
    void LoadFromDevice(const BYTE* block);
    void LoadBasic(const BYTE* item);
    void LoadCrossover(const BYTE* item);
    // Also sets g_outPaired and g_outLinkGroup of the output (a group byte
    // outside 0..10 reads as 0).
    void LoadLimiter(const BYTE* item);

protected:
    std::unique_ptr<CSendData> TakeFirstPending() override;

private:
    void MarkBasic() { m_basicPending = g_online.load(); }
    void CopyEqModeToLinkGroup();
    void AssignEqMode(int mode);
    void PackBasic(BYTE* block) const;
    void PackPairMix(BYTE* block) const;
    void PackLimiter(BYTE* block) const;
    void PackHiMix(BYTE* block) const;

    std::array<PointF, kFreqGridSize> m_curve{};
    int m_plotHeight = 0;
    int m_plotWidth = 0;
    int m_polarity = 0;
    int m_on = 1;
    int m_level = 600;
    int m_delay = 0;
    int m_eqMode = 0;
    int m_speakerType = 0;
    int m_threshold = 420;
    int m_attack = 56;
    int m_release = 100;
    std::array<int, kPairMixCount> m_pairMix = {0, 0, 0, 0, 56, 100};
    // BLE-L and BLE-R start as the pair-mix record has them.
    std::array<int, kMixCount> m_mix = {100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 56, 100};
    std::atomic<int> m_namePending{0};
    std::atomic<int> m_basicPending{0};
    std::atomic<int> m_limiterPending{0};
    std::atomic<int> m_pairMixPending{0};
    std::atomic<int> m_hiMixPending{0};
    int m_allBypassed = 0;
};
