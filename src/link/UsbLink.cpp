#include "link/UsbLink.h"

#include "link/BoundedHidDevice.h"
#include "link/KTVCommand.h"
#include "link/LinkState.h"
#include "link/UsbClaimStore.h"
#include "platform/core/Clock.h"
#include "platform/core/IoLock.h"
#include "platform/core/ProcessIdentity.h"
#include "platform/core/StopSignal.h"
#include "app/WindowMessages.h"

#include <algorithm>
#include <utility>

std::array<std::uint8_t, HID_REPORT_SIZE> g_hidInReport{};

namespace {

constexpr int kWriteLimitMs = 20;    // per output report
constexpr int kReportLimitMs = 2000; // per input report
constexpr int kReplyLimitMs = 3000;  // per cycle
constexpr int kReadSliceMs = 50;
constexpr int kLateReplyPauseMs = 10;

} // namespace

CUsbLink::~CUsbLink()
{
    CloseHidDevice();
}

std::vector<std::string> CUsbLink::MatchingPaths()
{
    std::vector<std::string> paths;
    if (CHidBackend* backend = g_pHidBackend.load())
        for (const HidDeviceInfo& info : backend->Enumerate(g_hidVendorId, g_hidProductId))
            if (info.vendorId == g_hidVendorId && info.productId == g_hidProductId && info.version == g_hidVersion)
                paths.push_back(info.path);
    return paths;
}

int CUsbLink::EnumerateHidDevices()
{
    std::vector<std::string> paths = MatchingPaths();
    const bool found = !paths.empty();
    {
        std::lock_guard lock(m_pathMutex);
        m_devicePaths = std::move(paths);
    }
    if (found)
        return 1;
    ClearUsbClaimKey();
    g_hidActive = 0;
    return 0;
}

std::vector<std::string> CUsbLink::DevicePaths() const
{
    std::lock_guard lock(m_pathMutex);
    return m_devicePaths;
}

std::string CUsbLink::DevicePath() const
{
    std::lock_guard lock(m_pathMutex);
    return m_devicePath;
}

void CUsbLink::SetDevicePath(const std::string& path)
{
    std::lock_guard lock(m_pathMutex);
    m_devicePath = path;
}

void CUsbLink::CreateUsbClaimKey()
{
    if (!m_claims.OpenKey())
        m_claims.CreateKey();
}

bool CUsbLink::IsHidPathFree(const std::string& path)
{
    if (!m_claims.OpenKey()) {
        m_claims.CreateKey();
        return true;
    }
    const std::optional<std::string> claim = m_claims.ReadValue(path);
    return !claim || IsClaimFree(path, *claim);
}

// A claim is free when the process it names no longer runs, and for this link
// when it is its own claim of the path in use.
bool CUsbLink::IsClaimFree(const std::string& path, const std::string& data) const
{
    if (!IsProcessRunning(data))
        return true;
    std::lock_guard lock(m_pathMutex);
    return path == m_claimedPath && path == m_devicePath && data == CurrentProcessIdentity();
}

bool CUsbLink::TryClaim(const std::string& path)
{
    const std::string self = CurrentProcessIdentity();
    const auto free = [&](const std::string& data) { return IsClaimFree(path, data); };
    if (m_claims.ClaimValue(path, self, free) != CUsbClaimStore::EClaim::Claimed)
        return false;
    std::string previous;
    {
        std::lock_guard lock(m_pathMutex);
        previous = std::exchange(m_claimedPath, path);
    }
    if (!previous.empty() && previous != path)
        m_claims.ReleaseValue(previous, self);
    return true;
}

bool CUsbLink::PickHidDevice()
{
    EnumerateHidDevices();
    const std::vector<std::string> listed = DevicePaths();
    const std::string current = DevicePath();
    if (!current.empty() && IsListed(listed, current) && TryClaim(current))
        return true;
    for (const std::string& path : listed)
        if (TryClaim(path)) {
            SetDevicePath(path);
            return true;
        }
    ForgetDevicePath();
    return false;
}

bool CUsbLink::IsListed(const std::vector<std::string>& listed, const std::string& path)
{
    return std::find(listed.begin(), listed.end(), path) != listed.end();
}

void CUsbLink::ForgetDevicePath()
{
    ReleaseHidPath();
    SetDevicePath({});
}

int CUsbLink::ClaimHidPath()
{
    return TryClaim(DevicePath()) ? 1 : 0;
}

int CUsbLink::ReleaseHidPath()
{
    const std::string path = DevicePath();
    m_claims.ReleaseValue(path, CurrentProcessIdentity());
    std::lock_guard lock(m_pathMutex);
    if (m_claimedPath == path)
        m_claimedPath.clear();
    return 1;
}

void CUsbLink::ClearUsbClaimKey()
{
    m_claims.ClearKey();
    std::lock_guard lock(m_pathMutex);
    m_claimedPath.clear();
}

void CUsbLink::StartDeviceWatch()
{
    if (CHidBackend* backend = g_pHidBackend.load())
        backend->SetChangeHandler([this](EHidChange change, const std::string& path) { OnDeviceChange(change, path); });
}

void CUsbLink::StopDeviceWatch()
{
    if (CHidBackend* backend = g_pHidBackend.load())
        backend->SetChangeHandler(nullptr);
}

void CUsbLink::OnDeviceChange(EHidChange change, const std::string& path)
{
    {
        std::lock_guard lock(m_changeMutex);
        m_changes.push_back({change, path});
    }
    PostToView(WM_DEVICECHANGE, change == EHidChange::Arrived ? DBT_DEVICEARRIVAL : DBT_DEVICEREMOVECOMPLETE, 0);
}

