#pragma once
// The simulated amplifier: its memory and answers (CAmpModel), the faults a
// test scripts, a TCP server on 127.0.0.1 and a fake HID device, both of
// which put the same amplifier behind them.
//
//   CAmpSimulator amp;
//   amp.StartTcp(0);                      // a free port: amp.TcpPort()
//   CScopedHidBackend hid(&amp.Hid());    // the USB transport finds the fake device
//   CScopedNetBackend net(&amp.Net());    // the reachability check sees it leave the network
//   amp.Inject({.kind = EAmpFault::Refuse, .match = {.type = TYPE_SYSTEM, .index = SYS_VERSION}});
//   amp.WithModel([](CAmpModel& m) { m.SetVersion("ZIVO-VE2.00"); });
#include "amp-sim/AmpFault.h"
#include "amp-sim/AmpModel.h"
#include "amp-sim/FakeHidBackend.h"
#include "amp-sim/FakeNetBackend.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class CAmpLoader;
class CAmpTcpServer;
class CFrameAssembler;
enum class EAmpLink;

// One request as the amplifier received it.
struct SAmpRequest {
    int command;
    int slot;
    int type;
    int index;
    int subCode;
    std::vector<BYTE> payload;
};

// What a transport does with one request.
struct SAmpResponse {
    std::vector<BYTE> reply; // empty: nothing is sent
    int delayMs = 0;         // the reply goes out this much later
    int gapMs = 0;           // and one byte (HID: one report) every gapMs
    bool close = false;      // then close the connection / unplug the device
    int replugMs = -1;       // HID: the device comes back after this long
    int restartMs = -1;      // HID: after the reply the device restarts and comes
                             // back under a new path this much later; TCP: the
                             // amplifier restarts, off the network this long
};

class CAmpSimulator {
public:
    CAmpSimulator();
    ~CAmpSimulator();
    CAmpSimulator(const CAmpSimulator&) = delete;
    CAmpSimulator& operator=(const CAmpSimulator&) = delete;

    // Listens on 127.0.0.1 at the port (0 picks a free one). False when the
    // port cannot be had.
    bool StartTcp(std::uint16_t port = 0);
    std::uint16_t TcpPort() const;
    void StopTcp();
    // The TCP server holds a connection.
    bool HasTcpClient() const;

    // The fake HID device; install it with CScopedHidBackend.
    CFakeHidBackend& Hid() { return m_hid; }
    // The amplifier's presence on the network; install it with CScopedNetBackend.
    CFakeNetBackend& Net() { return m_net; }

    void Inject(const SAmpFault& fault);
    void ClearFaults();

    // Runs f on the amplifier's memory under the simulator's lock.
    template <class F>
    auto WithModel(F&& f)
    {
        std::lock_guard lock(m_mutex);
        return f(m_model);
    }
    // Runs f on the firmware loader under the simulator's lock.
    template <class F>
    auto WithLoader(F&& f)
    {
        std::lock_guard lock(m_mutex);
        return f(*m_loader);
    }
    // Every request received so far, in order.
    std::vector<SAmpRequest> Requests() const;
    void ClearRequests();

    // The transports' entry: answers one request, with the scripted faults.
    SAmpResponse Respond(const CFrameAssembler& request, EAmpLink link);
    // Bytes as a transport received them, before framing (the loader's wake-up).
    void Observe(const BYTE* bytes, std::size_t n);

private:
    bool TakeFault(const CFrameAssembler& request, SAmpFault& fault);
    void AppendAnswer(const CFrameAssembler& request, EAmpLink link, std::vector<BYTE>& bytes);
    SAmpResponse Answer(const CFrameAssembler& request, EAmpLink link);

    mutable std::mutex m_mutex;
    CAmpModel m_model;
    std::unique_ptr<CAmpLoader> m_loader;
    std::deque<SAmpFault> m_faults;
    std::vector<SAmpRequest> m_requests;
    CFakeHidBackend m_hid;
    CFakeNetBackend m_net;
    std::unique_ptr<CAmpTcpServer> m_tcp;
};
