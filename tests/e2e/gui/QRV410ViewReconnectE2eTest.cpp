// What opens the link again after it closed, and what is told, against the
// simulated amplifier on loopback: a close by the user or a refusal stays
// closed while the network answers, until the user asks or the amplifier has
// been away and answers again; a lost link comes back by itself, with growing
// waits while it fails, and each fault is told once.
#include "e2e/gui/SyncE2eSupport.h"

#include "model/BlockLayouts.h"
#include "model/ImageBytes.h"
#include "model/KTV_Data.h"
#include "app/SharedTexts.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>

namespace {

constexpr int kQuietMs = 3000;    // no connection meanwhile: the old loop came back within a second
constexpr int kBackMs = 20000;    // a lost link is online again within this
constexpr int kBoxUpMs = 2000;    // a self-closing box's life, the event loop running meanwhile

bool IsHandshake(const SAmpRequest& r)
{
    return IsRequest(r, CMD_READ, TYPE_SYSTEM, SYS_HANDSHAKE);
}

bool IsVersionRead(const SAmpRequest& r)
{
    return IsRequest(r, CMD_READ, TYPE_SYSTEM, SYS_VERSION);
}

int Handshakes(CAmpSimulator& amp)
{
    return CountRequests(amp, IsHandshake);
}

class QRV410ViewReconnectE2eTest : public UiTest {
protected:
    // Answers every box as the program's box would be answered: a self-closing
    // one stays up its two seconds, running the event loop meanwhile.
    void AnswerLikeTheBoxes()
    {
        SetMessageBoxResponder([this](const MessageBoxRequest& request) {
            m_boxes.push_back(request.text);
            if (request.kind == 2000 || request.kind == 2001)
                RunEventsFor(kBoxUpMs);
            return IDOK;
        });
    }

    static void ClickConnect(CQRV410View& view)
    {
        user::Click(*view.GetDlgItem(CQRV410View::IDC_CONNECT), {4, 4});
        Pump();
    }

    // Records every wait the view asks its reconnection timer for, with the
    // clock's time of the asking.
    void RecordWaits(CQRV410View& view)
    {
        m_clock.start();
        CWnd::SetTimerObserver([this, &view](const CWnd& wnd, UINT_PTR id, UINT ms) {
            if (&wnd == &view && id == CQRV410View::kReconnectTimer)
                m_waits.push_back({static_cast<int>(ms), m_clock.elapsed()});
        });
    }
    std::vector<int> WaitsAsked() const
    {
        std::vector<int> waits;
        for (const SPlannedWait& wait : m_waits)
            waits.push_back(wait.ms);
        return waits;
    }

    // The amplifier leaves the network until the program has seen it gone,
    // then answers again.
    static void AwayAndBack(CViewHarness& h)
    {
        h.m_amp.Net().SetOffNetwork(true);
        ASSERT_TRUE(WaitUntil([&] { return h.View().m_netLink.IsReachable() == 0; }));
        h.m_amp.Net().SetOffNetwork(false);
    }

    struct SPlannedWait {
        int ms;
        qint64 at;
    };

    std::vector<std::string> m_boxes;
    QElapsedTimer m_clock;
    std::vector<SPlannedWait> m_waits;
};

} // namespace

