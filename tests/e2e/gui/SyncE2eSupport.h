#pragma once
// The view harness connected to the simulated amplifier over either of its
// transports (the fake HID device, or loopback TCP found by the real ping of
// 127.0.0.1), and what the synchronisation tests compare.
#include "e2e/gui/ViewHarness.h"

#include "model/BlockLayouts.h"
#include "platform/core/IoLock.h"
#include "shell/DisplayDlg.h"

#include <algorithm>
#include <string>

enum class ETransport { Hid, Tcp };

inline const char* TransportName(const testing::TestParamInfo<ETransport>& info)
{
    return info.param == ETransport::Hid ? "Hid" : "Tcp";
}

inline ViewHarnessOptions OptionsFor(ETransport transport)
{
    return {.usbPlugged = transport == ETransport::Hid, .startTcp = transport == ETransport::Tcp};
}

inline bool IsRequest(const SAmpRequest& r, int command, int type, int index, int slot = -1)
{
    return r.command == command && r.type == type && r.index == index && (slot < 0 || r.slot == slot);
}

template <class Pred> int CountRequests(CAmpSimulator& amp, Pred pred)
{
    const auto requests = amp.Requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), pred));
}

inline bool IsCurrentImageEnd(const SAmpRequest& r)
{
    return IsRequest(r, CMD_READ, TYPE_OUTPUT, OUT_COUNT - 1, 0);
}

constexpr int kSyncLimitMs = 15000;

inline bool ProgressWindowHidden()
{
    return !g_pProgressDlg || !g_pProgressDlg->IsWindowVisible();
}

// Online, the current image read, the transfer over and its window gone.
inline bool WaitSynchronised(CAmpSimulator& amp, int limitMs = kSyncLimitMs)
{
    return WaitUntil(
        [&] {
            return g_online == 1 && g_transferBusy == 0 && CountRequests(amp, IsCurrentImageEnd) > 0 &&
                   ProgressWindowHidden();
        },
        limitMs);
}

inline bool IsStatusPoll(const SAmpRequest& r)
{
    return IsRequest(r, CMD_READ, TYPE_SYSTEM, SYS_STATUS);
}

// Everything queued so far has been answered: the amplifier was polled twice
// more (a poll is queued only once the queue is empty).
inline bool WaitIdle(CAmpSimulator& amp)
{
    const int polls = CountRequests(amp, IsStatusPoll);
    return WaitUntil([&] { return CountRequests(amp, IsStatusPoll) >= polls + 2; });
}

inline bool WaitTransferEnd()
{
    return WaitUntil([] { return g_transferBusy == 0 && ProgressWindowHidden(); });
}

// The music-input and output blocks of two images are equal.
inline bool SamePresetBlocks(const CImage& a, const CImage& b)
{
    for (int type : {TYPE_MUSIC, TYPE_OUTPUT}) {
        const BlockLayout& layout = *FindBlockLayout(type);
        const auto begin = static_cast<std::ptrdiff_t>(layout.offset);
        const auto end = begin + layout.size * layout.channels;
        if (!std::equal(a.begin() + begin, a.begin() + end, b.begin() + begin))
            return false;
    }
    return true;
}

inline std::string NameOf(const CImage& image)
{
    return std::string(reinterpret_cast<const char*>(image.data() + NAME_OFFSET));
}

inline CImage CurrentImage()
{
    IoLockGuard lock(g_ioLock);
    return g_curImage;
}
