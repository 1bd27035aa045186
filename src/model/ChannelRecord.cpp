/*
 * Moves a channel record's equaliser bands and crossover filters between the record and its block
 * of the current image, and frames single items as write packets. The I/O thread's scan enters
 * through TakePendingPacket. It passes over a record whose flag says nothing has changed and tries
 * the lock without waiting. When the record's own part finds nothing, it clears the flag, and the
 * next edit's lock release sets it again.
 */
#include "model/ChannelRecord.h"

#include "model/BlockLayouts.h"
#include "model/FrameBuilder.h"
#include "model/ImageBytes.h"

#include <algorithm>

namespace {

// A frequency from outside at or below 0 Hz: the model's lowest frequency.
constexpr int kMinFreq = 20;
// For example, a stored 0 or -5 becomes 20, and 1000 stays 1000.
int SaneFreq(int f) { return f > 0 ? f : kMinFreq; }

// Target and sent frequency, type and slope, not pending. Each setter
// recomputes the response; with the slope off first, only the last one
// computes a real one.
void LoadCrossoverFilter(CFilter& filter, const BYTE* half)
{
    filter.SetSlope(kSlopeOff, 0);
    filter.SetFreq(SaneFreq(GetInt16(half + CrossoverItem::kFreq)), 0);
    filter.SetType(half[CrossoverItem::kType], 0);
    filter.SetSlope(half[CrossoverItem::kSlope], 0);
    filter.StepSentFrequency(0);
}

void PackCrossoverFilter(const CFilter& filter, BYTE* half)
{
    // The sent frequency is stored, not the target, so the block holds the value framed for the
    // amplifier.
    PutInt16(half + CrossoverItem::kFreq, filter.GetSentFreq());
    half[CrossoverItem::kType] = static_cast<BYTE>(filter.GetType());
    half[CrossoverItem::kSlope] = static_cast<BYTE>(filter.GetSlope());
}

} // namespace

CChannelRecord::CChannelRecord(int blockType) : m_blockType(blockType) {}

void CChannelRecord::SetChannel(int n)
{
    Lock lock(m_lock);
    m_channel = n;
}

void CChannelRecord::SetCurveColorRef(std::uint32_t colorRef) { m_colorRef = colorRef; }

void CChannelRecord::SetCurveColor(std::uint32_t argb) { m_curveColor = argb; }

int CChannelRecord::IsBandPending(int i) const
{
    Lock lock(m_lock);
    const CFilter* filter = m_eq.GetAt(i);
    return filter ? filter->IsPending() : 0;
}

int CChannelRecord::GetBandSentFreq(int i) const
{
    Lock lock(m_lock);
    const CFilter* filter = m_eq.GetAt(i);
    return filter ? filter->GetSentFreq() : 0;
}

std::unique_ptr<CSendData> CChannelRecord::TakePendingPacket(bool& busy)
{
    busy = false;
    // The acquire load pairs with the release store in CEditLock, so a record with no edit since
    // its last empty scan is skipped without touching the lock.
    if (!m_mayBePending.load(std::memory_order_acquire))
        return nullptr;
    // Only tried: while the user-interface thread holds the lock, the scan reports busy and moves
    // on instead of waiting.
    std::unique_lock lock(m_lock, std::try_to_lock);
    if (!lock.owns_lock()) {
        busy = true;
        return nullptr;
    }
    auto packet = TakeFirstPending();
    // Cleared only after an empty scan under the lock; an edit finishing later sets the flag again
    // on release, so its change is not missed.
    if (!packet)
        m_mayBePending.store(false, std::memory_order_relaxed);
    return packet;
}

std::unique_ptr<CSendData> CChannelRecord::SendEqBand(int j, int item)
{
    Lock lock(m_lock);
    return BandPacket(j, m_eq.GetItem(j), item);
}

BYTE* CChannelRecord::Block() const { return BlockAt(0, m_blockType, m_channel); }

std::unique_ptr<CSendData> CChannelRecord::ItemPacket(int item) const
{
    return BuildItemWritePacket(m_blockType, m_channel, item);
}

std::unique_ptr<CSendData> CChannelRecord::BandPacket(int j, const EqItem& bytes, int item) const
{
    // Band j's bytes go to offset ITEM_SIZE * j; band 3, for instance, lands at the fourth item of
    // the block.
    std::copy(bytes.begin(), bytes.end(), Block() + ITEM_SIZE * j);
    return ItemPacket(item);
}

std::unique_ptr<CSendData> CChannelRecord::TakePendingBand()
{
    const auto band = m_eq.TakeFirstPendingBand();
    // The band's index serves as both its block slot and its item number.
    return band ? BandPacket(band->index, band->item, band->index) : nullptr;
}

void CChannelRecord::StepAllFilters(int v)
{
    for (int i = 0; i < m_eq.GetSize(); ++i)
        m_eq.GetAt(i)->StepSentFrequency(v);
}

void CChannelRecord::LoadBands(const BYTE* block)
{
    // The last two elements are the crossover filters and are not block items here; with 11
    // elements, items 0 to 8 load.
    for (int j = 0; j < m_eq.GetSize() - 2; ++j) {
        EqItem item;
        std::copy_n(block + ITEM_SIZE * j, ITEM_SIZE, item.begin());
        // The frequency is made sane inside the item bytes before SetFromItem reads them.
        PutInt16(item.data(), SaneFreq(GetInt16(item.data())));
        m_eq.SetFromItem(item, j);
    }
}

void CChannelRecord::StoreBands(BYTE* block) const
{
    for (int j = 0; j < m_eq.GetSize() - 2; ++j) {
        const EqItem item = m_eq.GetItem(j);
        std::copy(item.begin(), item.end(), block + ITEM_SIZE * j);
    }
}

void CChannelRecord::LoadCrossoverItem(const BYTE* item)
{
    LoadCrossoverFilter(*m_eq.GetHighPass(), item + CrossoverItem::kHighPass);
    LoadCrossoverFilter(*m_eq.GetLowPass(), item + CrossoverItem::kLowPass);
}

void CChannelRecord::PackCrossoverItem(BYTE* item) const
{
    PackCrossoverFilter(*m_eq.GetHighPass(), item + CrossoverItem::kHighPass);
    PackCrossoverFilter(*m_eq.GetLowPass(), item + CrossoverItem::kLowPass);
}

void CChannelRecord::HandEqModeToBands(int mode)
{
    for (int j = 0; j < m_eq.GetSize() - 2; ++j)
        m_eq.GetAt(j)->SetEqMode(mode);
}

bool CChannelRecord::StoreName(int offset) const
{
    if (!FitsNameField(m_name))
        return false;
    BYTE* field = Block() + offset;
    // Zero-filled first so a shorter name leaves nothing of the previous one; "AB" over "ABCDEFGH"
    // gives A, B and six zero bytes.
    std::fill_n(field, kNameFieldChars, BYTE(0));
    std::copy(m_name.begin(), m_name.end(), field);
    return true;
}
