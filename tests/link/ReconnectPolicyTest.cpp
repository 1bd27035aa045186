// What opens the link again and what is told: each row is a run of events as
// the view reports them, with the answer expected to each.
#include "link/ReconnectPolicy.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using EAct = CReconnectPolicy::EAct;
using SStep = CReconnectPolicy::SStep;

// Google Test finds this overload and uses it to print SStep values in failure messages; the wait
// is shown only for a Wait step, and a step with tell set gets ", told".
void PrintTo(const SStep& step, std::ostream* os)
{
    // The array is indexed by the act's enum value, so its entries must stay in EAct's declaration
    // order.
    static const char* const kActs[] = {"None", "Stay", "Wait", "ConnectUsb", "ConnectNetwork"};
    *os << kActs[static_cast<int>(step.act)];
    if (step.act == EAct::Wait)
        *os << " " << step.waitMs;
    if (step.tell)
        *os << ", told";
}

namespace {

// Each value stands for one report from the view, and Report turns it into a policy call. Away,
// Choosing, Synchronised, BoxUp and BoxDown expect no answer, so their expected step is always
// kNone.
enum class EEvent {
    Started,
    Due,
    DueBusy,     // the wait is over while a link is being opened or an update holds it
    Arrived,
    ArrivedBusy,
    Reachable,
    Away,        // the amplifier is seen unreachable (no call: the count the view passes grows)
    UsbFailed,   // and the network does not answer
    UsbFailedNet, // and the network answers
    NetFailed,
    UserActs,
    Choosing,    // the connect popup opens
    ChoseNothing,
    ChosePick,   // a way was picked; its outcome follows
    UserFailed,
    Opened,
    Synchronised,
    ClosedUser,
    ClosedRefused,
    ClosedFault,
    BoxUp,       // a message that waits for OK is up
    BoxDown,
    Exit,
};

// Named expected steps. kNone is the all-default step; the Told variants set tell with a wait of
// 0, because only a Wait step carries a wait.
constexpr SStep kNone{};
constexpr SStep kStay{EAct::Stay};
constexpr SStep kToldStay{EAct::Stay, 0, true};
constexpr SStep kUsb{EAct::ConnectUsb};
constexpr SStep kNet{EAct::ConnectNetwork};
constexpr SStep kTold{EAct::None, 0, true};
constexpr SStep kToldUsb{EAct::ConnectUsb, 0, true};

// Builds an expected Wait step; tell defaults to false, as in most rows.
constexpr SStep Wait(int ms, bool tell = false)
{
    return {EAct::Wait, ms, tell};
}

// One row entry: the event reported and the step the policy must answer with.
struct SEventStep {
    EEvent event;
    SStep expected;
};

struct SCase {
    const char* name;
    std::vector<SEventStep> run;
};

// Feeds one event to the policy and returns its answer. unreachable is a counter kept for the
// whole run: Away only raises it, while Reachable and Closed pass its current value. This is how
// the policy can tell whether the amplifier has been away since a close, as the case for the
// user's own close needs.
SStep Report(CReconnectPolicy& policy, EEvent event, int& unreachable)
{
    switch (event) {
    case EEvent::Started: return policy.Started(false);
    case EEvent::Due: return policy.Due(false);
    case EEvent::DueBusy: return policy.Due(true);
    case EEvent::Arrived: return policy.UsbArrived(false);
    case EEvent::ArrivedBusy: return policy.UsbArrived(true);
    case EEvent::Reachable: return policy.Reachable(unreachable, false);
    // Away calls nothing: the policy only sees the raised count on its next Reachable or Closed.
    case EEvent::Away: ++unreachable; return {};
    case EEvent::UsbFailed: return policy.UsbFailed(false);
    case EEvent::UsbFailedNet: return policy.UsbFailed(true);
    case EEvent::NetFailed: return policy.NetworkFailed();
    case EEvent::UserActs: return policy.UserActs();
    case EEvent::Choosing: policy.UserChoosing(); return {};
    case EEvent::ChoseNothing: return policy.ChoiceMade(false);
    case EEvent::ChosePick: return policy.ChoiceMade(true);
    case EEvent::UserFailed: return policy.UserFailed();
    case EEvent::Opened: return policy.Opened();
    case EEvent::Synchronised: policy.Synchronised(); return {};
    case EEvent::ClosedUser: return policy.Closed(ELinkClose::User, unreachable);
    case EEvent::ClosedRefused: return policy.Closed(ELinkClose::Refused, unreachable);
    case EEvent::ClosedFault: return policy.Closed(ELinkClose::Fault, unreachable);
    case EEvent::BoxUp: policy.SetWaitingBox(true); return {};
    case EEvent::BoxDown: policy.SetWaitingBox(false); return {};
    case EEvent::Exit: return policy.Exit();
    }
    // Reached only for a value outside the enum; it answers with an empty step.
    return {};
}

} // namespace

