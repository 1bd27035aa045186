/*
 * Puts the model and the loader behind one mutex and turns each request from a transport into an
 * SAmpResponse. Respond logs the request, takes the first matching scripted fault, and then
 * answers plainly or reshapes the answer. Answer sends firmware steps to an armed loader and
 * everything else to the model, disarming the loader. Observe feeds raw bytes to the loader under
 * the same lock.
 */
#include "amp-sim/AmpSimulator.h"

#include "amp-sim/AmpLoader.h"
#include "amp-sim/AmpTcpServer.h"
#include "link/FrameAssembler.h"

namespace {
bool Matches(const SAmpMatch& match, const CFrameAssembler& request)
{
    // A negative wanted value matches anything; all four fields must fit.
    const auto fits = [](int wanted, int value) { return wanted < 0 || wanted == value; };
    return fits(match.command, request.Code()) && fits(match.type, request.Type()) &&
           fits(match.index, request.Index()) && fits(match.slot, request.Slot());
}
} // namespace

CAmpSimulator::CAmpSimulator() : m_loader(std::make_unique<CAmpLoader>()), m_hid(*this) {}

// The server is released first, while the model and loader it answers through still exist.
CAmpSimulator::~CAmpSimulator() { StopTcp(); }

bool CAmpSimulator::StartTcp(std::uint16_t port)
{
    // Any running server is dropped before the new one starts. If the new one fails, none is left
    // and TcpPort returns 0.
    StopTcp();
    auto server = std::make_unique<CAmpTcpServer>(*this);
    if (!server->Start(port))
        return false;
    m_tcp = std::move(server);
    return true;
}

std::uint16_t CAmpSimulator::TcpPort() const { return m_tcp ? m_tcp->Port() : 0; }

void CAmpSimulator::StopTcp() { m_tcp.reset(); }

bool CAmpSimulator::HasTcpClient() const { return m_tcp && m_tcp->HasClient(); }

void CAmpSimulator::Inject(const SAmpFault& fault)
{
    std::lock_guard lock(m_mutex);
    m_faults.push_back(fault);
}

void CAmpSimulator::ClearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

std::vector<SAmpRequest> CAmpSimulator::Requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void CAmpSimulator::ClearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

void CAmpSimulator::Observe(const BYTE* bytes, std::size_t n)
{
    std::lock_guard lock(m_mutex);
    m_loader->Observe(bytes, n);
}

// The loader answers the firmware steps while it is armed; any other request
// leaves it.
SAmpResponse CAmpSimulator::Answer(const CFrameAssembler& request, EAmpLink link)
{
    // Takes no lock of its own; Respond and AppendAnswer call it while m_mutex is held.
    if (m_loader->Takes(request))
        return m_loader->Answer(request, link);
    m_loader->Leave();
    return {m_model.Answer(request)};
}

SAmpResponse CAmpSimulator::Respond(const CFrameAssembler& request, EAmpLink link)
{
    std::lock_guard lock(m_mutex);
    // Logged before any fault, so dropped, refused and closed requests still appear in Requests().
    m_requests.push_back({request.Code(), request.Slot(), request.Type(), request.Index(), request.SubCode(),
                          std::vector<BYTE>(request.Payload(), request.Payload() + request.PayloadLength())});
    SAmpResponse response;
    SAmpFault fault;
    if (!TakeFault(request, fault))
        return Answer(request, link);
    switch (fault.kind) {
    case EAmpFault::Delay:
        response.reply = Answer(request, link).reply;
        response.delayMs = fault.delayMs;
        break;
    // The request is applied; its reply is thrown away.
    case EAmpFault::Drop: Answer(request, link); break;
    // Refuse, EmptyData, Close and Replug never reach Answer: memory stays as it was and an armed
    // loader stays armed.
    case EAmpFault::Refuse: response.reply = CAmpModel::Refusal(request); break;
    case EAmpFault::CorruptCheck:
        response.reply = Answer(request, link).reply;
        // The check byte sits just before the end byte; XOR with 0xFF always changes it.
        if (response.reply.size() >= 2)
            response.reply[response.reply.size() - 2] ^= 0xFF;
        break;
    case EAmpFault::EmptyData: response.reply = CAmpModel::Reply(REPLY_DATA, request); break;
    case EAmpFault::Close: response.close = true; break;
    case EAmpFault::Replug:
        response.close = true;
        response.replugMs = fault.delayMs;
        break;
    case EAmpFault::Garble:
        response.reply = fault.bytes;
        AppendAnswer(request, link, response.reply);
        break;
    case EAmpFault::Cut:
    case EAmpFault::CutAndClose:
        AppendAnswer(request, link, response.reply);
        // Halving rounds down: a 21-byte answer sends 10 bytes, and the request has already been
        // applied.
        response.reply.resize(response.reply.size() / 2);
        response.close = fault.kind == EAmpFault::CutAndClose;
        break;
    case EAmpFault::Trickle:
        response.reply = Answer(request, link).reply;
        response.gapMs = fault.delayMs;
        break;
    }
    return response;
}

void CAmpSimulator::AppendAnswer(const CFrameAssembler& request, EAmpLink link, std::vector<BYTE>& bytes)
{
    const std::vector<BYTE> answer = Answer(request, link).reply;
    bytes.insert(bytes.end(), answer.begin(), answer.end());
}

// Takes the first scripted fault that matches the request; a used-up fault
// leaves the script.
bool CAmpSimulator::TakeFault(const CFrameAssembler& request, SAmpFault& fault)
{
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        if (!Matches(it->match, request))
            continue;
        fault = *it;
        // The copy keeps the count from before the decrement, and a count of 0 or below never runs
        // out. Erasing is safe because the loop returns at once.
        if (it->count > 0 && --it->count == 0)
            m_faults.erase(it);
        return true;
    }
    return false;
}