bool CUsbLink::NextDeviceChange(HidDeviceChange& change)
{
    for (;;) {
        {
            std::lock_guard lock(m_changeMutex);
            if (m_changes.empty())
                return false;
            change = std::move(m_changes.front());
            m_changes.pop_front();
        }
        if (change.change == EHidChange::Removed)
            return true;
        if (IsListed(MatchingPaths(), change.path))
            return true;
    }
}

bool CUsbLink::OpenHidDevice()
{
    CHidBackend* backend = g_pHidBackend.load();
    const std::string path = DevicePath();
    if (!backend || path.empty())
        return false;
    if (!IsListed(MatchingPaths(), path)) { // its number may name another device by now
        ForgetDevicePath();
        return false;
    }
    std::unique_ptr<CHidDevice> device = backend->Open(path);
    if (!device || !ClaimHidPath()) { // a device that cannot be claimed stays unused
        ReleaseHidPath();
        return false;
    }
    {
        IoLockGuard lock(g_ioLock);
        m_device = std::make_shared<CBoundedHidDevice>(std::move(device), m_closer);
    }
    g_hidActive = 1;
    return true;
}

void CUsbLink::CloseHidDevice()
{
    IoLockGuard lock(g_ioLock);
    m_device.reset();
}

bool CUsbLink::IsOpen() const
{
    IoLockGuard lock(g_ioLock);
    return m_device != nullptr;
}

std::shared_ptr<CHidDevice> CUsbLink::Device() const
{
    IoLockGuard lock(g_ioLock);
    return m_device;
}

void CUsbLink::RunCycle(const CStopSignal& stop)
{
    m_ioStartTime = MonotonicMs();
    const std::shared_ptr<CHidDevice> device = Device();
    if (!device) {
        ReopenHidDevice(stop);
        return;
    }
    if (UsbWritePacket(*device, stop) == 1)
        UsbReadReply(*device, stop);
}

void CUsbLink::ReportLinkLost(const CStopSignal& stop)
{
    if (!stop.IsRequested() && !m_bLossReported.exchange(true))
        PostLinkLost(stop, 0);
}

// The device handle is not open at the start of a cycle: open it again and
// write the front packet from its first byte, its writes counted anew, to a
// parser that starts clean.
void CUsbLink::ReopenHidDevice(const CStopSignal& stop)
{
    if (!OpenHidDevice()) {
        ReportLinkLost(stop);
        return;
    }
    IoLockGuard lock(g_ioLock);
    m_command.RestartFrontPacket();
    m_command.ResetParser();
}

// Each report is taken from the packet under g_ioLock and written without it.
// A report the device has not taken within kWriteLimitMs is written on in the
// background (CBoundedHidDevice) and the cycle goes on: when the device takes
// nothing, the reply does not come and the read's limit ends the link.
int CUsbLink::UsbWritePacket(CHidDevice& device, const CStopSignal& stop)
{
    CSendData* packet = nullptr;
    {
        IoLockGuard lock(g_ioLock);
        packet = g_hidActive == 1 ? FrontOrNextPending() : nullptr;
        if (!packet || !MayWrite(*packet, stop))
            return 0;
    }
    for (;;) {
        {
            IoLockGuard lock(g_ioLock);
            if (m_command.FrontPacket() != packet) // the queue was cleared meanwhile
                return 0;
            if (!packet->NextHidReport())
                return 1;
        }
        if (device.Write(g_hidOutReport.data(), kWriteLimitMs) < 0) {
            ReportLinkLost(stop); // the device is gone
            return 0;
        }
        if (g_hidActive == 0 || stop.IsRequested())
            return 0;
    }
}

int CUsbLink::ReadReport(CHidDevice& device, const CStopSignal& stop, int limitMs)
{
    for (int waited = 0; waited < limitMs; waited += kReadSliceMs) {
        if (g_hidActive == 0 || stop.IsRequested())
            return kReadStopped;
        int n = device.Read(g_hidInReport.data() + 1, std::min(kReadSliceMs, limitMs - waited));
        if (n != 0)
            return n;
    }
    return 0;
}

int CUsbLink::ParseHidReport(int n)
{
    return m_command.OnHidReport(g_hidInReport.data(), n);
}

// Reports are read without g_ioLock and parsed under it.
int CUsbLink::UsbReadReply(CHidDevice& device, const CStopSignal& stop)
{
    const CSendData* packet = BeginReply();
    for (;;) {
        g_hidInReport.fill(0);
        int n = ReadReport(device, stop, CKTVCommand::REPLY_WAIT_MS);
        if (n == 0) { // the reply wait is over: a frame still incomplete was cut or false
            if (ReplyEnded(packet, [this] { return m_command.OnReplyWaitOver(); }))
                return 1;
            n = ReadReport(device, stop, kReportLimitMs - CKTVCommand::REPLY_WAIT_MS);
        }
        if (n == kReadStopped)
            return 0;
        if (n < 0) { // the device failed or went away
            ReportLinkLost(stop);
            return 0;
        }
        if (n == 0) { // no report within the limit
            if (g_hidActive == 1)
                ReportLinkLost(stop);
            return 1;
        }
        if (ReplyEnded(packet, [this] { return ParseHidReport(HID_REPORT_SIZE); }))
            return 1;
        if (MonotonicMs() - m_ioStartTime > kReplyLimitMs) {
            stop.SleepFor(kLateReplyPauseMs);
            if (g_hidActive == 1)
                ReportLinkLost(stop);
            return 0;
        }
    }
}
