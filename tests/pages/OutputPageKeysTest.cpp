/*
 * Checks keyboard movement on the output page: Return, Tab, Shift+Tab and the arrows move the
 * focus around a ring of edits, and a move may also select a handle on the graph and mark a band
 * label red. The table test puts the focus on a control by id, clears the label, selects a
 * sentinel handle, presses one key and compares the focused id, the selected handle and the red
 * label. The other tests cover committing on Return, Escape, the first band edit in each mode, the
 * pointer moved off the graph while typing, and the ring's steps into the routing strips,
 * including skipping a hidden strip.
 */
#include "OutputPageFixture.h"

#include "platform/ui/Cursor.h"

#include <functional>

namespace {

// Used in a case's handle field; the check then expects kSentinel still to be selected.
constexpr int kUnchanged = -2; // the graph's selected handle stays
// Selected on the graph before each key, so a key that leaves the handle alone can be told apart
// from one that selects handle 0 or any other.
constexpr int kSentinel = 20;  // the handle selected before the key
constexpr int kNoLabel = -1;

struct KeyCase {
    const char* name;
    int mode; // 0 parametric, 1 graphic
    UINT from;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    UINT to;
    // An index from 0 to kLowPass as SelectedHandle reports it.
    int handle; // selected on the graph afterwards, or kUnchanged
    int label;  // the red band label, or kNoLabel
};

// Each case runs on the same page in order; mode 0 or 1 is set first, so a case does not depend on
// the mode left by the one before.
const KeyCase kCases[] = {
    {"Enter walks band by band", 0, 5230, Qt::Key_Return, Qt::NoModifier, 4530, 30, 30},
    {"Tab walks row by row", 0, 5230, Qt::Key_Tab, Qt::NoModifier, 4500, 0, 0},
    {"Shift+Tab moves forward", 0, 4500, Qt::Key_Tab, Qt::ShiftModifier, 4501, 1, 1},
    {"Enter from a gain edit to the next frequency", 0, 5003, Qt::Key_Return, Qt::NoModifier, 5204, 4, 4},
    {"Enter from the last gain edit to the high-pass", 0, 5030, Qt::Key_Return, Qt::NoModifier, 1004, kUnchanged,
     kNoLabel},
    {"Right from the last gain edit keeps the handle", 0, 5030, Qt::Key_Right, Qt::NoModifier, 1004, kUnchanged,
     kNoLabel},
    {"Left from the high-pass selects no band", 0, 1004, Qt::Key_Left, Qt::NoModifier, 5030, kUnchanged, kNoLabel},
    {"Right from the high-pass shows the low-pass handle", 0, 1004, Qt::Key_Right, Qt::NoModifier, 1005, 32,
     kNoLabel},
    {"Left from the low-pass shows the high-pass handle", 0, 1005, Qt::Key_Left, Qt::NoModifier, 1004, 31, kNoLabel},
    {"Left from the first Q goes to the last frequency", 0, 4500, Qt::Key_Left, Qt::NoModifier, 5230, 30, 30},
    {"graphic: Enter is Tab", 1, 5005, Qt::Key_Return, Qt::NoModifier, 5006, 6, 6},
    {"graphic: Tab", 1, 5005, Qt::Key_Tab, Qt::NoModifier, 5006, 6, 6},
    {"graphic: Left from a gain edit", 1, 5005, Qt::Key_Left, Qt::NoModifier, 5004, 4, 4},
};

// Returns 0 when no window has the focus, so a lost focus fails against the expected id instead of
// dereferencing null.
UINT FocusId()
{
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

class OutputPageKeysTest : public OutputPageTest {
protected:
    // Matches the graph's current filter pointer by address against output 0's bands 0 to
    // kLowPass; returns -1 when nothing matches, null included.
    int SelectedHandle()
    {
        for (int i = 0; i <= COutputDlg::kLowPass; ++i)
            if (m_page.m_graph.m_pCurFilter == Out(0).GetBand(i))
                return i;
        return -1;
    }
    // Finds which band label m_pHiLabel points at; any other pointer, null included, gives
    // kNoLabel.
    int RedLabel()
    {
        for (int b = 0; b < COutputDlg::kBands; ++b)
            if (m_page.m_pHiLabel == &m_page.m_stcBand[static_cast<std::size_t>(b)])
                return b;
        return kNoLabel;
    }
    // The mode is set on the model and the page refreshed, so the edits for that mode are in place
    // before a case puts the focus on one.
    void SetMode(int mode)
    {
        Out(0).SetEqMode(mode);
        m_page.RefreshFromChannel();
    }
};

TEST_F(OutputPageKeysTest, KeysMoveAlongTheRing)
{
    for (const KeyCase& c : kCases) {
        SetMode(c.mode);
        m_page.GetDlgItem(c.from)->SetFocus();
        // Cleared here so a case expecting kNoLabel fails if its key marks a label.
        m_page.HighlightBandLabel(0, FALSE);
        m_page.m_graph.Redraw(kSentinel);
        Pump();
        user::Key(m_host, c.key, {}, c.mods);
        Pump();
        EXPECT_EQ(FocusId(), c.to) << c.name;
        // For example the high-pass case with kUnchanged expects handle 20, the sentinel put there
        // by Redraw.
        EXPECT_EQ(SelectedHandle(), c.handle == kUnchanged ? kSentinel : c.handle) << c.name;
        EXPECT_EQ(RedLabel(), c.label) << c.name;
    }
}

TEST_F(OutputPageKeysTest, EnterCommitsTheTypedValue)
{
    m_page.m_editGain[2].SetFocus();
    user::Type(m_host, "5");
    user::Key(m_host, Qt::Key_Return);
    Pump();
    // Return commits the typed 5 into band 2's model value, read back as gain index 250, and moves
    // the focus on to 5203.
    EXPECT_EQ(Band(0, 2).GetGainIndex(), 250);
    EXPECT_EQ(FocusId(), 5203u);
}

TEST_F(OutputPageKeysTest, EscapeTakesTheFocusToThePage)
{
    m_page.m_editQ[4].SetFocus();
    user::Key(m_host, Qt::Key_Escape);
    Pump();
    // Escape from a Q edit gives the focus to the page itself and must not hide it.
    EXPECT_EQ(CWnd::GetFocus(), &m_page);
    EXPECT_TRUE(m_page.IsWindowVisible());
}

TEST_F(OutputPageKeysTest, FirstBandEditByMode)
{
    for (int mode : {0, 1}) {
        SetMode(mode);
        m_page.SetFocus();
        m_page.FocusFirstBandEdit();
        Pump();
        EXPECT_EQ(FocusId(), mode ? 5000u : 5200u);
        EXPECT_EQ(RedLabel(), 0);
        EXPECT_EQ(SelectedHandle(), 0);
        // The second call finds an edit already focused and leaves the focus where it is.
        m_page.FocusFirstBandEdit(); // an edit has the focus: nothing happens
        Pump();
        EXPECT_EQ(FocusId(), mode ? 5000u : 5200u);
    }
}

TEST_F(OutputPageKeysTest, TypingMovesThePointerOffTheGraph)
{
    const CRect& graph = m_page.m_graph.m_rcWindow;
    SetCursorPos(graph.left + 100, graph.top + 50);
    m_page.m_editGain[1].SetFocus();
    user::Type(m_host, "1");
    Pump();
    // The pointer is expected at the graph's left edge, the client height below its top; with left
    // 10, top 100 and height 300 that is (10, 400).
    EXPECT_EQ(GetCursorPos(), CPoint(graph.left, graph.top + m_page.m_graph.m_rcClient.Height()));
}

} // namespace

namespace {

// The ring's steps between the page's edits and the strips' level and delay edits.
TEST_F(OutputPageKeysTest, RingJoinsTheStrips)
{
    // Indexes the page's strips from 0, so strip(0) is the one the case names call strip 1.
    auto strip = [this](int c) -> COutRoute_Dlg& { return m_page.m_strip[static_cast<std::size_t>(c)]; };
    struct Case {
        const char* name;
        int mode;
        // Functions rather than references, so each control is looked up when the case runs.
        std::function<CWnd&()> from;
        Qt::Key key;
        std::function<CWnd&()> to;
    };
    const Case cases[] = {
        {"low-pass to strip 1's level", 0, [&]() -> CWnd& { return m_page.m_editLpfFreq; }, Qt::Key_Right,
         [&]() -> CWnd& { return strip(0).m_editLevel; }},
        {"strip 1's level back to the low-pass", 0, [&]() -> CWnd& { return strip(0).m_editLevel; }, Qt::Key_Left,
         [&]() -> CWnd& { return m_page.m_editLpfFreq; }},
        {"first frequency back to strip 10's delay", 0, [&]() -> CWnd& { return m_page.m_editFreq[0]; },
         Qt::Key_Left, [&]() -> CWnd& { return strip(9).m_editDelay; }},
        {"graphic: first gain back to strip 10's delay", 1, [&]() -> CWnd& { return m_page.m_editGain[0]; },
         Qt::Key_Left, [&]() -> CWnd& { return strip(9).m_editDelay; }},
        {"strip 10's delay on to the first frequency", 0, [&]() -> CWnd& { return strip(9).m_editDelay; },
         Qt::Key_Tab, [&]() -> CWnd& { return m_page.m_editFreq[0]; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMode(c.mode);
        c.from().SetFocus();
        Pump();
        user::Key(m_host, c.key);
        Pump();
        EXPECT_EQ(CWnd::GetFocus(), &c.to());
    }

    // Pair 9/10 bridged: the ring skips the hidden strip.
    m_page.ShowStrip(9, 0);
    SetMode(0);
    m_page.m_editFreq[0].SetFocus();
    Pump();
    user::Key(m_host, Qt::Key_Left);
    Pump();
    EXPECT_EQ(CWnd::GetFocus(), &strip(8).m_editDelay);
}

} // namespace
