/*
 * Exercises CBitmapSlider as a vertical fader built from solid pictures: a 30 x 220 channel and a
 * 30 x 20 thumb with one key-coloured corner pixel, over a range of 0 to 100. The tests check the
 * mapping between positions, thumb pixels and values. They also check how drags, channel clicks,
 * keys and the wheel move the position, and which WM_SLIDER_MOVING and WM_SLIDER_CHANGED messages
 * the recording parent gets and when. Further tests check what is drawn in each state. SetUp
 * registers the pictures, and TearDown unregisters them by registering empty images.
 */
#include "support/UiTestHelpers.h"

#include "controls/BitmapSlider.h"
#include "platform/ui/Resources.h"
#include "app/WindowMessages.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr UINT kId = 2826;
constexpr UINT kChannel = 60001;
constexpr UINT kChannelActive = 60002;
constexpr UINT kThumb = 60003;
constexpr UINT kThumbActive = 60004;
constexpr UINT kThumbDisabled = 60005;
const QColor kChannelColour(20, 30, 120);
const QColor kActiveColour(20, 140, 40);
const QColor kThumbColour(230, 230, 230);
const QColor kThumbActiveColour(240, 160, 30);
const QColor kDisabledColour(100, 100, 100);
const QColor kKey(255, 0, 255);

// When keyedCorner is set, only pixel (0, 0) takes the key colour, so a grab shows whether the
// thumb was drawn opaque or with that colour let through.
QImage Solid(int w, int h, const QColor& colour, bool keyedCorner = false)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    if (keyedCorner)
        image.setPixelColor(0, 0, kKey);
    return image;
}

// The example fader: control 30 x 220, thumb 30 x 20, margins 0, range 0..100.
class BitmapSliderTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterPicture(kChannel, Solid(30, 220, kChannelColour));
        RegisterPicture(kChannelActive, Solid(30, 220, kActiveColour));
        RegisterPicture(kThumb, Solid(30, 20, kThumbColour, true));
        RegisterPicture(kThumbActive, Solid(30, 20, kThumbActiveColour, true));
        RegisterPicture(kThumbDisabled, Solid(30, 20, kDisabledColour, true));
        ASSERT_TRUE(m_parent.Create(nullptr, CRect(50, 50, 250, 300), 0, WS_POPUP | WS_VISIBLE));
        // Created 10 x 10, the fader takes the channel picture's size once SetChannelBitmaps
        // succeeds.
        ASSERT_TRUE(m_fader.Create(&m_parent, CRect(10, 10, 20, 20), kId, WS_CHILD | WS_VISIBLE | SS_NOTIFY));
        ASSERT_TRUE(m_fader.SetChannelBitmaps(kChannel, kChannelActive));
        ASSERT_TRUE(m_fader.SetThumbBitmaps(kThumb, kThumbActive));
        m_fader.SetRange(0, 100);
        Activate(m_parent);
    }
    void TearDown() override
    {
        // An empty image undoes each registration, so later tests do not find these pictures.
        for (UINT id : {kChannel, kChannelActive, kThumb, kThumbActive, kThumbDisabled})
            RegisterPicture(id, QImage());
    }
    // Focuses the fader and forgets the messages so far.
    void Focus()
    {
        m_fader.SetFocus();
        Pump();
        m_parent.m_messages.clear();
    }
    // Pumps so that posted messages arrive. The record is not cleared here, so repeated calls
    // return everything received since the last Focus.
    std::vector<UiMessage> Posted(UINT message)
    {
        Pump();
        return m_parent.Of(message);
    }
    QImage Grab() { return m_fader.GetWidget()->grab().toImage(); }

    CRecordingWnd m_parent;
    CBitmapSlider m_fader;
};

} // namespace

