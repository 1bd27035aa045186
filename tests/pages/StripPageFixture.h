#pragma once
// The output page with a main view behind it (model, remembered mix levels,
// copies and a command queue that counts as an open link but has no
// transport): what the page and the view queue stays in the view's queue.
#include "OutputPageFixture.h"
#include "StripTestSupport.h"

#include "app/ShellState.h"
#include "shell/QRV410View.h"
#include "shell/ViewQueueFixture.h"
#include "app/WindowMessages.h"

class StripPageTest : public OutputPageTest {
protected:
    void SetUp() override
    {
        OutputPageTest::SetUp();
        g_inputSettings[0] = 1;
        g_linkEditActive = 0;
        g_linkEditOutput = -1;
        g_linkEditGroup = -1;
        for (OutLinkState& state : g_outLinkState)
            state = {0, 0};
        m_view.m_pModel = m_root.get();
        m_page.m_pView = &m_view;
    }
    void TearDown() override
    {
        DrainQueue(m_view.m_command);
        m_view.m_bConnected = 0;
        g_inputSettings[0] = 0;
        OutputPageTest::TearDown();
    }

    // As the strip posts it: wParam the output, lParam the value.
    void Send(UINT message, int output, int value)
    {
        m_page.SendMessage(message, static_cast<WPARAM>(output), value);
        Pump();
    }
    // The link button's gesture reported to strip c as the button reports it.
    void Gesture(int c, int gesture)
    {
        m_page.m_strip[static_cast<std::size_t>(c)].SendMessage(WM_BITBUTTON_MOUSE, static_cast<WPARAM>(gesture), 0);
        Pump();
    }
    COutRoute_Dlg& Strip(int c) { return m_page.m_strip[static_cast<std::size_t>(c)]; }
    CBTLRouteDlg& Panel(int k) { return m_page.m_dlgBridge[static_cast<std::size_t>(k)]; }
    void ClickPairLink(int pair) { Click(m_page.PairLinkButton(pair)); }
    std::vector<QueuedPacket> Queued() { return DrainQueue(m_view.m_command); }

    static constexpr int kSingleClick = 0x201;
    static constexpr int kDoubleClick = 0x203;
    static constexpr int kRightButton = 0x204;

    CQRV410View m_view;
};
