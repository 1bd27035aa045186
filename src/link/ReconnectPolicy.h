#pragma once
// What opens the link again after it closed, and what is told about it. The
// main view reports what happened and does what the answer says; the policy
// keeps why the link closed last, whether the amplifier has been unreachable
// since, the waits between automatic attempts and the attempt planned or
// under way. It counts no time and shows nothing: a wait is a number the view
// sets its timer to.
//
// - Closed by the user, or the amplifier refused (its version, firmware too
//   old, an empty data reply, a refused handshake): offline, no automatic
//   attempt until the user acts, a USB device arrives, or the amplifier has
//   been unreachable since and answers again.
// - A fault (a lost link, a removed device, an update that ended, and every
//   automatic attempt that fails or cannot run): the next automatic attempt
//   after 1, 2, 4, 4 ... s, a free USB device first, else the network when
//   it answers. A completed start-up synchronisation starts the waits over.
// - One message per episode. An episode runs from a completed
//   synchronisation, the user's close or action, or a refusal to the next of
//   them; its first failure that has a message is told, later ones are not.
//   The user's own attempts are always told; a refusal is told unless a
//   message that waits for OK is up.
// - The user always wins: an automatic attempt under way when the user acts
//   is given up (the view closes its socket) and planned again. While the
//   user chooses in the connect popup nothing connects by itself: a wait that
//   ends is moved on, and a USB arrival or a reachability notice is kept
//   until the choice is made; it is acted on when nothing was chosen or the
//   user's attempt failed.
// - A USB device that arrives while a network attempt is under way is kept
//   too, and tried at once when that attempt fails.
#include "link/ReconnectBackoff.h"

// Why the link closed last.
enum class ELinkClose {
    None,    // nothing closed yet, or the user asked to connect since
    User,    // the connect button, or the link taken for a firmware update
    Refused, // the program or the amplifier refused the other
    Fault,   // lost, or an automatic attempt failed
};

class CReconnectPolicy {
public:
    enum class EAct {
        None,           // nothing changes
        Stay,           // no automatic attempt planned: the timer off
        Wait,           // the next automatic attempt after waitMs
        ConnectUsb,     // an automatic attempt now over USB: the arrived device, else a free one
        ConnectNetwork, // an automatic attempt now over the network
    };
    struct SStep {
        EAct act = EAct::None;
        int waitMs = 0;
        bool tell = false; // the event's message is shown
        bool operator==(const SStep&) const = default;
    };

    explicit CReconnectPolicy(int firstMs = CReconnectBackoff::kFirstMs, int limitMs = CReconnectBackoff::kLimitMs);

    // busy: a link is open or being opened, or a firmware update holds the link.
    // unreachable: the TCP link's count of steps that found the amplifier unreachable.

    // The first automatic attempt after start-up.
    SStep Started(bool busy);
    // The wait is over.
    SStep Due(bool busy);
    SStep UsbArrived(bool busy);
    // The amplifier became reachable over the network.
    SStep Reachable(int unreachable, bool busy);
    // An automatic USB attempt opened nothing; reachable: the network answers.
    SStep UsbFailed(bool reachable);
    SStep NetworkFailed();
    // The user pressed connect or chose a way: an automatic attempt under way
    // is given up.
    SStep UserActs();
    // The connect popup opens (after UserActs): nothing connects by itself
    // until ChoiceMade.
    void UserChoosing();
    // The popup closed; picked: a way was chosen, and its outcome decides
    // (Opened or UserFailed). Without a pick the kept events are acted on.
    SStep ChoiceMade(bool picked);
    // The user's own attempt failed: told, and the kept events acted on.
    SStep UserFailed();
    SStep Opened();
    void Synchronised();
    SStep Closed(ELinkClose reason, int unreachable);
    // A message that waits for OK is up (or closed again).
    void SetWaitingBox(bool up) { m_bWaitingBox = up; }
    // The program ends: nothing connects from now on.
    SStep Exit();

private:
    enum class EState {
        Idle,    // offline, nothing planned
        Waiting, // an automatic attempt is planned
        Trying,  // an automatic attempt is under way
        Open,    // a link is open
        Over,    // the program ends
    };

    SStep TryNow(EAct act);
    // An arrival kept, else a reachability notice kept: tried now. Nothing
    // when none is kept or an attempt cannot start.
    SStep TakeKept();
    // A fault: the next attempt after the next wait; told when the episode
    // has told nothing yet and the failure has a message.
    SStep Fail(bool hasMessage);
    // Offline, with no attempt under way.
    bool MayStartNow() const;
    // After the user's close or a refusal only once the amplifier has been away.
    bool MayConnectByItself(int unreachable) const;

    CReconnectBackoff m_backoff;
    EState m_state = EState::Idle;
    ELinkClose m_close = ELinkClose::None;
    int m_unreachableAtClose = 0;
    bool m_bTold = false;
    bool m_bWaitingBox = false;
    bool m_bChoosing = false;
    bool m_bArrivalKept = false;
    bool m_bReachableKept = false;
};
