/*
 * Holds one output channel and moves its values between the editing pages, the parameter image and
 * the device. Setters take the edit lock, store the value and set the pending flag of the item
 * that carries it. TakeFirstPending, called on the device I/O thread, clears one flag and returns
 * that item's packet, so each call sends at most one item. The Pack helpers write items into the
 * output block; both the Send methods and StoreToImage use them, so the image and the packets
 * agree. Loaders read a block back without marking anything, and EQ mode changes spread to the
 * outputs of the same link group through g_outChannels.
 */
#include "model/KTV_OutData.h"

#include "model/BlockLayouts.h"
#include "model/ImageBytes.h"
#include "model/LinkTables.h"
#include "model/SpeakerTypes.h"

#include <algorithm>

namespace {

constexpr int kTweeterDragStyle = 11;
constexpr int kHighPassDragStyle = 12;
// Mix indices below 8 (Hi.1..Hi.8) travel in item 33; index 8 and up map to pair-mix index input -
// 8 in item 34.
constexpr int kPairMixFirst = CKTV_OutData::kMixAux1;

} // namespace

CKTV_OutData::CKTV_OutData() : CChannelRecord(TYPE_OUTPUT) {}

bool CKTV_OutData::BuildEq(int count, int first, int style, int low, int high)
{
    CEditLock lock(*this);
    return m_eq.BuildOutputEq(count, first, style, low, high);
}

bool CKTV_OutData::SetName(std::string_view text)
{
    CEditLock lock(*this);
    m_name = text;
    // The flag takes g_online, so an offline rename queues nothing; the name is stored even when
    // it does not fit the field.
    m_namePending = g_online.load();
    return FitsNameField(m_name);
}

void CKTV_OutData::SetAllPending(int v)
{
    CEditLock lock(*this);
    m_basicPending = m_hiMixPending = m_pairMixPending = m_limiterPending = v;
    StepAllFilters(v);
}

void CKTV_OutData::SetLevel(int level)
{
    CEditLock lock(*this);
    m_level = level;
    MarkBasic();
}

void CKTV_OutData::SetDelay(int delay)
{
    CEditLock lock(*this);
    m_delay = delay;
    MarkBasic();
}

void CKTV_OutData::SetChannelOn(int on)
{
    CEditLock lock(*this);
    m_on = on;
    MarkBasic();
}

void CKTV_OutData::SetPolarity(int value)
{
    {
        CEditLock lock(*this);
        m_polarity = value;
        MarkBasic();
    }
    CopyEqModeToLinkGroup();
}

void CKTV_OutData::SetEqMode(int mode)
{
    {
        CEditLock lock(*this);
        AssignEqMode(mode);
        MarkBasic();
    }
    // This output's lock is released before the partners are reached, because each partner takes
    // its own edit lock in ReceiveLinkedEqMode.
    CopyEqModeToLinkGroup();
}

// Callers already hold the edit lock; besides storing the mode, it hands the mode to the bands.
void CKTV_OutData::AssignEqMode(int mode)
{
    m_eqMode = mode;
    HandEqModeToBands(mode);
}

void CKTV_OutData::CopyEqModeToLinkGroup()
{
    // A channel outside 0..OUT_COUNT-1 counts as group 0, unlinked. Example: outputs 0 and 1 in
    // group 3, so a change on output 0 reaches output 1, provided InitLinkTable has recorded it in
    // g_outChannels.
    const int group = m_channel >= 0 && m_channel < OUT_COUNT ? g_outLinkGroup[m_channel].load() : 0;
    if (group == 0)
        return;
    for (int j = 0; j < OUT_COUNT; ++j)
        if (j != m_channel && g_outLinkGroup[j] == group && g_outChannels[j])
            g_outChannels[j]->ReceiveLinkedEqMode(m_eqMode);
}

void CKTV_OutData::ReceiveLinkedEqMode(int mode)
{
    CEditLock lock(*this);
    // The partner applies the mode only when it differs, but marks its basic item either way so
    // that the item is sent again.
    if (m_eqMode != mode)
        AssignEqMode(mode);
    MarkBasic();
}

