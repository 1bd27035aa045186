#include "support/UiTestHelpers.h"
#include "support/UserInput.h"

#include "controls/ChEnEdit.h"
#include "controls/FontStatic.h"
#include "platform/core/CodePage.h"
#include "platform/ui/PaintDC.h"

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
        const QImage image = m_page.GetWidget()->grab().toImage().copy(10, 10, 200, 30);
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixelColor(x, y) != QColorFromRef(kSkin)) {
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
        SetDeviceCodePage("windows-1251");
        UiTest::TearDown();
    }
    std::string TypeAtEnd(const char* before, const char* typed)
    {
        m_name.SetFocus();
        m_name.SetWindowText(before);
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
    EXPECT_EQ(TypeAtEnd("abc", "中"), "abc 中") << "odd length: a space first";
    EXPECT_EQ(TypeAtEnd("ab", "中"), "ab中");

    m_name.SetWindowText("a中");
    m_other.SetFocus();
    Pump();
    EXPECT_EQ(m_name.GetWindowText(), "a 中") << "repaired on leaving";
}

TEST_F(NameEditTest, CyrillicNamesStayAndTheLimitCountsDeviceBytes)
{
    m_name.LimitText(13);
    EXPECT_EQ(TypeAtEnd("", "Моя настройка1"), "Моя настройка") << "13 bytes under windows-1251";
    m_other.SetFocus();
    Pump();
    EXPECT_EQ(m_name.GetWindowText(), "Моя настройка");

    ASSERT_TRUE(SetDeviceCodePage("GBK"));
    EXPECT_EQ(TypeAtEnd("abcdefghijkl", "中"), "abcdefghijkl") << "no room for a space and two bytes";
}

} // namespace