TEST_F(BitmapSliderTest, MapsPositionsToThumbCentresAndValues)
{
    CRect client;
    m_fader.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 30, 220)) << "sized by its channel picture";
    // A 20-pixel thumb's centre travels from 10 to 210 over the range, 2 pixels per step, so
    // position 50 maps to 10 + 50 * 2 = 110.
    EXPECT_EQ(m_fader.Pos2Pixel(0), 10);
    EXPECT_EQ(m_fader.Pos2Pixel(100), 210);
    EXPECT_EQ(m_fader.Pos2Pixel(50), 110);
    EXPECT_EQ(m_fader.Pixel2Pos(110), 50);

    // By default the value runs opposite to the position: position 0 gives 100. With range 0..240
    // and value mode 10, position 0 gives 320 and 240 gives 80, so value 200 lands on position
    // 120.
    m_fader.SetPos(0);
    EXPECT_EQ(m_fader.GetValue(), 100);
    m_fader.SetRange(0, 240);
    m_fader.SetValueMode(10);
    EXPECT_EQ(m_fader.GetValue(), 320);
    m_fader.SetPos(240);
    EXPECT_EQ(m_fader.GetValue(), 80);
    m_fader.SetValue(200); // 0 dB
    EXPECT_EQ(m_fader.GetPos(), 120);

    m_fader.SetValueMode(0);
    m_fader.SetRange(0, 100);
    // In mode 0 the position is 100 - value, so -50 gives 150, outside the range.
    m_fader.SetValue(-50);
    EXPECT_EQ(m_fader.GetPos(), 150) << "SetValue does not clamp";
    Focus();
    // Up steps toward 0, and the result is clamped into the range, giving 100.
    SendKey(m_parent, Qt::Key_Up);
    EXPECT_EQ(m_fader.GetPos(), 100) << "the next key clamps";
}

TEST_F(BitmapSliderTest, DragKeepsTheOffsetWhereTheThumbWasTaken)
{
    m_fader.SetPos(50); // centre at y 110
    Focus();
    // A press 3 pixels below the centre (110) lands on the thumb, so the fader captures the mouse
    // and keeps the offset instead of stepping.
    Press(m_fader, {15, 113});
    EXPECT_EQ(m_fader.GetPos(), 50) << "taken 3 pixels below the centre: no step";
    EXPECT_EQ(CWnd::GetCapture(), &m_fader);
    // With the pointer at 153 the centre is at 150, which is position (150 - 10) / 2 = 70.
    Move(m_fader, {15, 153});
    EXPECT_EQ(m_fader.GetPos(), 70);
    EXPECT_EQ(m_fader.Pos2Pixel(m_fader.GetPos()), 150) << "the centre stays 3 pixels above the pointer";
    Move(m_fader, {15, 400}); // beyond the end of the travel
    EXPECT_EQ(m_fader.GetPos(), 100);
    Release(m_fader, {15, 400});
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Only the release reports WM_SLIDER_CHANGED, once, carrying kId and the final position.
    const auto changed = Posted(WM_SLIDER_CHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], (UiMessage{WM_SLIDER_CHANGED, kId, 100}));
}

TEST_F(BitmapSliderTest, AClickOnTheChannelStepsOnceTowardIt)
{
    m_fader.SetPos(50);
    Focus();
    Press(m_fader, {15, 200}); // below the thumb
    // A press on the channel below the thumb moves one step toward the pointer.
    EXPECT_EQ(m_fader.GetPos(), 51);
    Move(m_fader, {15, 180});
    EXPECT_EQ(m_fader.GetPos(), 51) << "a step starts no drag";
    ASSERT_TRUE(WaitUntil([&] { return !Posted(WM_SLIDER_MOVING).empty(); }, 1000))
        << "the first tick reports the step while the button is down";
    Release(m_fader, {15, 180});
    // The moving and changed reports each come once, with the stepped position.
    EXPECT_EQ(Posted(WM_SLIDER_MOVING), (std::vector<UiMessage>{{WM_SLIDER_MOVING, kId, 51}}));
    EXPECT_EQ(Posted(WM_SLIDER_CHANGED), (std::vector<UiMessage>{{WM_SLIDER_CHANGED, kId, 51}}));

    Press(m_fader, {15, 20}); // above the thumb
    Release(m_fader, {15, 20});
    EXPECT_EQ(m_fader.GetPos(), 50);
}

TEST_F(BitmapSliderTest, MovingComesAtMostOncePerTickWithTheLatestPosition)
{
    m_fader.SetPos(0);
    Focus();
    // Position 0 has its centre at 10, so this press takes the thumb with no offset.
    Press(m_fader, {15, 10});
    for (int y = 20; y <= 110; y += 10)
        Move(m_fader, {15, y}); // no tick can come between these
    ASSERT_TRUE(WaitUntil([&] { return !Posted(WM_SLIDER_MOVING).empty(); }, 1000));
    // Only the latest point, y 110 or position 50, is reported; the earlier moves are overtaken
    // before the tick.
    EXPECT_EQ(Posted(WM_SLIDER_MOVING), (std::vector<UiMessage>{{WM_SLIDER_MOVING, kId, 50}}));
    RunEventsFor(150);
    EXPECT_EQ(Posted(WM_SLIDER_MOVING).size(), 1u) << "nothing new while the thumb rests";
    Release(m_fader, {15, 110});
    RunEventsFor(120);
    EXPECT_EQ(Posted(WM_SLIDER_MOVING).size(), 1u) << "the timer ends with the drag";
    EXPECT_EQ(Posted(WM_SLIDER_CHANGED), (std::vector<UiMessage>{{WM_SLIDER_CHANGED, kId, 50}}));
}