void CKTV_OutData::SetSpeakerType(int type)
{
    CEditLock lock(*this);
    m_speakerType = type;
    // When the EQ has no high-pass filter yet, only the type is stored.
    if (CFilter* highPass = m_eq.GetHighPass())
        highPass->SetDragStyle(IsTweeterType(type) ? kTweeterDragStyle : kHighPassDragStyle);
}

void CKTV_OutData::SetMixLevel(int input, int level)
{
    if (input < 0 || input >= kMixCount)
        return;
    // Only the low byte is kept: 300 & 0xFF = 44.
    const int v = level & 0xFF;
    CEditLock lock(*this);
    // Hi inputs 0..7 change only m_mix, and item 33 is marked only when the value actually
    // changed.
    if (input < kPairMixFirst) {
        if (m_mix[input] != v) {
            m_mix[input] = v;
            m_hiMixPending = g_online.load();
        }
        return;
    }
    // Example: input 12 (BLE-L) writes m_mix[12], m_pairMix[4] and the block byte at kPairMix + 4
    // at once, and marks item 34 even if the value is unchanged.
    m_mix[input] = m_pairMix[input - kPairMixFirst] = v;
    Block()[OutBlock::kPairMix + input - kPairMixFirst] = static_cast<BYTE>(v);
    m_pairMixPending = g_online.load();
}

void CKTV_OutData::SetHiMixLevels(const BYTE* item)
{
    CEditLock lock(*this);
    std::copy_n(item, kPairMixFirst, m_mix.begin());
}

void CKTV_OutData::SetPairMixLevels(const BYTE* item)
{
    CEditLock lock(*this);
    std::copy_n(item, kPairMixCount, m_pairMix.begin());
    // Both copies receive the same 6 bytes, so after a load m_mix[8..13] mirror m_pairMix[0..5].
    std::copy_n(item, kPairMixCount, m_mix.begin() + kPairMixFirst);
}

void CKTV_OutData::SetAllBandsBypass(int v)
{
    CEditLock lock(*this);
    for (int i = 0; i < m_eq.GetSize(); ++i)
        m_eq.GetAt(i)->SetTemporaryOff(v);
}

void CKTV_OutData::SetLinkBytes(int paired, int group)
{
    CEditLock lock(*this);
    BYTE* block = Block();
    block[OutBlock::kPaired] = static_cast<BYTE>(paired);
    block[OutBlock::kLinkGroup] = static_cast<BYTE>(group);
    // Marked with 1 rather than g_online, so item 35 is queued even while offline.
    m_limiterPending = 1;
}

int CKTV_OutData::TakeCrossoverPending()
{
    Lock lock(m_lock);
    CFilter* highPass = m_eq.GetHighPass();
    CFilter* lowPass = m_eq.GetLowPass();
    const int highPending = highPass->IsPending();
    if (highPending)
        highPass->StepSentFrequency(0);
    // The high-pass value wins when it is non-zero. Both filters are stepped in the same call, so
    // each advances one frequency step per crossover packet. Example: high 0, low 1 gives 1.
    const int result = highPending ? highPending : lowPass->IsPending();
    if (lowPass->IsPending())
        lowPass->StepSentFrequency(0);
    return result;
}

void CKTV_OutData::GetCrossoverItem(BYTE* out8) const
{
    Lock lock(m_lock);
    PackCrossoverItem(out8);
}

int CKTV_OutData::IsAllBypassed()
{
    // Recomputed on every call over all filters; a single filter that is not off gives 0.
    m_allBypassed = 1;
    for (int i = 0; i < m_eq.GetSize(); ++i)
        if (!m_eq.GetAt(i)->IsOff())
            m_allBypassed = 0;
    return m_allBypassed;
}

void CKTV_OutData::CopyEqAndLimiterFrom(const CKTV_OutData& source)
{
    {
        CEditLock lock(*this);
        Lock sourceLock(source.m_lock);
        m_eq.CopyFrom(source.m_eq);
        AssignEqMode(source.m_eqMode);
        m_threshold = source.m_threshold;
        m_attack = source.m_attack;
        m_release = source.m_release;
    }
    // Runs outside the block because UpdateResponseCurve takes m_lock on its own.
    UpdateResponseCurve();
}

