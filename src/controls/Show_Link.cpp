/*
 * Blinks the label by swapping its text colour on each timer tick; stopping kills the timer and
 * restores the steady colour.
 */
#include "controls/Show_Link.h"

void CShow_Link::StartBlink()
{
    SetTextColor(kBlinkRed);
    SetTimer(kBlinkTimer, kBlinkMs);
    m_bBlinking = true;
}

void CShow_Link::StopBlink()
{
    KillTimer(kBlinkTimer);
    m_bBlinking = false;
    SetTextColor(kSteady);
    UpdateWindow();
}

void CShow_Link::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kBlinkTimer)
        SetTextColor(GetTextColor() == kBlinkRed ? kBlinkPale : kBlinkRed);
}

