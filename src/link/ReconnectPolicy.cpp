/*
 * Each event method reads and updates m_state, the last close reason and the kept-event flags, and
 * returns an SStep the view carries out. TryNow, Fail and TakeKept are the shared paths into
 * Trying or Waiting. Fail always records a Fault close, which lets MayConnectByItself allow
 * automatic attempts afterwards. m_bTold keeps messages to one per episode; it is cleared by
 * UserActs, Synchronised and Closed.
 */
#include "link/ReconnectPolicy.h"

CReconnectPolicy::CReconnectPolicy(int firstMs, int limitMs) : m_backoff(firstMs, limitMs) {}

CReconnectPolicy::SStep CReconnectPolicy::Started(bool busy)
{
    if (busy || m_state != EState::Idle)
        return {};
    return TryNow(EAct::ConnectUsb);
}

// An attempt that cannot run now is planned again, never dropped.
CReconnectPolicy::SStep CReconnectPolicy::Due(bool busy)
{
    if (m_state != EState::Waiting)
        return {};
    // The state stays Waiting, but a wait is still taken, so dues that keep finding the link busy
    // lengthen the waits too.
    if (busy || m_bChoosing)
        return {EAct::Wait, m_backoff.Next()};
    return TryNow(EAct::ConnectUsb);
}

// Kept while the user chooses or a network attempt runs; an open link or the
// exit needs none.
CReconnectPolicy::SStep CReconnectPolicy::UsbArrived(bool busy)
{
    if (m_state == EState::Open || m_state == EState::Over)
        return {};
    // A kept arrival is served later by NetworkFailed or TakeKept.
    if (busy || m_bChoosing || !MayStartNow()) {
        m_bArrivalKept = true;
        return {};
    }
    return TryNow(EAct::ConnectUsb);
}

CReconnectPolicy::SStep CReconnectPolicy::Reachable(int unreachable, bool busy)
{
    // After a User or Refused close this acts only once the count has moved. Closed at 3: a notice
    // at 3 does nothing, and one at 4 may connect.
    if (!MayConnectByItself(unreachable))
        return {};
    // While the user chooses and nothing runs, the notice is kept. If an attempt runs, the check
    // below returns nothing.
    if (m_bChoosing && MayStartNow()) {
        m_bReachableKept = true;
        return {};
    }
    if (busy || !MayStartNow())
        return {};
    return TryNow(EAct::ConnectNetwork);
}

CReconnectPolicy::SStep CReconnectPolicy::UsbFailed(bool reachable)
{
    if (m_state == EState::Over)
        return {};
    // Falls over to the network at once, without taking a wait from the backoff.
    if (reachable)
        return TryNow(EAct::ConnectNetwork);
    return Fail(false);
}

CReconnectPolicy::SStep CReconnectPolicy::NetworkFailed()
{
    if (m_state == EState::Over)
        return {};
    if (m_bArrivalKept)
        return TryNow(EAct::ConnectUsb);
    return Fail(true);
}

CReconnectPolicy::SStep CReconnectPolicy::UserActs()
{
    if (m_state == EState::Over)
        return {};
    m_bTold = false;
    // A Fault close stays as it is. User and Refused closes are lifted, so automatic attempts are
    // allowed again.
    if (m_close == ELinkClose::User || m_close == ELinkClose::Refused)
        m_close = ELinkClose::None;
    // Only an automatic attempt under way is given up, and it is replanned after the next wait.
    if (m_state != EState::Trying)
        return {};
    m_state = EState::Waiting;
    return {EAct::Wait, m_backoff.Next()};
}

void CReconnectPolicy::UserChoosing()
{
    // Once the program ends, choosing is never set.
    m_bChoosing = m_state != EState::Over;
}

CReconnectPolicy::SStep CReconnectPolicy::ChoiceMade(bool picked)
{
    m_bChoosing = false;
    return picked ? SStep{} : TakeKept();
}

CReconnectPolicy::SStep CReconnectPolicy::UserFailed()
{
    if (m_state == EState::Over)
        return {};
    m_bTold = true;
    SStep step = TakeKept();
    // Told even when TakeKept starts nothing.
    step.tell = true;
    return step;
}

CReconnectPolicy::SStep CReconnectPolicy::Opened()
{
    if (m_state == EState::Over)
        return {};
    m_state = EState::Open;
    // Kept events are dropped because a link is now open.
    m_bArrivalKept = m_bReachableKept = false;
    return {EAct::Stay};
}

void CReconnectPolicy::Synchronised()
{
    m_backoff.Reset();
    m_bTold = false;
}

CReconnectPolicy::SStep CReconnectPolicy::Closed(ELinkClose reason, int unreachable)
{
    if (m_state == EState::Over)
        return {};
    // Stored so MayConnectByItself can later see whether the amplifier has been away since this
    // close.
    m_unreachableAtClose = unreachable;
    if (reason == ELinkClose::Fault)
        return Fail(true);
    m_close = reason;
    m_state = EState::Idle;
    m_bTold = false; // the episode is over
    // Only a refusal is told, and only while no box that waits for OK is up.
    return {EAct::Stay, 0, reason == ELinkClose::Refused && !m_bWaitingBox};
}

CReconnectPolicy::SStep CReconnectPolicy::Exit()
{
    m_state = EState::Over;
    return {EAct::Stay};
}

// The attempt serves what was kept for its way.
CReconnectPolicy::SStep CReconnectPolicy::TryNow(EAct act)
{
    m_state = EState::Trying;
    (act == EAct::ConnectUsb ? m_bArrivalKept : m_bReachableKept) = false;
    return {act};
}

CReconnectPolicy::SStep CReconnectPolicy::TakeKept()
{
    if (!MayStartNow())
        return {};
    if (m_bArrivalKept)
        return TryNow(EAct::ConnectUsb);
    if (m_bReachableKept)
        return TryNow(EAct::ConnectNetwork);
    return {};
}

CReconnectPolicy::SStep CReconnectPolicy::Fail(bool hasMessage)
{
    m_close = ELinkClose::Fault;
    m_state = EState::Waiting;
    // With m_bTold false and a message, it is told and m_bTold is set. A second failure in the
    // same episode is then silent.
    const bool tell = hasMessage && !m_bTold;
    m_bTold = m_bTold || tell;
    return {EAct::Wait, m_backoff.Next(), tell};
}

bool CReconnectPolicy::MayStartNow() const
{
    return m_state == EState::Idle || m_state == EState::Waiting;
}

bool CReconnectPolicy::MayConnectByItself(int unreachable) const
{
    return m_close == ELinkClose::None || m_close == ELinkClose::Fault || unreachable != m_unreachableAtClose;
}
