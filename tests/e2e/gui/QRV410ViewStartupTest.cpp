// The main view from its construction through the first connection: the
// form, the initial update's order and settings, and the automatic connect
// over the fake HID device and over loopback TCP.
#include "e2e/gui/ViewHarness.h"

#include "platform/core/SettingsStore.h"
#include "app/SharedTexts.h"
#include "shell/DisplayDlg.h"
#include "support/PlaceholderPage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Requires the output page to be a CPlaceholderPage. dynamic_cast on a reference throws
// std::bad_cast otherwise, which fails the test.
CPlaceholderPage& Page(CQRV410View& view)
{
    return dynamic_cast<CPlaceholderPage&>(*view.m_pageOutput);
}

// Both the view's flag and the global link type must agree, so a link over the other transport
// does not count.
bool Connected(CQRV410View& view, int linkType)
{
    return view.m_bConnected == 1 && g_linkType == linkType;
}

} // namespace

// Checks the state after construction alone, without Open: every mix level is 100 and all three
// flags are zero.
TEST(QRV410ViewStartupTest, ConstructedViewRemembersFullMixLevelsAndNoPendingFlags)
{
    CViewHarness harness;
    const CQRV410View& view = harness.View();
    for (const auto& row : view.m_mixLevel)
        EXPECT_TRUE(std::all_of(std::begin(row), std::end(row), [](int level) { return level == 100; }));
    EXPECT_EQ(view.m_bExiting, 0);
    EXPECT_EQ(view.m_bSuppressSourceOnce, 0);
    EXPECT_EQ(view.m_bConnected, 0);
}

TEST(QRV410ViewStartupTest, InitialUpdateBuildsTheFormPublishesTheViewAndShowsTheOutputPageLast)
{
    CViewHarness harness;
    ASSERT_TRUE(harness.Open());
    CQRV410View& view = harness.View();

    // Open runs the initial update, which publishes the view through both globals.
    EXPECT_EQ(g_pView, &view);
    EXPECT_EQ(g_pViewWnd.load(), &view);
    EXPECT_FALSE(view.GetStyle() & (WS_BORDER | WS_THICKFRAME));
    for (UINT id : {1368u, 1413u, 8801u, 8802u, 2770u, 2772u, 2773u, 2820u, 2821u, 1414u, 1002u, 2776u, 8804u})
        EXPECT_NE(view.GetDlgItem(id), nullptr) << id;
    EXPECT_FALSE(view.m_progress.IsWindowVisible());
    EXPECT_FALSE(view.m_editPresetName.IsWindowVisible());
    EXPECT_FALSE(view.m_btnPresetName.IsWindowEnabled());
    EXPECT_EQ(view.m_tab.GetItemCount(), 0);
    EXPECT_EQ(view.m_pModel, &harness.m_doc.m_ktvData);
    EXPECT_EQ(harness.m_frame.GetWindowText(), g_appCaption);

    // The placeholder page's calls are listed in order. ShowPage(0) comes twice and ShowPage(5)
    // comes last, so page 5 is the one left visible.
    const std::vector<std::string> expected = {
        "CreatePage", "AttachData",      "ShowPage(0)", "SetOwnerView", "ShowPage(0)", "LoadMixFromImage",
        "SetLanguageTexts", "ShowPage(5)", "RefreshFromChannel",
    };
    EXPECT_EQ(Page(view).m_calls, expected);
    EXPECT_TRUE(Page(view).PageWnd().IsWindowVisible());
    // Both help paths are built from the current working directory, not the executable's folder.
    EXPECT_EQ(g_helpFileEn, (std::filesystem::current_path() / "EN_Help.html").string());
    EXPECT_EQ(g_helpFileZh, (std::filesystem::current_path() / "CH_Help.html").string());
}

// `localeRussian` is the language before Open, `russian` the expected language after it, and
// `storedAfter` the value expected in the key after start-up.
struct LanguageCase {
    const char* stored; // null: no "DspMcu" key
    int localeRussian;
    int russian;
    const char* storedAfter;
};

class QRV410ViewLanguageStartTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(QRV410ViewLanguageStartTest, StoredNameWinsOverTheLocale)
{
    const LanguageCase c = GetParam();
    CSettingsStore store;
    // Deleted first so the null case really starts with no key.
    store.DeleteKey(g_regKeyDspMcu);
    if (c.stored) {
        store.CreateKey(g_regKeyDspMcu);
        store.WriteString(g_regKeyDspMcu, g_regValueLanguage, c.stored);
    }
    g_languageRussian = c.localeRussian;
    CViewHarness harness;
    ASSERT_TRUE(harness.Open());
    EXPECT_EQ(g_languageRussian, c.russian);
    EXPECT_EQ(store.ReadString(g_regKeyDspMcu, g_regValueLanguage, g_regShortBufferSize).value_or(""), c.storedAfter);
    store.DeleteKey(g_regKeyDspMcu);
}

// A stored name beats the locale, but an unknown one does not fall back to it: "Deutsch" with a
// Russian locale gives English, and "English" is written back.
INSTANTIATE_TEST_SUITE_P(Cases, QRV410ViewLanguageStartTest,
                         testing::Values(LanguageCase{nullptr, 1, 1, "Russian"}, LanguageCase{nullptr, 0, 0, "English"},
                                         LanguageCase{"English", 1, 0, "English"},
                                         LanguageCase{"Russian", 0, 1, "Russian"},
                                         LanguageCase{"Deutsch", 1, 0, "English"}));

class QRV410ViewAutoConnectTest : public testing::TestWithParam<int> {};

// USB when the fake device is plugged in; otherwise TCP, found through the
// real ping of 127.0.0.1.
TEST_P(QRV410ViewAutoConnectTest, OpensTheLinkWithTheHandshakeFirstAndComesInStep)
{
    const int linkType = GetParam();
    // The USB case plugs in the fake device. The TCP case relies on the ping finding the loopback
    // server.
    CViewHarness harness({.usbPlugged = linkType == LINK_USB});
    ASSERT_TRUE(harness.Open());
    CQRV410View& view = harness.View();
    ASSERT_TRUE(WaitUntil([&] { return Connected(view, linkType); }, 8000));
    // Waits for the program to be online with no transfer running before reading the request log;
    // the log must begin with the handshake and then the version.
    ASSERT_TRUE(WaitUntil([] { return g_online == 1 && g_transferBusy == 0; }, 8000));
    const std::vector<SAmpRequest> requests = harness.m_amp.Requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].index, SYS_HANDSHAKE);
    EXPECT_EQ(requests[1].index, SYS_VERSION);
    EXPECT_EQ(g_tcpConnected, linkType == LINK_TCP ? 1 : 0);
    EXPECT_TRUE(WaitUntil([] { return !g_pProgressDlg->IsWindowVisible(); }));
    EXPECT_TRUE(harness.Boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Transports, QRV410ViewAutoConnectTest, testing::Values(LINK_USB, LINK_TCP));

TEST(QRV410ViewStartupTest, NobodyListeningGivesOneConnectionFailureAndNoLink)
{
    // With no TCP listener, Pump after the first box delivers any pending messages, so a second
    // failure box would be counted before the single-entry check.
    CViewHarness harness({.startTcp = false});
    ASSERT_TRUE(harness.Open());
    ASSERT_TRUE(WaitUntil([&] { return !harness.Boxes().empty(); }, 8000));
    Pump();
    EXPECT_EQ(harness.Boxes(), std::vector<std::string>{g_strNetConnectFailEn});
    EXPECT_EQ(g_linkType, LINK_NONE);
    EXPECT_EQ(harness.View().m_bConnected, 0);
}