void CKTV_OutData::CopySettingsFrom(const CKTV_OutData& source)
{
    {
        CEditLock lock(*this);
        Lock sourceLock(source.m_lock);
        m_eq.CopyFrom(source.m_eq);
        m_polarity = source.m_polarity;
        m_level = source.m_level;
        m_on = source.m_on;
        m_delay = source.m_delay;
        AssignEqMode(source.m_eqMode);
        m_speakerType = source.m_speakerType;
        // BLE-L and BLE-R of the mix levels stay; the pair-mix record follows the source.
        std::copy_n(source.m_mix.begin(), kMixBleL, m_mix.begin());
        m_pairMix = source.m_pairMix;
        m_threshold = source.m_threshold;
        m_attack = source.m_attack;
        m_release = source.m_release;
    }
    UpdateResponseCurve();
}

void CKTV_OutData::SetPlotRect(const Rect& rect)
{
    {
        Lock lock(m_lock);
        m_plotHeight = rect.Height();
        m_plotWidth = rect.Width();
        for (int i = 0; i < kFreqGridSize; ++i)
            m_curve[i].x = static_cast<float>(FreqToXReal(g_freqGrid[i], m_plotWidth) + kPlotLeft);
        m_eq.SetPlotRect(rect);
    }
    UpdateResponseCurve();
}

void CKTV_OutData::UpdateResponseCurve()
{
    Lock lock(m_lock);
    // Only the y values are taken from the summed band curves; x stays where SetPlotRect placed
    // it.
    m_eq.SumCurvesReal();
    const auto& summed = m_eq.GetCurvePointsReal();
    for (int i = 0; i < kFreqGridSize; ++i)
        m_curve[i].y = summed[i].y;
}

// ---- packing

void CKTV_OutData::PackBasic(BYTE* block) const
{
    block[OutBlock::kOn] = static_cast<BYTE>(m_on);
    block[OutBlock::kPolarity] = static_cast<BYTE>(m_polarity);
    PutInt16(block + OutBlock::kDelay, m_delay);
    block[OutBlock::kEqMode] = static_cast<BYTE>(m_eqMode);
    block[OutBlock::kSpeakerType] = static_cast<BYTE>(m_speakerType);
    PutInt16(block + OutBlock::kLevel, m_level);
}

// AUX1, AUX2, Opt-L and Opt-R are the same in both copies; BLE-L and BLE-R
// travel from the pair-mix record.
void CKTV_OutData::PackPairMix(BYTE* block) const
{
    for (int i = 0; i < kPairMixCount; ++i) {
        // For i 0..3 (AUX1..Opt-R) the index 8 + i is below 12, so m_mix supplies the byte; for i
        // 4 and 5 the pair-mix record does.
        const int v = kPairMixFirst + i < kMixBleL ? m_mix[kPairMixFirst + i] : m_pairMix[i];
        block[OutBlock::kPairMix + i] = static_cast<BYTE>(v);
    }
}

void CKTV_OutData::PackLimiter(BYTE* block) const
{
    PutInt16(block + OutBlock::kThreshold, m_threshold);
    PutInt16(block + OutBlock::kAttack, m_attack);
    PutInt16(block + OutBlock::kRelease, m_release);
}

void CKTV_OutData::PackHiMix(BYTE* block) const
{
    for (int i = 0; i < kPairMixFirst; ++i)
        block[OutBlock::kHiMix + i] = static_cast<BYTE>(m_mix[i]);
}

std::unique_ptr<CSendData> CKTV_OutData::SendName()
{
    Lock lock(m_lock);
    // The name goes into its field of the block first, and the item is then framed from the block.
    StoreName(OutBlock::kName);
    return ItemPacket(OutBlock::kItemName);
}

std::unique_ptr<CSendData> CKTV_OutData::SendBasic(int build)
{
    return Send(build, OutBlock::kItemBasic, [this](BYTE* block) { PackBasic(block); });
}

std::unique_ptr<CSendData> CKTV_OutData::SendCrossover(int build)
{
    return Send(build, OutBlock::kItemCrossover, [this](BYTE* block) { PackCrossoverItem(block + OutBlock::kCrossover); });
}