// The network answers all the time: after each of these closes nothing
// connects by itself and the refusal is told at most once; then the amplifier
// away and back, or a press of connect, connects again.
TEST_F(QRV410ViewReconnectE2eTest, ClosedByTheUserOrARefusalStaysClosed)
{
    enum class EClose { Button, Version, EmptyData };
    enum class EAgain { Press, AwayAndBack };
    constexpr char kOutdated[] = "Please Update the Firmware!";
    struct Case {
        const char* name;
        EClose close;
        const char* version; // the amplifier's
        int emptyRead;       // for EmptyData: the read answered without data
        std::size_t boxes;
        EAgain again;
    };
    const Case cases[] = {
        {"the connect button", EClose::Button, nullptr, 0, 0, EAgain::AwayAndBack},
        {"another family", EClose::Version, "ABCD-VE1.00", 0, 0, EAgain::Press},
        {"another major digit", EClose::Version, "ZIVO-VE2.00", 0, 1, EAgain::AwayAndBack},
        {"firmware older than the program", EClose::Version, "ZIVO-VE0.09", 0, 1, EAgain::Press},
        {"the version read answered without data", EClose::EmptyData, nullptr, SYS_VERSION, 1, EAgain::AwayAndBack},
        {"the handshake answered without data", EClose::EmptyData, nullptr, SYS_HANDSHAKE, 1, EAgain::Press},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        CViewHarness h;
        AnswerLikeTheBoxes();
        if (c.version)
            h.m_amp.WithModel([&](CAmpModel& m) { m.SetVersion(c.version); });
        if (c.close == EClose::EmptyData)
            h.m_amp.Inject(
                {.kind = EAmpFault::EmptyData, .match = {.command = CMD_READ, .index = c.emptyRead}, .count = -1});
        ASSERT_TRUE(h.Open());
        CQRV410View& view = h.View();
        if (c.close == EClose::Button) {
            ASSERT_TRUE(WaitSynchronised(h.m_amp));
            ClickConnect(view);
        }
        const auto lastRead = c.emptyRead == SYS_HANDSHAKE ? IsHandshake : IsVersionRead;
        ASSERT_TRUE(WaitUntil([&] {
            return CountRequests(h.m_amp, lastRead) > 0 && view.m_bConnected == 0 && g_linkType == LINK_NONE &&
                   m_boxes.size() == c.boxes;
        }));
        const int sessions = Handshakes(h.m_amp);
        EXPECT_FALSE(WaitUntil([&] { return Handshakes(h.m_amp) > sessions; }, kQuietMs));
        EXPECT_EQ(m_boxes.size(), c.boxes);
        if (c.close == EClose::EmptyData) {
            EXPECT_EQ(m_boxes, std::vector<std::string>{kOutdated});
        }
        EXPECT_EQ(view.m_staticLink.GetWindowText(), "Not connected devices");
        EXPECT_TRUE(view.m_staticLink.IsBlinking());

        if (c.again == EAgain::Press)
            ClickConnect(view);
        else
            AwayAndBack(h);
        EXPECT_TRUE(WaitUntil([&] { return Handshakes(h.m_amp) > sessions; }, 8000));
    }
}

// Lost links: the program connects again by itself, also while a message is
// up, and then shows what the amplifier holds, changed meanwhile.
TEST_F(QRV410ViewReconnectE2eTest, LostLinkComesBackAndShowsWhatTheAmplifierHolds)
{
    const SAmpMatch poll = {.command = CMD_READ, .type = TYPE_SYSTEM, .index = SYS_STATUS};
    struct Case {
        const char* name;
        ETransport transport;
        SAmpFault fault;
        bool untilLost; // the fault lasts until the program tries a new connection
    };
    const Case cases[] = {
        {"socket closed", ETransport::Tcp, {.kind = EAmpFault::Close, .match = poll}, false},
        {"cut and closed", ETransport::Tcp, {.kind = EAmpFault::CutAndClose, .match = poll}, false},
        {"replugged", ETransport::Hid, {.kind = EAmpFault::Replug, .delayMs = 500, .match = poll}, false},
        {"a 6 s delay", ETransport::Tcp, {.kind = EAmpFault::Delay, .delayMs = 6000, .match = poll}, false},
        {"stalled, then resumed", ETransport::Tcp, {.kind = EAmpFault::Drop, .count = -1}, true},
    };
    constexpr int kChangedLevel = 123;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        CViewHarness h(OptionsFor(c.transport));
        AnswerLikeTheBoxes();
        ASSERT_TRUE(h.Open());
        CQRV410View& view = h.View();
        ASSERT_TRUE(WaitSynchronised(h.m_amp));
        const int sessions = Handshakes(h.m_amp);
        h.m_amp.WithModel([](CAmpModel& m) { PutInt16(m.Image(0).data() + OUT_OFFSET + OutBlock::kLevel, kChangedLevel); });

        // The loss and the reconnection may both happen while the loss's box is up.
        h.m_amp.Inject(c.fault);
        if (c.untilLost) {
            ASSERT_TRUE(WaitUntil([&] { return Handshakes(h.m_amp) > sessions; }, kBackMs));
            h.m_amp.ClearFaults();
        }
        EXPECT_TRUE(WaitUntil([&] { return Handshakes(h.m_amp) > sessions && WaitSynchronised(h.m_amp, 0); }, kBackMs));
        EXPECT_EQ(view.m_pModel->GetOutData(0)->GetLevel(), kChangedLevel);
        h.m_amp.WithModel([](CAmpModel& m) { EXPECT_TRUE(SamePresetBlocks(m.Image(0), CurrentImage())); });
        EXPECT_EQ(view.m_staticLink.GetWindowText(), "Connected device");
        ASSERT_FALSE(m_boxes.empty());
        EXPECT_EQ(m_boxes.front(), g_strConnectFailEn);
    }
}

