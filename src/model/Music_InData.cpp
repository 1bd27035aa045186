/*
 * Keeps one music input's settings and moves them three ways: into the input's block of the
 * current image, into write packets for single items, and back from a block read from the
 * amplifier. Each Send call gives Send an item number and a packer lambda. StoreToImage uses the
 * same Pack helpers, so a packet and a whole-block store write the same bytes at the same offsets.
 * SetGain and SetAllPending set the atomic pending flags, and TakeFirstPending clears them one at
 * a time: basic, then noise gate, then bands.
 */
#include "model/Music_InData.h"

#include "model/BlockLayouts.h"
#include "model/ImageBytes.h"
#include "app/AppState.h"

CMusic_InData::CMusic_InData() : CChannelRecord(TYPE_MUSIC) {}

bool CMusic_InData::BuildEq(int count, int first, int high)
{
    CEditLock lock(*this);
    return m_eq.BuildMusicEq(count, first, high);
}

bool CMusic_InData::SetName(std::string_view text)
{
    CEditLock lock(*this);
    m_name = text;
    // The whole text is kept even when it does not fit; the false result is the only sign, and
    // StoreToImage reports the same case again.
    return FitsNameField(m_name);
}

void CMusic_InData::SetGain(int gain)
{
    CEditLock lock(*this);
    m_gain = gain;
    // The flag follows g_online at the moment of the change, so an offline gain change also clears
    // a basic item already pending.
    m_basicPending = g_online.load();
}

void CMusic_InData::SetAllPending(int v)
{
    CEditLock lock(*this);
    // Both flags get the same value, so SetAllPending(1) makes the scan send item 31 and item 33
    // before any band.
    m_basicPending = m_noiseGatePending = v;
    StepAllFilters(v);
}

void CMusic_InData::SetPlotRect(const Rect& rect)
{
    Lock lock(m_lock);
    m_eq.SetPlotRect(rect);
    // The summed curve is recomputed right after the rectangle changes, inside the same lock.
    m_eq.SumCurves();
}

void CMusic_InData::PackBasic(BYTE* block) const
{
    block[MusicBlock::kOn] = static_cast<BYTE>(m_on);
    block[MusicBlock::kPolarity] = static_cast<BYTE>(m_polarity);
    PutInt16(block + MusicBlock::kGain, m_gain);
    PutInt16(block + MusicBlock::kDelay, m_delay);
    block[MusicBlock::kEqMode] = static_cast<BYTE>(m_eqMode);
}

void CMusic_InData::PackNoiseGate(BYTE* block) const { block[MusicBlock::kNoiseGate] = static_cast<BYTE>(m_noiseGate); }

void CMusic_InData::PackGroup34(BYTE* block) const
{
    PutInt16(block + MusicBlock::kItem34Value, m_item34Value);
    block[MusicBlock::kItem34A] = static_cast<BYTE>(m_item34A);
    block[MusicBlock::kItem34B] = static_cast<BYTE>(m_item34B);
}

std::unique_ptr<CSendData> CMusic_InData::SendBasic(int build)
{
    return Send(build, MusicBlock::kItemBasic, [this](BYTE* block) { PackBasic(block); });
}

std::unique_ptr<CSendData> CMusic_InData::SendNoiseGate(int build)
{
    return Send(build, MusicBlock::kItemNoiseGate, [this](BYTE* block) { PackNoiseGate(block); });
}

std::unique_ptr<CSendData> CMusic_InData::SendCrossover(int build)
{
    // The crossover packer writes at the kCrossover offset within the block, as StoreToImage does.
    return Send(build, MusicBlock::kItemCrossover,
                [this](BYTE* block) { PackCrossoverItem(block + MusicBlock::kCrossover); });
}

std::unique_ptr<CSendData> CMusic_InData::SendGroup34(int build)
{
    return Send(build, MusicBlock::kItemGroup34, [this](BYTE* block) { PackGroup34(block); });
}

bool CMusic_InData::StoreToImage()
{
    Lock lock(m_lock);
    BYTE* block = Block();
    StoreBands(block);
    const bool nameStored = StoreName(MusicBlock::kName);
    PackBasic(block);
    PackCrossoverItem(block + MusicBlock::kCrossover);
    PackGroup34(block);
    PackNoiseGate(block);
    return nameStored;
}

std::unique_ptr<CSendData> CMusic_InData::TakeFirstPending()
{
    // exchange(0) reads and clears a flag in one step, so a flag set again after this point stays
    // set for a later call; only one item leaves per call, and build 1 asks for the packet.
    if (m_basicPending.exchange(0))
        return SendBasic(1);
    if (m_noiseGatePending.exchange(0))
        return SendNoiseGate(1);
    // With neither flag set, the choice passes to TakePendingBand.
    return TakePendingBand();
}

void CMusic_InData::LoadFromDevice(const BYTE* block)
{
    CEditLock lock(*this);
    LoadBands(block);
    m_name = FieldToString(block + MusicBlock::kName, MusicBlock::kNameSize);
    // The basic item is located by its item number times ITEM_SIZE, while the other loaders get
    // field offsets.
    LoadBasic(block + MusicBlock::kItemBasic * ITEM_SIZE);
    LoadCrossover(block + MusicBlock::kCrossover);
    LoadNoiseGate(block + MusicBlock::kNoiseGate);
    // LoadGroup34 takes the 16-bit value and the two bytes after it from this address.
    LoadGroup34(block + MusicBlock::kItem34Value);
}

void CMusic_InData::LoadBasic(const BYTE* item)
{
    CEditLock lock(*this);
    // Offsets within item 31: 1 polarity, 2 EQ mode, 3 on, 4 to 5 delay, 6 to 7 gain.
    m_on = item[3];
    m_polarity = item[1];
    m_gain = GetInt16(item + 6);
    m_delay = GetInt16(item + 4);
    m_eqMode = item[2];
    // The bands are given the EQ mode each time it is loaded, so they follow the mode read from
    // the amplifier.
    HandEqModeToBands(m_eqMode);
}

void CMusic_InData::LoadCrossover(const BYTE* item)
{
    CEditLock lock(*this);
    LoadCrossoverItem(item);
}

void CMusic_InData::LoadNoiseGate(const BYTE* item)
{
    CEditLock lock(*this);
    m_noiseGate = item[0];
}

void CMusic_InData::LoadGroup34(const BYTE* item)
{
    CEditLock lock(*this);
    m_item34Value = GetInt16(item);
    m_item34A = item[2];
    m_item34B = item[3];
}
