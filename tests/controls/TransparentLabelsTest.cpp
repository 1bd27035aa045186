// The transparent label, the blinking link-state label and the group box,
// over a striped parent.
#include "support/MemoryPicture.h"
#include "support/UiTestHelpers.h"

#include "controls/Show_Link.h"
#include "controls/SxGroupBox.h"
#include "controls/TransparentStatic.h"
#include "platform/ui/PaintDC.h"

#include <gtest/gtest.h>

namespace {

// Two stripe colours, so a label that paints a background or leaves old text behind differs from
// the picture drawn by Expected.
constexpr COLORREF kStripeA = RGB(30, 90, 40);
constexpr COLORREF kStripeB = RGB(200, 180, 60);
constexpr int kLabelW = 120;
constexpr int kLabelH = 40;

void Stripes(CDC& dc, const CRect& area)
{
    // Each column takes its colour from x % 8. Columns 0 to 3 get kStripeA and 4 to 7 get
    // kStripeB, so the pattern repeats every 8 pixels.
    for (int x = area.left; x < area.right; ++x)
        dc.FillSolidRect(x, area.top, 1, area.Height(), x % 8 < 4 ? kStripeA : kStripeB);
}

class CStripedPage : public CWnd {
protected:
    // The whole client area is striped, giving the transparent children something to show through.
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        Stripes(dc, client);
    }
};

class CCountingLabel : public CTransparentStatic {
public:
    int m_sets = 0;
    // Counts each call and then forwards it, so a test can see whether SetText reached the window
    // text.
    void SetWindowText(const std::string& text) override
    {
        ++m_sets;
        CTransparentStatic::SetWindowText(text);
    }
};

class LabelsTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_page.Create(nullptr, CRect(50, 50, 450, 250), 0, WS_POPUP | WS_VISIBLE));
        Activate(m_page);
    }
    // A child at a left edge on a stripe boundary, so every place shows the same skin.
    template <class Control>
    void Place(Control& control, int left, int top, DWORD style = 0, const std::string& text = {})
    {
        // Left edges of 16 are multiples of 8, so column 0 of the control falls on kStripeA, the
        // same as column 0 of Expected's picture.
        ASSERT_TRUE(control.Create(&m_page, CRect(left, top, left + kLabelW, top + kLabelH), 0,
                                   WS_CHILD | WS_VISIBLE | style, text));
    }
    QImage Area(CWnd& control)
    {
        // Pending paints are flushed first, so the grab shows the control's latest drawing over
        // the page behind it.
        Pump();
        CRect r;
        control.GetWindowRect(&r);
        m_page.ScreenToClient(&r);
        // The control's window rectangle is mapped into page coordinates and cropped out of a grab
        // of the whole page, so the captured pixels include the stripes around the letters.
        return m_page.GetWidget()->grab().toImage().copy(r.left, r.top, r.Width(), r.Height());
    }
    // The text drawn with format over the skin, as the label should show it.
    static QImage Expected(const std::string& text, UINT format, COLORREF color = RGB(0, 0, 0))
    {
        MemoryPicture picture(kLabelW, kLabelH, kStripeA);
        // The picture gets the same stripes as the page, and the text is then drawn with a
        // transparent background over them.
        Stripes(picture.dc, CRect(0, 0, kLabelW, kLabelH));
        picture.dc.SetBkMode(TRANSPARENT);
        picture.dc.SetTextColor(color);
        CRect rc(0, 0, kLabelW, kLabelH);
        picture.dc.DrawText(text, &rc, format);
        // The picture is converted to Format_RGB32 before it is compared with a grabbed area.
        return picture.Image().convertToFormat(QImage::Format_RGB32);
    }
    static int CountOf(const QImage& image, COLORREF color)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += RefFromQColor(image.pixelColor(x, y)) == color;
        return n;
    }
    CStripedPage m_page;
};

TEST_F(LabelsTest, SetTextChangesTheWindowTextOnlyOnAChange)
{
    CCountingLabel label;
    Place(label, 16, 8, 0, "Template");
    // An empty text equals the empty last text, so the window keeps "Template".
    label.SetText("");
    EXPECT_EQ(label.GetWindowText(), "Template") << "the last text given starts empty";
    label.SetText("Ready");
    label.SetText("Ready");
    // The first "Ready" sets the window text; the repeat does not, and neither did the empty text.
    EXPECT_EQ(label.m_sets, 1);
    label.SetText("Done");
    EXPECT_EQ(label.m_sets, 2);
    EXPECT_EQ(label.GetWindowText(), "Done");
}