// A lost link whose every new connection the amplifier drops at the handshake
// is tried again after waits of 1, 2, 4, 4 ... steps (here a step is 200 ms),
// not once per reachability cycle, and told once; a completed synchronisation
// starts the waits over. The waits are those the view asks its timer for, and
// no attempt comes before its wait is over.
TEST_F(QRV410ViewReconnectE2eTest, FailedReconnectionsAreTriedAgainWithGrowingWaits)
{
    constexpr int kFirstMs = 200;
    const SAmpFault lose = {.kind = EAmpFault::Close,
                            .match = {.command = CMD_READ, .type = TYPE_SYSTEM, .index = SYS_STATUS}};
    // Its boxes answer at once: a box's loop would hold the attempts up.
    CViewHarness h({.reconnectFirstMs = kFirstMs, .reconnectLimitMs = 4 * kFirstMs});
    ASSERT_TRUE(h.Open());
    CQRV410View& view = h.View();
    ASSERT_TRUE(WaitSynchronised(h.m_amp));
    RecordWaits(view);

    // The loss, then each new connection: the amplifier closes on its handshake.
    const int sessions = Handshakes(h.m_amp);
    h.m_amp.Inject({.kind = EAmpFault::Close, .match = {.command = CMD_READ, .index = SYS_HANDSHAKE}, .count = -1});
    h.m_amp.Inject(lose);
    std::vector<qint64> seen; // when each new handshake was seen
    ASSERT_TRUE(WaitUntil([&] {
        while (static_cast<int>(seen.size()) < Handshakes(h.m_amp) - sessions)
            seen.push_back(m_clock.elapsed());
        return seen.size() >= 5;
    }, 30000));
    const std::vector<int> steps = {kFirstMs, 2 * kFirstMs, 4 * kFirstMs, 4 * kFirstMs, 4 * kFirstMs};
    const std::vector<int> waits = WaitsAsked();
    ASSERT_GE(waits.size(), steps.size());
    EXPECT_EQ(std::vector<int>(waits.begin(), waits.begin() + 5), steps);
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_GE(seen[i] - m_waits[i].at, m_waits[i].ms) << i;

    h.m_amp.ClearFaults();
    ASSERT_TRUE(WaitSynchronised(h.m_amp, kBackMs));
    const int again = Handshakes(h.m_amp);
    m_waits.clear();
    h.m_amp.Inject(lose);
    ASSERT_TRUE(WaitUntil([&] { return Handshakes(h.m_amp) > again; }, kBackMs));
    const qint64 back = m_clock.elapsed();
    ASSERT_FALSE(m_waits.empty());
    EXPECT_EQ(m_waits.front().ms, kFirstMs);
    EXPECT_GE(back - m_waits.front().at, kFirstMs);
    EXPECT_EQ(h.Boxes(), (std::vector<std::string>{g_strConnectFailEn, g_strConnectFailEn}));
}

