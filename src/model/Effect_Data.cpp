/*
 * Moves the effect record between its fields and the effect block of an image, under the record's
 * lock. The name, parameter bytes, crossover item and bands each go at their EffectBlock offsets.
 */
#include "model/Effect_Data.h"

#include <algorithm>

CEffect_Data::CEffect_Data() : CChannelRecord(TYPE_EFFECT)
{
    m_name = "Effect";
    m_eq.BuildEffectEq(2, 8, 20000);
}

void CEffect_Data::SetAllPending(int v)
{
    CEditLock lock(*this);
    StepAllFilters(v);
}

void CEffect_Data::LoadFromImage(const BYTE* block)
{
    CEditLock lock(*this);
    m_name = CharArrayToString(block + EffectBlock::kName, EffectBlock::kNameSize);
    for (int i = 0; i < EffectBlock::kParamCount; ++i)
        m_params[i] = block[EffectBlock::kParams[i]];
    LoadCrossoverItem(block + EffectBlock::kCrossover);
    LoadBands(block);
}

bool CEffect_Data::StoreToImage()
{
    Lock lock(m_lock);
    BYTE* block = Block();
    // A name that does not fit leaves its field unchanged, yet the parameters, bands and crossover
    // are still written. The return value reports only the name.
    const bool nameStored = StringToCharArray(block + EffectBlock::kName, EffectBlock::kNameSize, m_name);
    for (int i = 0; i < EffectBlock::kParamCount; ++i)
        block[EffectBlock::kParams[i]] = static_cast<BYTE>(m_params[i]);
    StoreBands(block);
    PackCrossoverItem(block + EffectBlock::kCrossover);
    return nameStored;
}