std::unique_ptr<CSendData> CKTV_OutData::BuildCrossoverPacket()
{
    Lock lock(m_lock);
    for (CFilter* filter : {m_eq.GetHighPass(), m_eq.GetLowPass()}) {
        // Making the sent frequency equal to the target before the step leaves no ramp, so neither
        // filter stays pending.
        filter->SetSentFreq(filter->GetFreq());
        filter->StepSentFrequency(0);
    }
    PackCrossoverItem(Block() + OutBlock::kCrossover);
    return ItemPacket(OutBlock::kItemCrossover);
}

std::unique_ptr<CSendData> CKTV_OutData::SendGroup34(int build)
{
    return Send(build, OutBlock::kItemPairMix, [this](BYTE* block) { PackPairMix(block); });
}

std::unique_ptr<CSendData> CKTV_OutData::SendLimiter(int build)
{
    return Send(build, OutBlock::kItemLimiter, [this](BYTE* block) { PackLimiter(block); });
}

std::unique_ptr<CSendData> CKTV_OutData::SendMix(int build)
{
    return Send(build, OutBlock::kItemHiMix, [this](BYTE* block) { PackHiMix(block); });
}

bool CKTV_OutData::StoreToImage()
{
    Lock lock(m_lock);
    BYTE* block = Block();
    // Bands come first, then every item packer writes into the same block. The name result is held
    // until the end, so an overlong name still lets the other items be stored.
    StoreBands(block);
    const bool nameStored = StoreName(OutBlock::kName);
    PackBasic(block);
    PackCrossoverItem(block + OutBlock::kCrossover);
    PackPairMix(block);
    PackLimiter(block);
    PackHiMix(block);
    return nameStored;
}

std::unique_ptr<CSendData> CKTV_OutData::TakeFirstPending()
{
    // Order: name, basic, crossover, pair mix, limiter, hi mix, then one band. exchange(0) clears
    // only the flag it takes, so a flag set again during packing waits for the next cycle.
    if (m_namePending.exchange(0))
        return SendName();
    if (m_basicPending.exchange(0))
        return SendBasic(1);
    if (TakeCrossoverPending())
        return SendCrossover(1);
    if (m_pairMixPending.exchange(0))
        return SendGroup34(1);
    if (m_limiterPending.exchange(0))
        return SendLimiter(1);
    if (m_hiMixPending.exchange(0))
        return SendMix(1);
    return TakePendingBand();
}

// ---- loading

void CKTV_OutData::LoadFromDevice(const BYTE* block)
{
    // The nested loaders and Set*Levels take the edit lock again while this one is held.
    CEditLock lock(*this);
    LoadBands(block);
    m_name = FieldToString(block + OutBlock::kName, OutBlock::kNameSize);
    LoadBasic(block + OutBlock::kOn);
    LoadCrossover(block + OutBlock::kCrossover);
    SetPairMixLevels(block + OutBlock::kPairMix);
    LoadLimiter(block + OutBlock::kThreshold);
    SetHiMixLevels(block + OutBlock::kHiMix);
}

void CKTV_OutData::LoadBasic(const BYTE* item)
{
    CEditLock lock(*this);
    m_on = item[0];
    m_polarity = item[1];
    // Item layout: byte 0 on, 1 polarity, 2-3 level, 4-5 delay, 6 EQ mode, 7 speaker type.
    m_level = GetInt16(item + 2);
    m_delay = GetInt16(item + 4);
    AssignEqMode(item[6]);
    m_speakerType = item[7];
}

void CKTV_OutData::LoadCrossover(const BYTE* item)
{
    CEditLock lock(*this);
    LoadCrossoverItem(item);
}

void CKTV_OutData::LoadLimiter(const BYTE* item)
{
    CEditLock lock(*this);
    m_threshold = GetInt16(item);
    m_attack = GetInt16(item + 2);
    m_release = GetInt16(item + 4);
    // The limiter values are stored for any channel; the link tables are touched only for
    // 0..OUT_COUNT-1.
    if (m_channel < 0 || m_channel >= OUT_COUNT)
        return;
    g_outPaired[m_channel] = item[6];
    // A group byte above LINK_GROUP_COUNT reads as 0, unlinked.
    g_outLinkGroup[m_channel] = item[7] <= LINK_GROUP_COUNT ? item[7] : 0;
}