TEST(TransparentStaticFormat, FollowsTheStyle)
{
    const struct {
        DWORD style;
        UINT format;
    } cases[] = {
        {SS_LEFT, DT_WORDBREAK},
        {SS_CENTER, DT_CENTER | DT_WORDBREAK},
        {SS_RIGHT | 0x80, DT_RIGHT | DT_NOPREFIX | DT_WORDBREAK},
        {SS_CENTERIMAGE, DT_VCENTER | DT_SINGLELINE},
        {SS_CENTER | SS_CENTERIMAGE, DT_CENTER | DT_VCENTER | DT_SINGLELINE},
        {0x4000, DT_WORD_ELLIPSIS | DT_END_ELLIPSIS},
        {0x8000, DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTransparentStatic::DrawTextFormat(c.style), c.format) << std::hex << c.style;
}

// Only the letters are drawn, laid out by the style; a new text leaves no
// trace of the old one over the picture.
TEST_F(LabelsTest, DrawsOnlyTheLettersAndClearsTheOldOnes)
{
    const std::string text = "Update file loaded, checking";
    CTransparentStatic wrapped, centred;
    Place(wrapped, 16, 8);
    Place(centred, 16, 64, SS_CENTER | SS_CENTERIMAGE);
    for (CTransparentStatic* label : {&wrapped, &centred}) {
        label->SetTextColor(RGB(255, 0, 0));
        // A long, wide text is painted first, so any of its red pixels left behind would show in
        // the final comparison.
        label->SetText("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW WWWWWWWWWWWWW");
        // Grabbing forces the long text to be drawn before it is replaced.
        Area(*label);
        label->SetText(text);
    }
    // A whole-image match with freshly drawn text means no pixel of the long text survived.
    EXPECT_EQ(Area(wrapped), Expected(text, DT_WORDBREAK, RGB(255, 0, 0))) << "wrapped at a word";
    EXPECT_EQ(Area(centred), Expected(text, DT_CENTER | DT_VCENTER | DT_SINGLELINE, RGB(255, 0, 0)))
        << "one centred line";
}

TEST_F(LabelsTest, LinkLabelBlinksRedAndPaleThenStaysSteady)
{
    CShow_Link link;
    Place(link, 16, 8, SS_CENTERIMAGE);
    link.SetText("Not connected devices");
    link.StartBlink();
    // Red shows at once after StartBlink, before any timer tick.
    EXPECT_GT(CountOf(Area(link), CShow_Link::kBlinkRed), 0);
    ASSERT_TRUE(WaitUntil([&] { return CountOf(Area(link), CShow_Link::kBlinkPale) > 0; }, 3000))
        << "the timer turns it pale";
    EXPECT_EQ(CountOf(Area(link), CShow_Link::kBlinkRed), 0);
    // Sending the blink timer's id directly makes the next phase happen without waiting for the
    // timer.
    link.SendMessage(WM_TIMER, CShow_Link::kBlinkTimer);
    EXPECT_GT(CountOf(Area(link), CShow_Link::kBlinkRed), 0) << "and red on the next tick";
    link.StopBlink();
    const QImage steady = Area(link);
    EXPECT_EQ(CountOf(steady, CShow_Link::kBlinkRed), 0);
    // With SS_CENTERIMAGE but no SS_CENTER, the steady text is one left-aligned, vertically
    // centred line in kSteady.
    EXPECT_EQ(steady, Expected("Not connected devices", DT_VCENTER | DT_SINGLELINE, CShow_Link::kSteady));
}

TEST_F(LabelsTest, GroupBoxFramesAndRetitles)
{
    CSxGroupBox retitled, fresh;
    Place(retitled, 16, 8, 0, "Update File and more words");
    Place(fresh, 16, 64, 0, "File");
    EXPECT_EQ(retitled.GetButtonStyle() & BS_TYPEMASK, BS_GROUPBOX);
    // The first paint draws the longer title, so anything left of it would show after the retitle.
    Area(retitled);
    retitled.SetTitle("File");
    EXPECT_EQ(retitled.GetWindowText(), "File");
    const QImage image = Area(retitled);
    // The boxes differ only in their top, and the stripes are vertical, so the two grabs can match
    // pixel for pixel.
    EXPECT_EQ(image, Area(fresh)) << "no trace of the old title";
    // Expected with an empty text is plain stripes, so any difference comes from the frame.
    EXPECT_NE(image, Expected("", 0)) << "a frame is drawn";
}

} // namespace
