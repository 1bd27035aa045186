/*
 * Checks two text controls, each over a parent of its own. CFontStatic labels sit on CSkin, which
 * paints one flat colour, so any other colour inside the label's rect is the label's own output;
 * TextColumns reduces that to the first and last such columns. CChEnEdit name edits count their
 * length limit in bytes of the device code page, which the tests switch with SetDeviceCodePage.
 * They are checked for typing, the three paste routes and the repair made when the focus leaves; a
 * plain CEdit shows a character-counted limit for contrast.
 */
#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "controls/ChEnEdit.h"
#include "controls/FontStatic.h"
#include "platform/core/CodePage.h"
#include "platform/ui/PaintDC.h"

#include "controls/ChEnEditRules.h"

#include <QAction>
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kSkin = RGB(10, 60, 10);

class CSkin : public CRecordingWnd {
protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(client, kSkin);
    }
};

class LabelTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_page.Create(nullptr, CRect(50, 50, 350, 150), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_label.Create(&m_page, CRect(10, 10, 210, 40), 1401, WS_CHILD | WS_VISIBLE));
        Activate(m_page);
    }
    // The columns of the label that hold text-coloured pixels.
    std::pair<int, int> TextColumns()
    {
        Pump();
        // The copy is exactly the label's rect within the page, so columns are label-relative; if
        // every pixel is the skin colour, both ends stay -1.
        const QImage image = m_page.GetWidget()->grab().toImage().copy(10, 10, 200, 30);
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) != QColorFromRef(kSkin)) {
                    // first is taken at the first hit only, while last moves on to each later
                    // column that holds one.
                    first = first < 0 ? x : first;
                    last = x;
                }
        return {first, last};
    }
    CSkin m_page;
    CFontStatic m_label;
};

TEST_F(LabelTest, TheFirstStyleOfAColourKeepsItsAlignment)
{
    EXPECT_TRUE(m_label.GetStyle() & SS_NOTIFY);
    m_label.SetText("Level");
    m_label.SetTextStyle("", 14, RGB(255, 255, 255), 0x41); // left
    const auto left = TextColumns();
    EXPECT_GE(left.first, 0);
    EXPECT_LT(left.first, 5);
    // Restyling with the same colour keeps the first call's alignment, so the columns match
    // exactly; changing the colour, even by one unit of blue, lets 0x81 take effect.
    m_label.SetTextStyle("", 14, RGB(255, 255, 255), 0x81); // same colour: still left
    EXPECT_EQ(TextColumns(), left);
    m_label.SetTextStyle("", 14, RGB(255, 255, 254), 0x81);
    EXPECT_GT(TextColumns().first, 100) << "a new colour applies the right alignment";
}

TEST_F(LabelTest, OnlyABackgroundColourFills)
{
    m_label.SetText("");
    EXPECT_EQ(TextColumns().first, -1) << "nothing but the parent's skin";
    m_label.SetBackgroundColor(RGB(0, 0, 200));
    Pump();
    EXPECT_EQ(m_page.GetWidget()->grab().toImage().pixelColor(100, 20), QColor(0, 0, 200));
}

class NameEditTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(m_page.Create(nullptr, CRect(50, 50, 350, 150), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(m_name.Create(&m_page, CRect(10, 10, 210, 30), 1402, WS_CHILD | WS_VISIBLE));
        ASSERT_TRUE(m_other.Create(&m_page, CRect(10, 50, 210, 70), 1403, WS_CHILD | WS_VISIBLE));
        Activate(m_page);
        m_name.SetFocus();
        Pump();
    }
    void TearDown() override
    {
        // The code page is reset here so that a GBK test can't leave it set for the next test,
        // which may rely on windows-1251 without setting it.
        SetDeviceCodePage("windows-1251");
        UiTest::TearDown();
    }
    std::string TypeAtEnd(const char* before, const char* typed)
    {
        m_name.SetFocus();
        m_name.SetWindowText(before);
        // Offset 100 is past the end of every text used, so the caret lands at the end and typing
        // appends.
        m_name.SetSel(100, 100);
        user::Type(m_name, QString::fromUtf8(typed));
        return m_name.GetWindowText();
    }
    CRecordingWnd m_page;
    CChEnEdit m_name;
    CEdit m_other;
};

TEST_F(NameEditTest, DoubleByteCharactersStartOnEvenOffsets)
{
    ASSERT_TRUE(SetDeviceCodePage("GBK"));
    // A GBK character takes two bytes. "abc" is 3 bytes, so a space moves the lead byte to offset
    // 4; "ab" is 2 bytes, already even.
    EXPECT_EQ(TypeAtEnd("abc", "中"), "abc 中") << "odd length: a space first";
    EXPECT_EQ(TypeAtEnd("ab", "中"), "ab中");

    // SetWindowText takes "a中" as given, with the lead byte at offset 1; the space comes only when
    // the focus leaves.
    m_name.SetWindowText("a中");
    m_other.SetFocus();
    Pump();
    EXPECT_EQ(m_name.GetWindowText(), "a 中") << "repaired on leaving";
}

