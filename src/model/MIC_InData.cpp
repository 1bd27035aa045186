/*
 * Holds the microphone input's settings and moves them between a microphone block of the parameter
 * image and the record. LoadFromDevice reads every field from a given block under the edit lock.
 * StoreToImage writes the fields back into Block() under m_lock, using the same MicBlock offsets,
 * and returns whether the name was stored.
 */
#include "model/MIC_InData.h"

#include "model/BlockLayouts.h"
#include "model/ImageBytes.h"

#include <algorithm>

CMIC_InData::CMIC_InData() : CChannelRecord(TYPE_MIC) {}

bool CMIC_InData::BuildEq(int count, int first, int high)
{
    CEditLock lock(*this);
    return m_eq.BuildMicEq(count, first, high);
}

void CMIC_InData::SetName(std::string_view text)
{
    CEditLock lock(*this);
    // Longer text is cut to kNameFieldChars characters, so the name is shortened rather than
    // refused.
    m_name = text.substr(0, kNameFieldChars);
}

void CMIC_InData::SetAllPending(int v)
{
    CEditLock lock(*this);
    StepAllFilters(v);
}

void CMIC_InData::LoadFromDevice(const BYTE* block)
{
    CEditLock lock(*this);
    LoadBands(block);
    // The name's bytes as they are, up to the first zero.
    const BYTE* name = block + MicBlock::kName;
    // If the field holds no zero, all kNameSize bytes are taken; a zero first byte gives an empty
    // name.
    m_name.assign(name, std::find(name, name + MicBlock::kNameSize, BYTE(0)));
    m_level = block[MicBlock::kLevel];
    m_polarity = block[MicBlock::kPolarity];
    m_on = block[MicBlock::kOn];
    m_byte74 = block[MicBlock::kByte74];
    m_delay = GetInt16(block + MicBlock::kDelay);
    m_gain = GetInt16(block + MicBlock::kGain);
    m_noiseGate = block[MicBlock::kNoiseGate];
    m_item12Value = GetInt16(block + MicBlock::kItem12Value);
    m_item12A = block[MicBlock::kItem12A];
    m_item12B = block[MicBlock::kItem12B];
    LoadCrossoverItem(block + MicBlock::kCrossover);
}

bool CMIC_InData::StoreToImage()
{
    Lock lock(m_lock);
    BYTE* block = Block();
    StoreBands(block);
    // A failed name store does not stop the remaining fields from being written; its result is
    // only returned at the end.
    const bool nameStored = StoreName(MicBlock::kName);
    // The casts keep the low 8 bits, so a level of 300 is stored as 44.
    block[MicBlock::kLevel] = static_cast<BYTE>(m_level);
    block[MicBlock::kByte74] = static_cast<BYTE>(m_byte74);
    block[MicBlock::kOn] = static_cast<BYTE>(m_on);
    block[MicBlock::kPolarity] = static_cast<BYTE>(m_polarity);
    PutInt16(block + MicBlock::kDelay, m_delay);
    PutInt16(block + MicBlock::kGain, m_gain);
    PackCrossoverItem(block + MicBlock::kCrossover);
    PutInt16(block + MicBlock::kItem12Value, m_item12Value);
    block[MicBlock::kItem12A] = static_cast<BYTE>(m_item12A);
    block[MicBlock::kItem12B] = static_cast<BYTE>(m_item12B);
    block[MicBlock::kNoiseGate] = static_cast<BYTE>(m_noiseGate);
    return nameStored;
}
