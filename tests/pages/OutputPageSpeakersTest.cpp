// Speaker types on the output page: the selection kept on an output with a
// type while the amplifier's types are pending, the hand-over to the view's
// strip refresh, and the car diagram that never shows.
#include "StripPageFixture.h"

#include "model/SpeakerTypes.h"
#include "support/PlaceholderPage.h"

namespace {

// Installs a placeholder as the view's output page, so the test can see whether the view refreshed
// the strips.
class SpeakerTypesTest : public StripPageTest {
protected:
    void SetUp() override
    {
        StripPageTest::SetUp();
        auto page = std::make_unique<CPlaceholderPage>();
        m_viewPage = page.get();
        m_view.m_pageOutput = std::move(page);
    }
    void TearDown() override
    {
        // The ten speaker types and the pending flag are globals, so they are reset for the tests
        // that follow.
        std::fill(g_outSpeakerType, g_outSpeakerType + 10, 0);
        g_speakerTypesPending = 1;
        StripPageTest::TearDown();
    }
    bool StripsRefreshed() const
    {
        const auto& calls = m_viewPage->m_calls;
        // The strips count as refreshed when the placeholder recorded the call "RedrawGraph(-1)".
        return std::find(calls.begin(), calls.end(), "RedrawGraph(-1)") != calls.end();
    }
    CPlaceholderPage* m_viewPage = nullptr;
};

TEST_F(SpeakerTypesTest, SelectionFollowsTheTypesUntilTheyAreKnown)
{
    enum Call { kApply, kCheck };
    struct Case {
        const char* name;
        std::array<int, 10> types;
        int pending;
        Call call;
        int selected;
        int expectSelected;
        int expectPending;
        bool expectRefresh;
    };
    // Each row gives the types of outputs 1..10 (indices 0..9), the pending flag, the call and the
    // prior selection. With types only at indices 8 and 9, index 8 is selected, the first output
    // with a type. A type of 30 at index 0 counts as none, so index 2 is chosen.
    const Case cases[] = {
        {"no type anywhere keeps output 1", {}, 1, kApply, 0, 0, 1, false},
        {"types only on outputs 9 and 10 select output 9", {0, 0, 0, 0, 0, 0, 0, 0, 5, 6}, 1, kApply, 0, 8, 1, false},
        {"a selected output with a type stays", {0, 3, 0, 4}, 1, kApply, 3, 3, 1, false},
        {"a type above 24 counts as none", {30, 0, 2}, 1, kApply, 0, 2, 1, false},
        {"types known: the view refreshes the strips", {0, 0, 4}, 0, kApply, 0, 0, 0, true},
        {"a file with a type on outputs 1..8 moves the selection", {0, 0, 4}, 1, kCheck, 0, 2, 1, false},
        {"a file with types on outputs 9..10 only ends the wait", {0, 0, 0, 0, 0, 0, 0, 0, 7}, 1, kCheck, 1, 1, 0,
         true},
        {"after the types are known a file never moves the selection", {0, 0, 4}, 0, kCheck, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_viewPage->m_calls.clear();
        for (int i = 0; i < 10; ++i)
            g_outSpeakerType[i] = static_cast<std::uint8_t>(c.types[static_cast<std::size_t>(i)]);
        g_speakerTypesPending = c.pending;
        // Each case starts from its own prior selection, made through the same handler a strip
        // uses.
        m_page.OnSelectChannel(static_cast<WPARAM>(c.selected), 0);
        if (c.call == kApply)
            m_page.ApplySpeakerTypeSelection();
        else
            m_page.CheckSpeakerTypeSelection();
        EXPECT_EQ(g_curOutput.load(), c.expectSelected);
        // The expected output's strip must also show its name button checked.
        EXPECT_EQ(Strip(c.expectSelected).m_btnName.GetCheck(), 1);
        EXPECT_EQ(g_speakerTypesPending, c.expectPending);
        EXPECT_EQ(StripsRefreshed(), c.expectRefresh);
    }
}

TEST_F(SpeakerTypesTest, CarDiagramNeverShows)
{
    // Both languages are tried, because language texts and a mix load run before each check.
    for (int russian : {0, 1}) {
        g_languageRussian = russian;
        m_page.SetLanguageTexts();
        m_page.LoadMixFromImage();
        for (CBtnPng& place : m_page.m_btnSpeakerPos) {
            EXPECT_FALSE(place.IsWindowVisible());
            EXPECT_EQ(place.GetCheck(), 0);
        }
    }
}

} // namespace