TEST_F(BitmapSliderTest, KeysMoveThePositionAndAlwaysReportIt)
{
    struct KeyCase {
        Qt::Key key;
        int from;
        int to;
    };
    // Page keys move 13 steps, Home and End jump to the ends, and the arrows move one step, with
    // Up and Left toward 0. Results are clamped, so PageDown from 95 stops at 100. Home at 0
    // changes nothing yet still reports.
    const KeyCase cases[] = {
        {Qt::Key_PageUp, 50, 37}, {Qt::Key_PageDown, 50, 63}, {Qt::Key_End, 50, 100}, {Qt::Key_Home, 50, 0},
        {Qt::Key_Home, 0, 0},     {Qt::Key_Up, 50, 49},       {Qt::Key_Left, 50, 49}, {Qt::Key_Down, 50, 51},
        {Qt::Key_Right, 50, 51},  {Qt::Key_PageDown, 95, 100},
    };
    for (const KeyCase& c : cases) {
        m_fader.SetPos(c.from);
        Focus();
        SendKey(m_parent, c.key);
        EXPECT_EQ(m_fader.GetPos(), c.to) << c.key;
        EXPECT_EQ(Posted(WM_SLIDER_CHANGED), (std::vector<UiMessage>{{WM_SLIDER_CHANGED, kId, c.to}})) << c.key;
    }
}

TEST_F(BitmapSliderTest, TheWheelStepsOnlyByWholeNotchesAndAlwaysReports)
{
    m_fader.SetPos(50);
    // One notch is 120; on a vertical fader a notch up lowers the position by one.
    SendWheel(m_fader, 120);
    EXPECT_EQ(m_fader.GetPos(), 49) << "up raises the value of a vertical fader";
    SendWheel(m_fader, -120);
    EXPECT_EQ(m_fader.GetPos(), 50);
    SendWheel(m_fader, 240);
    EXPECT_EQ(m_fader.GetPos(), 50);
    m_fader.SetVertical(FALSE);
    SendWheel(m_fader, 120);
    EXPECT_EQ(m_fader.GetPos(), 51);
    // Each of the four wheel events reports, even the one that left the position at 50.
    EXPECT_EQ(Posted(WM_SLIDER_CHANGED).size(), 4u);
}

TEST_F(BitmapSliderTest, MouseMovesAreSentOncePerPointAndNeverWhileDragging)
{
    // With notification on, the two moves to (5, 5) give one report and the move to (6, 5)
    // another; the drag moves give none.
    m_fader.SetMouseMoveNotify(1);
    Move(m_fader, {5, 5}, Qt::NoButton);
    Move(m_fader, {5, 5}, Qt::NoButton);
    Move(m_fader, {6, 5}, Qt::NoButton);
    m_fader.SetPos(0);
    Press(m_fader, {15, 10});
    Move(m_fader, {15, 50});
    Release(m_fader, {15, 50});
    const auto sent = m_parent.Of(WM_CTRL_MOUSEMOVE); // sent, so already there
    ASSERT_EQ(sent.size(), 2u);
    // The report carries 0 and the control id.
    EXPECT_EQ(sent[0], (UiMessage{WM_CTRL_MOUSEMOVE, 0, kId}));
}

