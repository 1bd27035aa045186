/*
 * Checks the device code page conversions: the default page, UTF-8 to device bytes and back, a
 * question mark for characters a page cannot hold, lead bytes in a double-byte page, and refusal
 * of an unknown page name. TearDown restores WINDOWS-1251 after each test, so a test that switches
 * pages does not change the next one's default.
 */
#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

namespace {

class CodePageTest : public testing::Test {
protected:
    void TearDown() override { SetDeviceCodePage("WINDOWS-1251"); }
};

} // namespace

TEST_F(CodePageTest, DeviceNamesAreWindows1251ByDefault)
{
    EXPECT_EQ(DeviceCodePage(), "WINDOWS-1251");
    EXPECT_EQ(Utf8ToDevice("Фронт L"), "\xD4\xF0\xEE\xED\xF2 L");
    EXPECT_EQ(DeviceToUtf8("\xD4\xF0\xEE\xED\xF2 L"), "Фронт L");
    EXPECT_FALSE(IsDeviceLeadByte(0xD4));
}

TEST_F(CodePageTest, WhatTheCodePageCannotHoldBecomesAQuestionMark)
{
    EXPECT_EQ(Utf8ToDevice("a中b"), "a?b");
    EXPECT_EQ(DeviceToUtf8("a\x98" "b"), "a?b") << "0x98 is undefined in windows-1251";
}

TEST_F(CodePageTest, ADoubleByteCodePageKnowsItsLeadBytes)
{
    ASSERT_TRUE(SetDeviceCodePage("GBK"));
    EXPECT_TRUE(IsDeviceLeadByte(0x81));
    EXPECT_TRUE(IsDeviceLeadByte(0xD6));
    EXPECT_FALSE(IsDeviceLeadByte(0x41));
    EXPECT_FALSE(IsDeviceLeadByte(0x80));
    EXPECT_EQ(Utf8ToDevice("中"), "\xD6\xD0");
    EXPECT_EQ(DeviceToUtf8("A\xD6\xD0"), "A中");
    // A lead byte with no trail byte after it cannot form a character, so it converts to a single
    // question mark.
    EXPECT_EQ(DeviceToUtf8("A\xD6"), "A?") << "a lead byte at the end";
}

TEST_F(CodePageTest, AnUnknownCodePageIsRefused)
{
    EXPECT_FALSE(SetDeviceCodePage("NO-SUCH-CODEPAGE"));
    EXPECT_EQ(DeviceCodePage(), "WINDOWS-1251");
}
