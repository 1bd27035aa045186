#include "controls/ChEnEditRules.h"

#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

namespace {

class ChEnEditRulesTest : public testing::Test {
protected:
    void TearDown() override { SetDeviceCodePage("WINDOWS-1251"); }
};

} // namespace

TEST_F(ChEnEditRulesTest, InsertingKeepsDoubleByteCharactersOnEvenOffsetsWithinTheLimit)
{
    ASSERT_TRUE(SetDeviceCodePage("GBK"));
    struct Row {
        int lineLength;
        const char* text;
        int limit;
        const char* inserted;
    };
    const Row rows[] = {
        {3, "中", 0, " 中"}, // after three single bytes it starts at offset 4
        {2, "中", 0, "中"},
        {0, "中", 0, "中"},
        {3, "a", 0, "a"},
        {3, "Ф", 0, " Ф"}, // Cyrillic is double-byte in GBK
        // Typing: the 13-byte limit of the save-name dialog counts device bytes.
        {10, "中", 13, "中"},
        {11, "中", 13, ""}, // the space and the character do not both fit
        {12, "中", 13, ""},
        {12, "a", 13, "a"},
        {13, "a", 13, ""},
        // A pasted or dropped text: each character in turn, up to the first that does not fit.
        {3, "中文字体名称", 13, " 中文字体"},
        {0, "a中b中", 0, "a 中b 中"},
        {2, "中a中", 13, "中a 中"},
        {11, "ab", 13, "ab"},
        {11, "abc", 13, "ab"},
        {10, "a中", 13, "a"},
        {13, "abc", 13, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ChEnInsertedText(row.lineLength, row.text, row.limit), row.inserted)
            << row.lineLength << " bytes, " << row.text << ", limit " << row.limit;
}

TEST_F(ChEnEditRulesTest, LeavingRepairsMisalignedDoubleByteCharacters)
{
    ASSERT_TRUE(SetDeviceCodePage("GBK"));
    struct Row {
        const char* text;
        const char* repaired;
    };
    const Row rows[] = {
        {"a中", "a 中"},
        {"ab中", "ab中"},
        {"中文", "中文"},
        {"a中b中", "a 中b 中"},
        {"中a中", "中a 中"},
        {"a中中", "a 中中"},
        {"丂a中", "丂a 中"}, // 丂 is 0x81 0x40: its second byte is no single-byte character
        {"", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ChEnRepairedText(row.text), row.repaired) << row.text;
}

TEST_F(ChEnEditRulesTest, Windows1251HasNoDoubleByteCharacters)
{
    const char* const name = "aФронт Ж";
    EXPECT_EQ(ChEnRepairedText(name), name);
    EXPECT_EQ(ChEnInsertedText(3, "Ж", 0), "Ж");
    // Thirteen Cyrillic letters are 26 bytes of UTF-8 but fit the 13-byte limit.
    EXPECT_EQ(DeviceByteLength("Фронтальныйле"), 13);
    EXPECT_EQ(ChEnInsertedText(12, "Ж", 13), "Ж");
    EXPECT_EQ(ChEnInsertedText(13, "Ж", 13), "");
    EXPECT_EQ(ChEnInsertedText(3, "Фронтальный левый", 13), "Фронтальны");
}

TEST_F(ChEnEditRulesTest, AFittedTextEndsOnAWholeCharacter)
{
    ASSERT_TRUE(SetDeviceCodePage("GBK"));
    struct Row {
        const char* text;
        int limit;
        const char* fitted;
    };
    const Row rows[] = {
        {"abcdefghijklmn中", 15, "abcdefghijklmn"}, // its lead byte would be the 15th
        {"abcdefghijklm中", 15, "abcdefghijklm中"},
        {"中文字体名称标题", 15, "中文字体名称标"},
        {"a 中b 中cdefgh", 13, "a 中b 中cdefg"},
        {"abc", 0, "abc"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(FitDeviceBytes(row.text, row.limit), row.fitted) << row.text << ", limit " << row.limit;
}