TEST(ReconnectPolicy, AnswersEachEventOfARun)
{
    using enum EEvent;
    // Every case starts from a default policy, so the waits run 1000, 2000 and then 4000 ms. The
    // expected step follows each event in the order the view would report them.
    const SCase cases[] = {
        {"nothing there at start-up: the first attempt is tried again, waits growing to 4 s, nothing told",
         {{Started, kUsb}, {UsbFailed, Wait(1000)}, {Due, kUsb}, {UsbFailed, Wait(2000)}, {Due, kUsb},
          {UsbFailed, Wait(4000)}, {Due, kUsb}, {UsbFailed, Wait(4000)}, {Due, kUsb}, {UsbFailed, Wait(4000)}}},
        {"the network answers before its port opens: one message, tried until it opens; in step the waits start over",
         {{Started, kUsb}, {UsbFailed, Wait(1000)}, {Reachable, kNet}, {NetFailed, Wait(2000, true)},
          {Due, kUsb}, {UsbFailedNet, kNet}, {NetFailed, Wait(4000)}, {Due, kUsb}, {UsbFailedNet, kNet},
          {Opened, kStay}, {Synchronised, kNone}, {ClosedFault, Wait(1000, true)}}},
        {"lost again before the synchronisation: the wait grows, told once",
         {{Started, kUsb}, {Opened, kStay}, {Synchronised, kNone}, {ClosedFault, Wait(1000, true)},
          {Due, kUsb}, {Opened, kStay}, {ClosedFault, Wait(2000)}, {Due, kUsb}, {UsbFailed, Wait(4000)},
          {Due, kUsb}, {Opened, kStay}, {Synchronised, kNone}, {ClosedFault, Wait(1000, true)}}},
        {"an attempt that cannot run is planned again",
         {{Started, kUsb}, {Opened, kStay}, {ClosedFault, Wait(1000, true)}, {DueBusy, Wait(2000)},
          {DueBusy, Wait(4000)}, {Due, kUsb}}},
        {"a notice or an arrival connects at once after a fault, not while an attempt runs or a link is open",
         {{Started, kUsb}, {Opened, kStay}, {ClosedFault, Wait(1000, true)}, {Reachable, kNet},
          {Reachable, kNone}, {NetFailed, Wait(2000)}, {Due, kUsb}, {UsbFailed, Wait(4000)}, {Arrived, kUsb},
          {Opened, kStay}, {Reachable, kNone}, {Arrived, kNone}}},
        {"a device that arrives during a network attempt is tried as soon as the attempt fails",
         {{Started, kUsb}, {UsbFailedNet, kNet}, {ArrivedBusy, kNone}, {NetFailed, kUsb}, {UsbFailed, Wait(1000)},
          {Due, kUsb}, {UsbFailedNet, kNet}, {NetFailed, Wait(2000, true)}}},
        {"an arrival kept during a network attempt that opens is not tried later",
         {{Started, kUsb}, {UsbFailedNet, kNet}, {ArrivedBusy, kNone}, {Opened, kStay},
          {ClosedFault, Wait(1000, true)}, {Due, kUsb}, {UsbFailedNet, kNet}, {NetFailed, Wait(2000)}}},
        {"the user's close: nothing by itself until the amplifier was away and is back",
         {{Started, kUsb}, {Opened, kStay}, {ClosedUser, kStay}, {Due, kNone}, {Reachable, kNone},
          {Away, kNone}, {Reachable, kNet}, {NetFailed, Wait(1000, true)}}},
        {"a refusal: told, nothing by itself until the user acts",
         {{Started, kUsb}, {Opened, kStay}, {ClosedRefused, kToldStay}, {Reachable, kNone}, {UserActs, kNone},
          {Reachable, kNet}}},
        {"a refusal, then a device arrives",
         {{Started, kUsb}, {Opened, kStay}, {ClosedRefused, kToldStay}, {ArrivedBusy, kNone}, {Arrived, kUsb},
          {UsbFailed, Wait(1000)}}},
        {"no refusal is told while a message waits for OK",
         {{Started, kUsb}, {Opened, kStay}, {ClosedRefused, kToldStay}, {BoxUp, kNone}, {Arrived, kUsb},
          {Opened, kStay}, {ClosedRefused, kStay}, {BoxDown, kNone}, {Arrived, kUsb}, {Opened, kStay},
          {ClosedRefused, kToldStay}}},
        {"the user cancels an automatic attempt: planned again; the user's failures are told",
         {{Started, kUsb}, {Opened, kStay}, {ClosedFault, Wait(1000, true)}, {Due, kUsb}, {UsbFailedNet, kNet},
          {UserActs, Wait(2000)}, {UserFailed, kTold}, {UserActs, kNone}, {UserFailed, kTold}, {Due, kUsb},
          {UsbFailedNet, kNet}, {NetFailed, Wait(4000)}}},
        {"the user acts in an episode already told: its next failure is told again",
         {{Started, kUsb}, {Opened, kStay}, {ClosedFault, Wait(1000, true)}, {UserActs, kNone}, {Due, kUsb},
          {UsbFailedNet, kNet}, {NetFailed, Wait(2000, true)}}},
        {"while the user chooses nothing connects; nothing chosen: the arrival kept is tried",
         {{Started, kUsb}, {Opened, kStay}, {ClosedFault, Wait(1000, true)}, {UserActs, kNone}, {Choosing, kNone},
          {Due, Wait(2000)}, {Arrived, kNone}, {Reachable, kNone}, {Due, Wait(4000)}, {ChoseNothing, kUsb},
          {UsbFailedNet, kNet}}},
        {"nothing chosen: a reachability notice kept is tried",
         {{Started, kUsb}, {UsbFailed, Wait(1000)}, {UserActs, kNone}, {Choosing, kNone}, {Reachable, kNone},
          {ChoseNothing, kNet}}},
        {"nothing kept: nothing chosen leaves the wait as it was",
         {{Started, kUsb}, {UsbFailed, Wait(1000)}, {UserActs, kNone}, {Choosing, kNone}, {ChoseNothing, kNone},
          {Due, kUsb}}},
        {"a pick that opens: what was kept meanwhile is forgotten",
         {{Started, kUsb}, {UsbFailed, Wait(1000)}, {UserActs, kNone}, {Choosing, kNone}, {Arrived, kNone},
          {Reachable, kNone}, {ChosePick, kNone}, {Opened, kStay}, {ClosedUser, kStay}, {UserActs, kNone},
          {UserFailed, kTold}}},
        {"a pick that fails: told, then the arrival kept is tried",
         {{Started, kUsb}, {UsbFailed, Wait(1000)}, {UserActs, kNone}, {Choosing, kNone}, {Arrived, kNone},
          {ChosePick, kNone}, {UserFailed, kToldUsb}, {UsbFailed, Wait(2000)}}},
        {"nothing connects after the exit",
         {{Started, kUsb}, {Opened, kStay}, {ClosedFault, Wait(1000, true)}, {Exit, kStay}, {Due, kNone},
          {Reachable, kNone}, {Arrived, kNone}, {UserActs, kNone}, {ClosedFault, kNone}, {UsbFailedNet, kNone}}},
    };
    // Each case gets a new policy and a counter at zero, so no state from an earlier run carries
    // over. The case name and the event index are added to the failure message to locate the step
    // that differs.
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CReconnectPolicy policy;
        int unreachable = 0;
        for (std::size_t i = 0; i < c.run.size(); ++i)
            EXPECT_EQ(Report(policy, c.run[i].event, unreachable), c.run[i].expected) << "event " << i;
    }
}

// The waits come in through the constructor.
TEST(ReconnectPolicy, WaitsOnTheScaleItIsGiven)
{
    // The first wait is 100 ms and the limit is 300. A fault close waits 100 and tells; each busy
    // Due then doubles the wait, so 200 follows, and 400 is cut to 300 twice.
    CReconnectPolicy policy(100, 300);
    EXPECT_EQ(policy.Closed(ELinkClose::Fault, 0), Wait(100, true));
    for (int wait : {200, 300, 300})
        EXPECT_EQ(policy.Due(true), Wait(wait));
}
