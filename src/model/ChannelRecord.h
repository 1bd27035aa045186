#pragma once
// What the four channel records (effect, microphone input, music input,
// output) share: a name, a channel number, two colours and an equaliser, all
// guarded by the record's own lock.
//
// Threads: setters, loads and copies run on the user-interface thread; the
// pending-item scan clears flags and packs values on the device I/O thread.
// Every change of values or flags, and every packing, holds the record's
// lock, so a scan never interleaves with an edit and no edit is lost. The
// lock is held only for a few microseconds, never across I/O; the scan only
// tries it (a busy record is visited again on the next cycle), so the I/O
// thread never waits for the user-interface thread. The user-interface
// thread reads values without the lock (it is their only writer); it
// changes a filter only through EditBand / EditEQ, and never takes g_ioLock
// while it holds a record's guard.
#include "model/DataDefine.h"
#include "model/KTVEQ.h"
#include "model/SendData.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

class CChannelRecord {
public:
    // Holds the record's lock for its life; on release it tells the scan that
    // the record may have something pending.
    class CEditLock {
    public:
        explicit CEditLock(const CChannelRecord& record) : m_record(record) { m_record.m_lock.lock(); }
        ~CEditLock()
        {
            m_record.m_mayBePending.store(true, std::memory_order_release);
            m_record.m_lock.unlock();
        }
        CEditLock(const CEditLock&) = delete;
        CEditLock& operator=(const CEditLock&) = delete;

    private:
        const CChannelRecord& m_record;
    };

    // Guarded access to part of a record (a filter or the equaliser): valid,
    // and holding the record's lock, for as long as it lives. Meant for one
    // statement (`out.EditBand(3)->SetGainIndex(210);`) or a short block.
    template <class T>
    class CEditGuard {
    public:
        CEditGuard(const CChannelRecord& record, T* target) : m_lock(record), m_target(target) {}
        T* operator->() const { return m_target; }
        T& operator*() const { return *m_target; }
        T* get() const { return m_target; }
        explicit operator bool() const { return m_target != nullptr; }

    private:
        CEditLock m_lock;
        T* m_target;
    };

    explicit CChannelRecord(int blockType);
    virtual ~CChannelRecord() = default;
    CChannelRecord(const CChannelRecord&) = delete;
    CChannelRecord& operator=(const CChannelRecord&) = delete;

    void SetChannel(int n);
    int GetChannel() const { return m_channel; }
    void SetCurveColorRef(std::uint32_t colorRef);
    void SetCurveColor(std::uint32_t argb);
    std::uint32_t GetCurveColorRef() const { return m_colorRef; }
    std::uint32_t GetCurveColor() const { return m_curveColor; }
    std::string GetName() const { return m_name; }

    // The equaliser and its elements, for reading (null outside the set).
    const CKTVEQ& GetEQ() const { return m_eq; }
    int GetElementCount() const { return m_eq.GetSize(); }
    const CFilter* GetBand(int i) const { return m_eq.GetAt(i); }
    const CFilter* GetHighPass() const { return m_eq.GetHighPass(); }
    const CFilter* GetLowPass() const { return m_eq.GetLowPass(); }
    // The same for changing them (the target is null outside the set).
    CEditGuard<CFilter> EditBand(int i) { return {*this, m_eq.GetAt(i)}; }
    CEditGuard<CKTVEQ> EditEQ() { return {*this, &m_eq}; }
    // An element's pending flag and sent frequency, which the scan changes.
    int IsBandPending(int i) const;
    int GetBandSentFreq(int i) const;

    // The scan's visit (device I/O thread, g_ioLock held): clears the first
    // pending item of this record in the scan's order, packs it and returns
    // its write packet. Null when nothing is pending, or when the record is
    // being edited right now (`busy` then says so; nothing was taken).
    std::unique_ptr<CSendData> TakePendingPacket(bool& busy);

    // Band j's item into the block of the current image and its write packet
    // as item number `item` (call under g_ioLock).
    std::unique_ptr<CSendData> SendEqBand(int j, int item);

protected:
    using Lock = std::lock_guard<std::recursive_mutex>;

    // The record's part of the scan, called with the lock held; null when
    // nothing of the record is pending. Records the scan never visits keep
    // the default.
    virtual std::unique_ptr<CSendData> TakeFirstPending() { return nullptr; }

    // A pending flag of the record := v.
    void SetFlag(std::atomic<int>& flag, int v)
    {
        CEditLock lock(*this);
        flag = v;
    }

    // The record's block in the current image.
    BYTE* Block() const;
    // Packs with `pack` into the block under the lock; the item's write
    // packet when build is set.
    template <class Pack>
    std::unique_ptr<CSendData> Send(int build, int item, Pack pack)
    {
        Lock lock(m_lock);
        pack(Block());
        return build ? ItemPacket(item) : nullptr;
    }
    // The write packet of one item of the record's block.
    std::unique_ptr<CSendData> ItemPacket(int item) const;
    // Writes band j's item into the block and returns its packet as item `item`.
    std::unique_ptr<CSendData> BandPacket(int j, const EqItem& bytes, int item) const;
    // The first pending band, stepped, packed and framed; null when none.
    std::unique_ptr<CSendData> TakePendingBand();

    // Every element's frequency step with flag v (the part of SetAllPending
    // that every record shares).
    void StepAllFilters(int v);
    // Bands 0 .. count-3 from / to the first items of a block.
    void LoadBands(const BYTE* block);
    void StoreBands(BYTE* block) const;
    // The two crossover filters from / to an 8-byte crossover item (sent
    // frequency, type and slope of each). Loading sets target and sent
    // frequency and leaves both filters not pending.
    void LoadCrossoverItem(const BYTE* item);
    void PackCrossoverItem(BYTE* item) const;
    // Every band's copy of the channel's EQ mode.
    void HandEqModeToBands(int mode);

    // Writes the name into an 8-byte name field of the block: up to 8
    // characters, zero-filled. False, and the field unchanged, when longer.
    bool StoreName(int offset) const;

    CKTVEQ m_eq;
    std::string m_name;
    int m_channel = 0;
    std::uint32_t m_colorRef = 0;
    std::uint32_t m_curveColor = 0xFF000000; // opaque black
    mutable std::recursive_mutex m_lock;

private:
    mutable std::atomic<bool> m_mayBePending{false};
    const int m_blockType;
};

// Colours as the channel tree gives them: a GDI colour reference and an
// opaque ARGB colour of the same red, green and blue.
constexpr std::uint32_t RgbRef(int r, int g, int b) { return std::uint32_t(r | g << 8 | b << 16); }
constexpr std::uint32_t OpaqueArgb(int r, int g, int b) { return std::uint32_t(0xFF000000u | r << 16 | g << 8 | b); }

// The longest name an 8-byte name field takes (a load accepts a full field).
constexpr std::size_t kNameFieldChars = 8;
// Whether a name fits an 8-byte name field.
inline bool FitsNameField(std::string_view name) { return name.size() <= kNameFieldChars; }
