#pragma once
// The microphone input: 9 EQ bands with the two crossover filters, a name and
// a few raw settings; its microphone block in the parameter image (112 bytes,
// 14 items). Loaded from and written back into the image only: no page edits
// it and the scan never visits it. Thread rules: ChannelRecord.h.
#include "model/ChannelRecord.h"

class CMIC_InData : public CChannelRecord {
public:
    CMIC_InData();

    // Creates the 9 bands and the two crossover filters (8, 10, 20000).
    bool BuildEq(int count, int first, int high);
    // The first 8 characters of text.
    void SetName(std::string_view text);
    // Every filter's frequency step with v.
    void SetAllPending(int v);

    int GetLevel() const { return m_level; }
    int GetOn() const { return m_on; }
    int GetByte74() const { return m_byte74; }
    int GetPolarity() const { return m_polarity; }
    int GetDelay() const { return m_delay; }
    int GetGain() const { return m_gain; }
    int GetNoiseGate() const { return m_noiseGate; }
    int GetItem12Value() const { return m_item12Value; }
    int GetItem12A() const { return m_item12A; }
    int GetItem12B() const { return m_item12B; }

    // Loads from a 112-byte microphone block; nothing is marked pending.
    void LoadFromDevice(const BYTE* block);
    // The whole record into the microphone block of the current image.
    bool StoreToImage();

private:
    int m_level = 0;
    int m_on = 1;
    int m_byte74 = 1;
    int m_polarity = 0;
    int m_delay = 0;
    int m_gain = 400;
    int m_noiseGate = 40;
    int m_item12Value = 500;
    int m_item12A = 0;
    int m_item12B = 0;
};
