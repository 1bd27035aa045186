/*
 * Drives a numeric edit field on a skinned page through real input: clicks, typing, keys, focus
 * changes and painting. The fixture puts the field and a plain edit on a CSkinPage, shows 1000 in
 * a 20-20000 hertz display, links a fake fader, moves focus to the other edit and clears what was
 * recorded, so each test starts unfocused and counts only its own WM_COMMAND and WM_EDIT_NAVIGATE
 * messages. CSkinPage paints one flat colour and can turn the field's text red from OnCtlColor,
 * which lets the paint tests tell the field's colours from the page's.
 */
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "controls/NumEdit.h"
#include "app/AppState.h"
#include "app/WindowMessages.h"
#include "platform/ui/PaintDC.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLineEdit>

#include <set>

namespace {

constexpr UINT kFieldId = 1201;
constexpr UINT kOtherId = 1202;
constexpr COLORREF kSkin = RGB(20, 30, 60);

// A page with a plain skin; it may recolour its fields' text.
class CSkinPage : public CRecordingWnd {
public:
    bool m_amend = false;
    int m_paints = 0;

protected:
    void OnPaint() override
    {
        ++m_paints;
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, kSkin);
    }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override
    {
        // The base brush is returned unchanged, so only the text colour is amended.
        HBRUSH brush = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
        if (m_amend)
            pDC->SetTextColor(RGB(255, 0, 0));
        return brush;
    }
};

// Records each highlight change the field passes to its linked window.
struct CFakeFader : CHighlightTarget {
    std::vector<BOOL> calls;
    void SetHighlight(BOOL on) override { calls.push_back(on); }
};

class NumEditTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_page.Create(nullptr, CRect(50, 50, 350, 150), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_field.Create(&m_page, CRect(10, 10, 110, 30), kFieldId, WS_CHILD | WS_VISIBLE));
        ASSERT_TRUE(m_other.Create(&m_page, CRect(150, 10, 250, 30), kOtherId, WS_CHILD | WS_VISIBLE));
        m_field.SetRange(20, 20000);
        m_field.SetDisplayMode(kNumEditHz, "");
        m_field.SetValue(1000);
        m_field.SetLinkedWnd(&m_fader);
        Activate(m_page);
        m_other.SetFocus();
        Pump();
        m_page.m_messages.clear();
        m_fader.calls.clear();
    }
    // Repaints settle: the field's repaint over the page may ask for another.
    void Settle()
    {
        // Several pumps give a repaint that triggers another repaint time to run.
        for (int i = 0; i < 3; ++i)
            Pump();
    }
    int Commands()
    {
        Pump();
        int n = 0;
        for (const UiMessage& m : m_page.Of(WM_COMMAND))
            n += LOWORD(m.wParam) == kFieldId && HIWORD(m.wParam) == 0;
        return n;
    }
    std::vector<WPARAM> NavigatedKeys()
    {
        Pump();
        std::vector<WPARAM> keys;
        for (const UiMessage& m : m_page.Of(WM_EDIT_NAVIGATE)) {
            EXPECT_EQ(m.wParam, kFieldId);
            // The virtual-key code travels in lParam, and wParam must carry the field's id.
            keys.push_back(static_cast<WPARAM>(m.lParam));
        }
        return keys;
    }
    QColor PixelAt(QPoint at) { return m_page.GetWidget()->grab().toImage().pixelColor(at); }
    bool Selected()
    {
        int start = 0, end = 0;
        m_field.GetSel(start, end);
        return start == 0 && end == static_cast<int>(m_field.GetWindowText().size());
    }

    CSkinPage m_page;
    CNumEdit m_field;
    CEdit m_other;
    CFakeFader m_fader;
};

TEST_F(NumEditTest, EveryLeftPressIsACommandAndLeavingCommitsOnlyTypedText)
{
    user::Click(m_field, CPoint(5, 5));
    EXPECT_EQ(Commands(), 1) << "the first click";
    EXPECT_TRUE(Selected()) << "focus selects the whole text";
    // The command's lParam carries the low 16 bits of the field's handle.
    EXPECT_EQ(m_page.Of(WM_COMMAND)[0].lParam, static_cast<LPARAM>(m_field.m_hWnd.load() & 0xFFFF));
    user::Click(m_field, CPoint(5, 5));
    EXPECT_EQ(Commands(), 2) << "a second click";

    m_other.SetFocus();
    EXPECT_EQ(Commands(), 2) << "leaving without typing";

    m_field.SetFocus();
    // Typing sets the modified flag, so leaving commits 250, shows it with the unit and sends one
    // more command.
    user::Type(m_field, "250");
    m_other.SetFocus();
    EXPECT_EQ(Commands(), 3) << "leaving after typing";
    EXPECT_EQ(m_field.GetWindowText(), "250Hz");
    EXPECT_EQ(m_field.GetValue(), 250);
    EXPECT_FALSE(m_field.IsModified());
}

