#pragma once
// The link-state label of the main view: a transparent label whose text can
// blink, red and near-white by turns, while no link is open.
#include "controls/TransparentStatic.h"

class CShow_Link : public CTransparentStatic {
public:
    static constexpr UINT_PTR kBlinkTimer = 1000;
    static constexpr UINT kBlinkMs = 1001;
    static constexpr COLORREF kBlinkRed = RGB(255, 0, 0);
    static constexpr COLORREF kBlinkPale = RGB(250, 250, 250);
    static constexpr COLORREF kSteady = RGB(0, 0, 0);

    // Red at once, then the other colour every 1001 ms.
    void StartBlink();
    // The steady colour, repainted.
    void StopBlink();
    bool IsBlinking() const { return m_bBlinking; }

protected:
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    bool m_bBlinking = false;
};
