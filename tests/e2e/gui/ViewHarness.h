#pragma once
// The main window as the program builds it (frame, child frame, document,
// view) in front of the simulated amplifier: its TCP server on 127.0.0.1 at a
// free port, which the Net settings name before anything starts, its fake
// HID device, plugged in or not, and its presence on the network. The amplifier is the harness's own, or one
// that outlives it (the program stopped and started again in front of it).
// The view's output page is the one the test registered, else the stand-in page.
#include "amp-sim/AmpSimulator.h"

#include "link/LinkState.h"
#include "model/StartupDefaults.h"
#include "app/AppState.h"
#include "app/DeviceAddress.h"
#include "platform/core/HidBackend.h"
#include "platform/core/NetBackend.h"
#include "platform/core/MessageTarget.h"
#include "app/ShellState.h"
#include "platform/ui/MessageBoxRoute.h"
#include "shell/ChildFrame.h"
#include "shell/MainFrame.h"
#include "shell/QRV410Doc.h"
#include "shell/QRV410View.h"
#include "support/PlaceholderPage.h"
#include "support/UiTestHelpers.h"
#include "app/WindowMessages.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct ViewHarnessOptions {
    bool usbPlugged = false;
    bool startTcp = true;
    // The waits between automatic attempts after a fault.
    int reconnectFirstMs = CReconnectBackoff::kFirstMs;
    int reconnectLimitMs = CReconnectBackoff::kLimitMs;
};

class CViewHarness {
public:
    explicit CViewHarness(ViewHarnessOptions options = {}, CAmpSimulator* amp = nullptr)
        : m_ownAmp(amp ? nullptr : std::make_unique<CAmpSimulator>()), m_amp(amp ? *amp : *m_ownAmp),
          m_hid(&m_amp.Hid()), m_net(&m_amp.Net()), m_standInPage(!IsOutputPageRegistered())
    {
        if (m_standInPage)
            RegisterPlaceholderPage();
        InitAllData();
        g_linkType = LINK_NONE;
        g_online = 0;
        g_deviceIp = "127.0.0.1";
        if (options.startTcp && (m_amp.TcpPort() != 0 || m_amp.StartTcp(0)))
            g_tcpPort = m_amp.TcpPort();
        else
            g_tcpPort = 9; // loopback discard port: nothing listens
        if (!options.usbPlugged)
            m_amp.Hid().Unplug();
        SetMessageBoxResponder([this](const MessageBoxRequest& request) {
            std::lock_guard lock(m_boxMutex);
            m_boxes.push_back(request.text);
            return IDOK;
        });
        m_view = std::make_unique<CQRV410View>(
            CReconnectPolicy(options.reconnectFirstMs, options.reconnectLimitMs));
    }

    ~CViewHarness()
    {
        if (m_view && m_view->IsWindow())
            m_view->DestroyWindow();
        m_view.reset();
        AfxSetMainWnd(nullptr);
        g_pViewWnd = nullptr;
        SetMessageBoxResponder(nullptr);
        g_linkType = LINK_NONE;
        g_online = 0;
        g_tcpConnected = 0;
        g_languageRussian = 0;
        g_languageSetting.clear();
        if (m_standInPage)
            SetOutputPageFactory(nullptr);
    }

    // Builds the windows and runs the initial update; WM_AUTO_CONNECT is then queued.
    bool Open()
    {
        if (!m_frame.LoadFrame() || !m_child.Create(&m_frame) || !m_view->Create(&m_child, &m_doc))
            return false;
        m_view->OnInitialUpdate();
        m_frame.ShowWindow(SW_SHOW);
        return true;
    }

    CQRV410View& View() { return *m_view; }

    std::vector<std::string> Boxes() const
    {
        std::lock_guard lock(m_boxMutex);
        return m_boxes;
    }

private:
    std::unique_ptr<CAmpSimulator> m_ownAmp;

public:
    CAmpSimulator& m_amp;
    CScopedHidBackend m_hid;
    CScopedNetBackend m_net;
    CMainFrame m_frame;
    CChildFrame m_child;
    CQRV410Doc m_doc;

private:
    bool m_standInPage;
    std::unique_ptr<CQRV410View> m_view;
    mutable std::mutex m_boxMutex;
    std::vector<std::string> m_boxes;
};