TEST_F(NumEditTest, TheLanguageSwitchRewritesTheOffTextTheFieldShows)
{
    struct LanguageReset {
        // Resets the language global even when an expectation fails, so later tests see the
        // default.
        ~LanguageReset() { g_languageRussian = 0; }
    } reset;
    m_field.SetStep(0.1);
    m_field.SetOffset(60.0);
    m_field.SetRange(0, 600);
    // Step 0.1 and offset 60: raw 0 shows the OFF text and raw 213 shows 21.3 - 60 = -38.7 dB.
    m_field.SetDisplayMode(kNumEditLevel, "");
    m_field.SetValue(0);
    ASSERT_EQ(m_field.GetWindowText(), "OFF");

    struct Row {
        int russian;
        const char* off;
    };
    for (const Row& row : {Row{1, "Выкл"}, Row{0, "OFF"}}) {
        SCOPED_TRACE(row.off);
        g_languageRussian = row.russian;
        m_field.SetValue(0);
        m_field.UpdateOffText();
        EXPECT_EQ(m_field.GetWindowText(), row.off);
        user::Click(m_field, CPoint(5, 5));
        m_other.SetFocus();
        EXPECT_EQ(m_field.GetValue(), 0) << "leaving without typing keeps the value";

        m_field.SetValue(213);
        m_field.UpdateOffText();
        EXPECT_EQ(m_field.GetWindowText(), "-38.7dB") << "a level is not touched";
        m_field.SetFocus();
        // -60 dB is raw 0, so the commit shows the OFF text of the current language.
        user::Type(m_field, "-60");
        m_other.SetFocus();
        EXPECT_EQ(m_field.GetValue(), 0);
        EXPECT_EQ(m_field.GetWindowText(), row.off) << "-60 dB commits to the OFF text of the language";
    }
}

TEST_F(NumEditTest, EveryKeyWithoutCtrlOrShiftPostsNavigation)
{
    m_field.SetFocus();
    Pump();
    user::Key(m_field, Qt::Key_5, "5");
    user::Key(m_field, Qt::Key_A, "a");
    user::Key(m_field, Qt::Key_Left);
    user::Key(m_field, Qt::Key_Right);
    user::Key(m_field, Qt::Key_C, "", Qt::ControlModifier);
    // The typed 'a' arrives as virtual key 'A', and Ctrl+C posts nothing.
    EXPECT_EQ(NavigatedKeys(), (std::vector<WPARAM>{'5', 'A', VK_LEFT, VK_RIGHT}));
}

TEST_F(NumEditTest, ADoubleClickSelectsAll)
{
    m_field.SetFocus();
    Pump();
    m_field.SetSel(1, 1);
    user::DoubleClick(m_field, CPoint(60, 5));
    Pump();
    EXPECT_TRUE(Selected());
}

TEST_F(NumEditTest, HighlightFollowsFocusAndTheFader)
{
    Settle();
    const int before = m_page.m_paints;
    // A change of highlight repaints the page, while setting the same state again must not.
    m_field.SetHighlight(TRUE);
    Settle();
    const int once = m_page.m_paints;
    EXPECT_GT(once, before);
    m_field.SetHighlight(TRUE);
    Settle();
    EXPECT_EQ(m_page.m_paints, once) << "no change, no repaint";
    m_field.SetHighlight(FALSE);

    m_field.SetFocus();
    Pump();
    EXPECT_TRUE(m_field.IsHighlighted());
    m_other.SetFocus();
    Pump();
    EXPECT_FALSE(m_field.IsHighlighted());
    EXPECT_EQ(m_fader.calls, (std::vector<BOOL>{TRUE, FALSE}));
}

TEST_F(NumEditTest, DrawsBlackOnBlueWhenFocusedAndWhiteOverTheSkinOtherwise)
{
    m_field.SetWindowText("");
    Pump();
    // Page point (60, 20) lies inside the field's (10, 10)-(110, 30); empty and unfocused, the
    // field lets the skin show through.
    EXPECT_EQ(PixelAt(QPoint(60, 20)), QColorFromRef(kSkin)) << "no background of its own";

    m_field.SetFocus();
    Pump();
    EXPECT_EQ(PixelAt(QPoint(60, 20)), QColorFromRef(CNumEdit::kHighlightColor));

    m_other.SetFocus();
    m_field.SetWindowText("8888888888");
    Pump();
    auto textColours = [&] {
        const QImage image = m_field.GetWidget()->grab().toImage();
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        return colours;
    };
    EXPECT_TRUE(textColours().count(qRgb(255, 255, 255))) << "white text";
    // Once the page's OnCtlColor sets red, no white remains: the field draws with the text colour
    // its parent leaves in the DC.
    m_page.m_amend = true;
    m_field.Invalidate();
    Pump();
    const std::set<QRgb> amended = textColours();
    EXPECT_TRUE(amended.count(qRgb(255, 0, 0))) << "the page's amended colour";
    EXPECT_FALSE(amended.count(qRgb(255, 255, 255)));
}

// A band edit of the output page: 27 px wide, the 12-px Arial of the band rows.
TEST_F(NumEditTest, ATextWiderThanTheEditIsCondensedToFitWhole)
{
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    CNumEdit band;
    ASSERT_TRUE(band.Create(&m_page, CRect(10, 40, 37, 55), kFieldId + 1, WS_CHILD | WS_VISIBLE | ES_CENTER));
    band.SetFont(&font);
    auto* edit = qobject_cast<QLineEdit*>(band.GetWidget());
    ASSERT_NE(edit, nullptr);
    // The room for text is the widget's width less two pixels of margin on each side.
    const int room = edit->width() - 2 * 2; // the line edit's inner margins
    for (const char* text : {"20000", "4.362", "20"}) {
        band.SetWindowText(text);
        // Grabbing forces a paint, which is when the font is narrowed to fit.
        band.GetWidget()->grab();
        const QFont shown = edit->font();
        EXPECT_LE(QFontMetricsF(shown).horizontalAdvance(QString::fromLatin1(text)), room) << text;
        EXPECT_EQ(shown.pixelSize(), font.GetQFont().pixelSize()) << text << ": the height is kept";
    }
    EXPECT_DOUBLE_EQ(QFontMetricsF(edit->font()).horizontalAdvance("20"), QFontMetricsF(font.GetQFont()).horizontalAdvance("20"))
        << "a text that fits is drawn as set";
}

} // namespace
