#pragma once
// The effect block of the parameter image (152 bytes): a name, eleven raw
// parameter bytes and a small equaliser of three bands with its crossover
// filters. Loaded from and written back into the image only; the application
// never sends it. Thread rules: ChannelRecord.h.
#include "model/BlockLayouts.h"
#include "model/ChannelRecord.h"

#include <array>

class CEffect_Data : public CChannelRecord {
public:
    CEffect_Data();

    // Every filter's frequency step with v.
    void SetAllPending(int v);

    // Loads from a 152-byte effect block; nothing is marked pending.
    void LoadFromImage(const BYTE* block);
    // The whole record into the effect block of the current image; false when
    // the name is longer than 7 characters (its field then keeps its content).
    bool StoreToImage();

private:
    std::array<int, EffectBlock::kParamCount> m_params = {20, 84, 50, 68, 0, 18, 50, 0, 40, 50, 0};
};