TEST_F(BitmapSliderTest, TheThumbIsDrawnWhereThePositionSays)
{
    m_fader.SetPos(75); // centre 160: thumb rows 150..169
    QImage image = Grab();
    EXPECT_EQ(image.pixelColor(15, 160), kThumbColour);
    EXPECT_EQ(image.pixelColor(0, 150), kKey) << "an opaque thumb shows its key pixel";
    EXPECT_EQ(image.pixelColor(15, 100), kActiveColour) << "the channel above the thumb is the active one";
    EXPECT_EQ(image.pixelColor(15, 200), kChannelColour);

    m_fader.SetHighlight(TRUE);
    EXPECT_EQ(Grab().pixelColor(15, 160), kThumbActiveColour);
    m_fader.SetHighlight(FALSE);

    // A transparent thumb shows the channel through its key pixel; the same
    // id again keeps it as it is.
    m_fader.SetThumbBitmaps(0);
    ASSERT_TRUE(m_fader.SetThumbBitmaps(kThumb, kThumbActive, TRUE));
    EXPECT_TRUE(m_fader.SetThumbBitmaps(kThumb, kThumbActive, FALSE));
    image = Grab();
    EXPECT_EQ(image.pixelColor(0, 150), kActiveColour);
    EXPECT_EQ(image.pixelColor(1, 150), kThumbColour);

    ASSERT_TRUE(m_fader.SetDisabledThumbBitmap(kThumbDisabled));
    // The disabled thumb set just before replaces the normal one.
    m_fader.SetEnabled(FALSE);
    image = Grab();
    EXPECT_EQ(image.pixelColor(15, 160), kDisabledColour);
    EXPECT_EQ(image.pixelColor(15, 100), kChannelColour) << "a disabled fader shows no active channel";
}

TEST_F(BitmapSliderTest, ADisabledFaderIgnoresButtonsAndKeysButNotTheWheel)
{
    m_fader.SetPos(50);
    Focus();
    Press(m_fader, {15, 110});
    Move(m_fader, {15, 150});
    m_fader.SetEnabled(FALSE); // ends the drag
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    const int pos = m_fader.GetPos();
    Move(m_fader, {15, 200});
    Release(m_fader, {15, 200});
    Press(m_fader, {15, 20});
    SendKey(m_parent, Qt::Key_Home);
    // Neither the rest of the drag, the later press nor Home moved the position or sent a change.
    EXPECT_EQ(m_fader.GetPos(), pos);
    EXPECT_TRUE(Posted(WM_SLIDER_CHANGED).empty());
    // The wheel still steps and reports while the fader is disabled.
    SendWheel(m_fader, -120);
    EXPECT_EQ(m_fader.GetPos(), pos + 1);
    EXPECT_EQ(Posted(WM_SLIDER_CHANGED).size(), 1u);
}

TEST_F(BitmapSliderTest, AnEmptyRangeOrTrackKeepsTheMinimum)
{
    m_fader.SetRange(0, 0);
    // With an empty range the centre sits at the start of the travel, 10, and a drag leaves the
    // position at the minimum.
    EXPECT_EQ(m_fader.Pos2Pixel(0), 10);
    Press(m_fader, {15, 150});
    Move(m_fader, {15, 200});
    Release(m_fader, {15, 200});
    EXPECT_EQ(m_fader.GetPos(), 0);

    m_fader.SetRange(0, 100);
    m_fader.SetMargins(0, 120, 0, 100); // thumb plus margins fill the control
    EXPECT_EQ(m_fader.Pixel2Pos(150), 0);
    Press(m_fader, {15, 150});
    Move(m_fader, {15, 10});
    Release(m_fader, {15, 10});
    EXPECT_EQ(m_fader.GetPos(), 0);
    // With a top margin of 120, the centre at the minimum is 120 + 10 = 130.
    EXPECT_EQ(Grab().pixelColor(15, 130), kThumbActiveColour) << "drawn at the start of the travel (focused)";
}

TEST_F(BitmapSliderTest, FocusHighlightsTheLinkedEditAndReportsThePosition)
{
    // The stub records each highlight call, so the test can see the fader turn the linked edit on
    // when it gains focus and off when it loses it.
    struct CEditStub : CHighlightTarget {
        std::vector<BOOL> calls;
        void SetHighlight(BOOL on) override { calls.push_back(on); }
    } edit;
    m_fader.SetLinkedEdit(&edit);
    m_fader.SetPos(30);
    m_fader.SetFocus();
    // Gaining focus alone reports the current position as moving.
    EXPECT_EQ(Posted(WM_SLIDER_MOVING), (std::vector<UiMessage>{{WM_SLIDER_MOVING, kId, 30}}));
    m_parent.SetFocus();
    EXPECT_EQ(edit.calls, (std::vector<BOOL>{TRUE, FALSE}));
    // Unlinking leaves the fader with no pointer to the stub, which ends with the test.
    m_fader.SetLinkedEdit(nullptr);
}