// The amplifier answers ping, but its port opens only 10 s after the program
// started: the failed first connection is tried again, on the waits of a
// fault, which grow to 4 s and no further, and it is told once.
TEST_F(QRV410ViewReconnectE2eTest, APortThatOpensLateIsConnected)
{
    constexpr int kOpensAfterMs = 10000; // waits of 1, 2 and 4 s have passed by then
    constexpr int kWaitLimitMs = 4000;
    CViewHarness h;
    AnswerLikeTheBoxes();
    const std::uint16_t port = h.m_amp.TcpPort();
    h.m_amp.StopTcp();
    ASSERT_TRUE(h.Open());
    RecordWaits(h.View());
    RunEventsFor(kOpensAfterMs);
    ASSERT_TRUE(h.m_amp.StartTcp(port));
    EXPECT_TRUE(WaitSynchronised(h.m_amp, kBackMs));
    const std::vector<int> waits = WaitsAsked();
    ASSERT_GE(waits.size(), 3u);
    EXPECT_EQ(std::vector<int>(waits.begin(), waits.begin() + 3), (std::vector<int>{1000, 2000, kWaitLimitMs}));
    EXPECT_EQ(*std::max_element(waits.begin(), waits.end()), kWaitLimitMs);
    EXPECT_EQ(m_boxes, std::vector<std::string>{g_strNetConnectFailEn});
}

// A device that comes back while a message about it is up opens a session that
// the message's end leaves whole: the removal's message (the device's path and
// its claim stay), the refused version's (the version the new session read stays).
TEST_F(QRV410ViewReconnectE2eTest, ReplugWhileAMessageIsUpLeavesTheNewSessionWhole)
{
    constexpr int kReplugAfterMs = 300;
    enum class ECause { Removed, RefusedVersion };
    for (const ECause cause : {ECause::Removed, ECause::RefusedVersion}) {
        SCOPED_TRACE(cause == ECause::Removed ? "removed" : "refused version");
        CViewHarness h({.usbPlugged = true, .startTcp = false});
        CFakeHidBackend& device = h.m_amp.Hid();
        if (cause == ECause::RefusedVersion)
            h.m_amp.WithModel([](CAmpModel& m) { m.SetVersion("ZIVO-VE2.00"); });
        int boxes = 0;
        SetMessageBoxResponder([&](const MessageBoxRequest&) {
            ++boxes;
            if (cause == ECause::RefusedVersion) {
                h.m_amp.WithModel([](CAmpModel& m) { m.SetVersion(CAmpModel::DEFAULT_VERSION); });
                device.Unplug();
            }
            RunEventsFor(kReplugAfterMs);
            device.Plug();
            WaitUntil([] { return g_online == 1; }, kSyncLimitMs); // the user reads on meanwhile
            return IDOK;
        });
        ASSERT_TRUE(h.Open());
        CQRV410View& view = h.View();
        if (cause == ECause::Removed) {
            ASSERT_TRUE(WaitSynchronised(h.m_amp));
            device.Unplug();
        }
        ASSERT_TRUE(WaitUntil([&] { return boxes == 1 && view.m_bConnected == 1 && g_online == 1; }, kSyncLimitMs));
        Pump();
        const std::string path = device.DeviceInfo().path;
        EXPECT_EQ(g_linkType, LINK_USB);
        EXPECT_EQ(view.m_link.m_usb.DevicePath(), path);
        EXPECT_TRUE(view.m_usbClaims.ReadValue(path).has_value());
        EXPECT_EQ(std::string(g_deviceVersion.begin(), g_deviceVersion.begin() + 11), CAmpModel::DEFAULT_VERSION);
        EXPECT_EQ(boxes, 1);
    }
}

