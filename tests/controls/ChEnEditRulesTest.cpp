#include "controls/ChEnEditRules.h"

#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

namespace {

class ChEnEditRulesTest : public testing::Test {
protected:
    void TearDown() override { SetDeviceCodePage("WINDOWS-1251"); }
};

} // namespace

TEST_F(ChEnEditRulesTest, TypingKeepsDoubleByteCharactersOnEvenOffsets)
{
    ASSERT_TRUE(SetDeviceCodePage("GBK"));
    struct Row {
        int lineLength;
        const char* ch;
        int limit;
        const char* typed;
    };
    const Row rows[] = {
        {3, "中", 0, " 中"}, // after three single bytes it starts at offset 4
        {2, "中", 0, "中"},
        {0, "中", 0, "中"},
        {3, "a", 0, "a"},
        {3, "Ф", 0, " Ф"}, // Cyrillic is double-byte in GBK
        // The 13-byte limit of the save-name dialog counts device bytes.
        {10, "中", 13, "中"},
        {11, "中", 13, ""}, // the space and the character do not both fit
        {12, "中", 13, ""},
        {12, "a", 13, "a"},
        {13, "a", 13, ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ChEnTypedText(row.lineLength, row.ch, row.limit), row.typed)
            << row.lineLength << " bytes, " << row.ch << ", limit " << row.limit;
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
    EXPECT_EQ(ChEnTypedText(3, "Ж", 0), "Ж");
    // Thirteen Cyrillic letters are 26 bytes of UTF-8 but fit the 13-byte limit.
    EXPECT_EQ(DeviceByteLength("Фронтальныйле"), 13);
    EXPECT_EQ(ChEnTypedText(12, "Ж", 13), "Ж");
    EXPECT_EQ(ChEnTypedText(13, "Ж", 13), "");
}
