#pragma once
// The USB HID transport: finds the amplifiers among the HID devices, shares
// them with other running copies of the program through claims, opens one,
// and runs the write cycle over it: the front packet report by report, then
// reports into the parser until a reply is complete or a time limit passes.
// The HID calls go through the process's HID backend (g_pHidBackend).
#include "link/HidCloser.h"
#include "link/WriteCycle.h"
#include "platform/core/HidBackend.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CUsbClaimStore;

constexpr std::uint16_t g_hidVendorId = 0x0483;
constexpr std::uint16_t g_hidProductId = 0x5750;
constexpr std::uint16_t g_hidVersion = 0x0200;

// wParam of WM_DEVICECHANGE.
constexpr WPARAM DBT_DEVICEARRIVAL = 0x8000;
constexpr WPARAM DBT_DEVICEREMOVECOMPLETE = 0x8004;

struct HidDeviceChange {
    EHidChange change;
    std::string path;
};

// The input report the reader fills: report id 0, then the 64 data bytes.
extern std::array<std::uint8_t, HID_REPORT_SIZE> g_hidInReport;

class CUsbLink : public CWriteCycle {
public:
    CUsbLink(CKTVCommand& command, CUsbClaimStore& claims) : CWriteCycle(command), m_claims(claims) {}
    ~CUsbLink() override;

    // Rebuilds the list of matching device paths (vendor, product and version)
    // in enumeration order; 1 when there is one. With none, every claim is
    // released and g_hidActive cleared. An open device stays open.
    int EnumerateHidDevices();
    std::vector<std::string> DevicePaths() const;
    // The path of the device in use (or to be used); empty when none.
    std::string DevicePath() const;
    void SetDevicePath(const std::string& path);

    void CreateUsbClaimKey();
    // True when no running copy has claimed the path (also when the claim key
    // is missing; it is created then). A claim whose process has ended is free.
    bool IsHidPathFree(const std::string& path);
    // Enumerates; keeps the device path when it is listed and free, else
    // takes the first free listed path; the path is claimed in the same
    // transaction that finds it free. False (path forgotten and its claim
    // released) when none is free or none can be claimed.
    bool PickHidDevice();
    // Claims the device path for this process unless another running copy
    // holds it; 0 when it is taken or the claim could not be written.
    int ClaimHidPath();
    // Deletes this process's claim of the device path.
    int ReleaseHidPath();
    // Empties the claim key, as deleting and creating it again would: releases
    // every claim. An empty key is not written again.
    void ClearUsbClaimKey();

    // Passes the backend's arrival and removal notices to the main view: each
    // is queued here and announced by WM_DEVICECHANGE (wParam
    // DBT_DEVICEARRIVAL or DBT_DEVICEREMOVECOMPLETE).
    void StartDeviceWatch();
    void StopDeviceWatch();
    // The oldest queued notice, for the view's WM_DEVICECHANGE handler; false
    // when there is none. An arrival of a device that is not an amplifier is
    // skipped.
    bool NextDeviceChange(HidDeviceChange& change);

    // Opens the device path, claims it and sets g_hidActive. Only a path that
    // enumeration lists now is opened: a device path says nothing of the
    // device behind it once its device has gone, so an unlisted path is
    // forgotten and its claim released. False, with the device closed and
    // unclaimed, when it cannot be opened or claimed. The device's writes
    // wait no longer than their limit (CBoundedHidDevice).
    bool OpenHidDevice();
    // Closes the device; called only while the I/O thread is stopped. A write
    // of it still under way is not waited for: the device is closed once that
    // write returns, and its writer thread joined at the latest as this link
    // goes.
    void CloseHidDevice();
    bool IsOpen() const;
    // The open device (null when none); a cycle holds it, so that a close on
    // another thread ends its use rather than its life.
    std::shared_ptr<CHidDevice> Device() const;

    // UsbExchange: one write cycle. g_ioLock is held to take each report
    // from the packet and to parse each report read, not while the device is
    // written or read.
    void RunCycle(const CStopSignal& stop) override;
    void OnIoStart() override
    {
        CWriteCycle::OnIoStart();
        m_bLossReported = false;
    }

private:
    // Paths of the present devices with the amplifier's ids and version.
    static std::vector<std::string> MatchingPaths();
    static bool IsListed(const std::vector<std::string>& listed, const std::string& path);
    // The device path emptied and its claim released.
    void ForgetDevicePath();
    bool IsClaimFree(const std::string& path, const std::string& data) const;
    bool TryClaim(const std::string& path);
    void OnDeviceChange(EHidChange change, const std::string& path);

    void ReopenHidDevice(const CStopSignal& stop);
    int UsbWritePacket(CHidDevice& device, const CStopSignal& stop);
    int UsbReadReply(CHidDevice& device, const CStopSignal& stop);
    int ParseHidReport(int n);
    // Reads one report within limitMs, in short slices so that a stop or a
    // cleared g_hidActive ends it; the byte count, 0 on the time-out, -1 when
    // the device failed, kReadStopped when stopped.
    int ReadReport(CHidDevice& device, const CStopSignal& stop, int limitMs);
    // Posts WM_LINK_LOST (0, 0) once per run of the I/O thread.
    void ReportLinkLost(const CStopSignal& stop) override;

    static constexpr int kReadStopped = -2;

    CUsbClaimStore& m_claims;
    CHidCloser m_closer; // outlives every device this link opened
    std::shared_ptr<CHidDevice> m_device; // guarded by g_ioLock
    mutable std::mutex m_pathMutex;
    std::vector<std::string> m_devicePaths;
    std::string m_devicePath;
    std::string m_claimedPath; // the path this link holds a claim of, if any
    std::mutex m_changeMutex;
    std::deque<HidDeviceChange> m_changes;
    std::atomic<bool> m_bLossReported{false};
    std::int64_t m_ioStartTime = 0;
};