// Each retry of an amplifier that drops every start-up read fails during the
// read; over a minute's worth of retries (the waits on a tenth of their
// scale) the loss is told once, and no message that waits for OK is shown.
TEST_F(QRV410ViewReconnectE2eTest, AnAmplifierThatDropsEveryStartupReadIsToldOnce)
{
    constexpr int kMinuteOfRetriesMs = 15000;
    CViewHarness h({.usbPlugged = true, .startTcp = false, .reconnectFirstMs = 100, .reconnectLimitMs = 3000});
    h.m_amp.Inject({.kind = EAmpFault::Drop,
                    .match = {.command = CMD_READ, .type = TYPE_SYSTEM, .index = SYS_PRESET_NAME, .slot = 1},
                    .count = -1});
    QElapsedTimer clock;
    clock.start();
    std::vector<MessageBoxRequest> shown;
    int waiting = 0;
    SetMessageBoxResponder([&](const MessageBoxRequest& request) {
        shown.push_back(request);
        const bool closesItself = request.kind == 2000 || request.kind == 2001;
        waiting += closesItself ? 0 : 1;
        // A box that waits for OK stays up as long as the user lets it.
        RunEventsFor(closesItself ? kBoxUpMs : kMinuteOfRetriesMs - static_cast<int>(clock.elapsed()));
        return IDOK;
    });
    ASSERT_TRUE(h.Open());
    RunEventsFor(kMinuteOfRetriesMs);
    EXPECT_GE(Handshakes(h.m_amp), 3);
    EXPECT_EQ(waiting, 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, g_strTransferCutEn);
    EXPECT_EQ(shown[0].kind, 2001u);
}

// A link lost while the start-up read runs is one fault episode: one message,
// the transfer's, which says the most; the program then connects again.
TEST_F(QRV410ViewReconnectE2eTest, ALinkLostDuringTheStartupReadIsToldOnce)
{
    const SAmpMatch startupRead = {.command = CMD_READ, .type = TYPE_OUTPUT, .index = 4};
    struct Case {
        const char* name;
        ETransport transport;
        SAmpFault fault;
    };
    const Case cases[] = {
        {"socket closed", ETransport::Tcp, {.kind = EAmpFault::Close, .match = startupRead}},
        {"cut and closed", ETransport::Tcp, {.kind = EAmpFault::CutAndClose, .match = startupRead}},
        {"replugged", ETransport::Hid, {.kind = EAmpFault::Replug, .delayMs = 500, .match = startupRead}},
        {"a 6 s delay", ETransport::Tcp, {.kind = EAmpFault::Delay, .delayMs = 6000, .match = startupRead}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        CViewHarness h(OptionsFor(c.transport));
        AnswerLikeTheBoxes();
        h.m_amp.Inject(c.fault);
        ASSERT_TRUE(h.Open());
        EXPECT_TRUE(WaitUntil([&] { return Handshakes(h.m_amp) > 1 && WaitSynchronised(h.m_amp, 0); }, kBackMs));
        EXPECT_EQ(m_boxes, std::vector<std::string>{g_strTransferCutEn});
    }
}

// An amplifier that refuses the handshake is a refused amplifier: over a
// minute's worth of retries (the waits on a tenth of their scale) it is
// connected once over either transport and told once, and its link stays
// closed (over USB the device closed and its claim released).
TEST_F(QRV410ViewReconnectE2eTest, ARefusedHandshakeIsToldOnce)
{
    constexpr int kMinuteOfRetriesMs = 8000;
    constexpr int kTriesPerConnection = 2;
    for (const ETransport transport : {ETransport::Tcp, ETransport::Hid}) {
        SCOPED_TRACE(transport == ETransport::Hid ? "USB" : "network");
        m_boxes.clear();
        ViewHarnessOptions options = OptionsFor(transport);
        options.reconnectFirstMs = 100;
        options.reconnectLimitMs = 3000;
        CViewHarness h(options);
        AnswerLikeTheBoxes();
        h.m_amp.Inject({.kind = EAmpFault::Refuse, .match = {.command = CMD_READ, .index = SYS_HANDSHAKE}, .count = -1});
        ASSERT_TRUE(h.Open());
        RunEventsFor(kMinuteOfRetriesMs);
        CQRV410View& view = h.View();
        EXPECT_EQ(Handshakes(h.m_amp), kTriesPerConnection);
        EXPECT_EQ(m_boxes, std::vector<std::string>{g_strConnectFailEn});
        EXPECT_EQ(view.m_staticLink.GetWindowText(), "Not connected devices");
        EXPECT_EQ(view.m_bConnected, 0);
        EXPECT_EQ(g_linkType, LINK_NONE);
        EXPECT_FALSE(view.m_link.m_usb.IsOpen());
        EXPECT_FALSE(view.m_usbClaims.ReadValue(h.m_amp.Hid().DeviceInfo().path).has_value());
    }
}
