#pragma once
// One of the six music inputs: 31 EQ bands with the two crossover filters, a
// name and the input's basic settings; its music-input block in the parameter
// image (288 bytes, 36 items). The scan sends its basic settings (item 31),
// its noise gate (item 33) and its bands one by one; the rest travels only in
// whole-block writes. Thread rules: ChannelRecord.h.
#include "model/ChannelRecord.h"
#include "model/PlotTypes.h"

class CMusic_InData : public CChannelRecord {
public:
    CMusic_InData();

    // Creates the 31 bands and the two crossover filters (30, 32, 20000).
    bool BuildEq(int count, int first, int high);
    // False when the name is longer than its 8-byte field takes.
    bool SetName(std::string_view text);
    // Marks item 31.
    void SetGain(int gain);
    // Both flags := v and every filter's frequency step with v.
    void SetAllPending(int v);
    // The equaliser's plot rectangle and summed curve.
    void SetPlotRect(const Rect& rect);

    int IsBasicPending() const { return m_basicPending; }
    int IsNoiseGatePending() const { return m_noiseGatePending; }
    void SetBasicPending(int v) { SetFlag(m_basicPending, v); }
    void SetNoiseGatePending(int v) { SetFlag(m_noiseGatePending, v); }

    int GetOn() const { return m_on; }
    int GetPolarity() const { return m_polarity; }
    int GetGain() const { return m_gain; }
    int GetEqMode() const { return m_eqMode; }
    int GetDelay() const { return m_delay; }
    int GetNoiseGate() const { return m_noiseGate; }
    int GetItem34Value() const { return m_item34Value; }
    int GetItem34A() const { return m_item34A; }
    int GetItem34B() const { return m_item34B; }

    // Packers: the item into the block of the current image, and its write
    // packet when build is set (call under g_ioLock).
    std::unique_ptr<CSendData> SendBasic(int build);
    std::unique_ptr<CSendData> SendNoiseGate(int build);
    std::unique_ptr<CSendData> SendCrossover(int build);
    std::unique_ptr<CSendData> SendGroup34(int build);
    // The whole record into its block; false when the name did not fit.
    bool StoreToImage();

    // Loading from a 288-byte music-input block; flags keep their values.
    void LoadFromDevice(const BYTE* block);
    void LoadBasic(const BYTE* item);
    void LoadCrossover(const BYTE* item);
    void LoadNoiseGate(const BYTE* item);
    void LoadGroup34(const BYTE* item);

protected:
    std::unique_ptr<CSendData> TakeFirstPending() override;

private:
    void PackBasic(BYTE* block) const;
    void PackNoiseGate(BYTE* block) const;
    void PackGroup34(BYTE* block) const;

    int m_on = 1;
    int m_polarity = 0;
    int m_gain = 600;
    int m_eqMode = 0;
    int m_delay = 0;
    int m_noiseGate = 40;
    int m_item34Value = 500;
    int m_item34A = 0;
    int m_item34B = 0;
    std::atomic<int> m_basicPending{0};
    std::atomic<int> m_noiseGatePending{0};
};