TEST_F(NameEditTest, CyrillicNamesStayAndTheLimitCountsDeviceBytes)
{
    m_name.LimitText(13);
    // Each Cyrillic letter and the space take one byte here, so "Моя настройка" fills all 13 and
    // the final "1" is refused.
    EXPECT_EQ(TypeAtEnd("", "Моя настройка1"), "Моя настройка") << "13 bytes under windows-1251";
    m_other.SetFocus();
    Pump();
    EXPECT_EQ(m_name.GetWindowText(), "Моя настройка");

    ASSERT_TRUE(SetDeviceCodePage("GBK"));
    EXPECT_EQ(TypeAtEnd("abcdefghijkl", "中"), "abcdefghijkl") << "no room for a space and two bytes";
}

// The ways text gets into the name edit, each at the caret at the end.
enum class Way { Typing, CtrlV, MenuPaste, Drop };

void Paste(CChEnEdit& edit, Way way, const QString& text)
{
    QWidget* widget = edit.GetWidget();
    // The clipboard is loaded for all four ways, though only CtrlV and MenuPaste read it.
    QGuiApplication::clipboard()->setText(text);
    switch (way) {
    case Way::Typing:
        user::Type(edit, text);
        break;
    case Way::CtrlV:
        user::Key(edit, Qt::Key_V, {}, Qt::ControlModifier);
        break;
    case Way::MenuPaste:
        // The edit's own context menu, opened by a right click: its Paste item.
        QTimer::singleShot(0, [] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* item : menu->actions())
                    if (item->text().remove('&').startsWith("Paste"))
                        item->trigger();
                menu->close();
            }
        });
        user::Click(edit, {4, 4}, Qt::RightButton);
        break;
    case Way::Drop: {
        QMimeData data;
        data.setText(text);
        // Dropping near the right edge at mid-height puts the drop at the end of the text, like
        // the caret; the drag-enter event goes first, as in a real drag.
        const QPoint at(widget->width() - 2, widget->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &drop);
        break;
    }
    }
    Pump();
}

TEST_F(NameEditTest, TheByteLimitHoldsForEveryWayTextGetsIn)
{
    m_name.LimitText(13);
    struct Case {
        const char* codePage;
        const char* before;
        const char* inserted;
        const char* after;
    };
    const Case cases[] = {
        {"windows-1251", "abc", "Фронтальный левый", "abcФронтальны"},
        {"windows-1251", "abcdefghijklm", "abcdefghijklm", "abcdefghijklm"}, // a full name pasted after itself
        {"GBK", "abc", "中文字体名称", "abc 中文字体"},
        {"GBK", "abcdefghijkl", "中", "abcdefghijkl"}, // its lead byte would be the 13th
    };
    for (Way way : {Way::Typing, Way::CtrlV, Way::MenuPaste, Way::Drop})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "way " << static_cast<int>(way) << ", " << c.codePage << ", "
                                            << c.inserted);
            ASSERT_TRUE(SetDeviceCodePage(c.codePage));
            m_name.SetFocus();
            m_name.SetWindowText(c.before);
            m_name.SetSel(100, 100);
            Paste(m_name, way, QString::fromUtf8(c.inserted));
            EXPECT_EQ(m_name.GetWindowText(), c.after);
            // DeviceByteLength checks the limit itself, apart from the expected strings.
            EXPECT_LE(DeviceByteLength(m_name.GetWindowText()), 13);
        }
}

// The program's own text is shown whole (a slot's stored name may be longer);
// the repair on leaving never pushes a name past the limit.
TEST_F(NameEditTest, TheProgramsTextStaysWholeAndLeavingKeepsTheLimit)
{
    ASSERT_TRUE(SetDeviceCodePage("GBK"));
    m_name.LimitText(13);
    struct Case {
        const char* set;
        const char* left; // after the focus left
    };
    const Case cases[] = {
        {"a中b中cdefgh", "a 中b 中cdefg"},
        {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO"},
        {"a中bcdefghijkl", "a 中bcdefghijk"}, // 14 bytes: no longer than it was
    };
    for (const Case& c : cases) {
        m_name.SetFocus();
        m_name.SetWindowText(c.set);
        EXPECT_EQ(m_name.GetWindowText(), c.set);
        m_other.SetFocus();
        Pump();
        EXPECT_EQ(m_name.GetWindowText(), c.left) << c.set;
    }
}

// A plain edit's limit counts characters: typing stops at it, a paste puts
// in what fits.
TEST_F(NameEditTest, APlainEditsLimitHoldsForTypingAndPaste)
{
    m_other.LimitText(5);
    m_other.SetFocus();
    user::Type(m_other, "123456");
    EXPECT_EQ(m_other.GetWindowText(), "12345");
    // Selecting from 2 to the end puts "345" under the paste; only three characters of "abcdef"
    // fit, giving "12abc".
    m_other.SetSel(2, 100);
    QGuiApplication::clipboard()->setText("abcdef");
    user::Key(m_other, Qt::Key_V, {}, Qt::ControlModifier);
    EXPECT_EQ(m_other.GetWindowText(), "12abc");
    m_other.SetWindowText("the program's own text");
    EXPECT_EQ(m_other.GetWindowText(), "the program's own text");
}

} // namespace
