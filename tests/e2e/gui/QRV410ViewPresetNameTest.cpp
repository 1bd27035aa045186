// The preset-name display: the byte rules of a name loaded from a file, in
// the device code page (single-byte and double-byte), and the display after
// device presets, edits and image reads.
#include "e2e/gui/ViewHarness.h"

#include "model/Conversions.h"
#include "model/KTV_Data.h"
#include "platform/core/CodePage.h"
#include "app/WindowMessages.h"

#include <gtest/gtest.h>

namespace {

constexpr char kModifiedRu[] = "Изменени. ";

class QRV410ViewPresetNameTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_harness.Open());
        m_codePage = DeviceCodePage();
        g_curPresetNo = 0;
        g_sendNamePending = 0;
    }
    void TearDown() override
    {
        SetDeviceCodePage(m_codePage);
        g_curPresetNo = 0;
        g_sendNamePending = 0;
    }

    CQRV410View& View() { return m_harness.View(); }
    std::string Shown() { return View().m_btnPresetName.GetWindowText(); }
    int Checked() { return View().m_btnPresetName.GetCheck(); }
    static std::string ImageName() { return CharArrayToString(g_curImage.data() + NAME_OFFSET, NAME_SIZE); }
    static void SetImageName(const std::string& name)
    {
        StringToCharArray(g_curImage.data() + NAME_OFFSET, NAME_SIZE, name);
    }

    CViewHarness m_harness{{.startTcp = false}};
    std::string m_codePage;
};

struct LoadedNameCase {
    const char* codePage;
    std::string title; // UTF-8, as the file's title
    std::string shown;
    std::string stored; // device bytes
};

// "中" is D6 D0 in GBK, "Ж" is C6 in windows-1251.
const LoadedNameCase kLoadedNames[] = {
    {"windows-1251", "ABCDEFGHIJKLMNOPQRST", "Preset:ABCDEFGHIJKL", "ABCDEFGHIJKLM"},
    {"windows-1251", "Rock", "Preset:Rock", "Rock"},
    {"windows-1251", "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖ", "Preset:ЖЖЖЖЖЖЖЖЖЖЖЖЖ", "Custom"},
    {"windows-1251", "Bass ЖЖ Pop", "Preset:Bass ЖЖ Pop", "Bass  Pop"},
    {"GBK", "A中中中中中中", "Preset:A中中中中中中", "A"},
    {"GBK", "中中中中中中A", "Preset:中中中中中中A", "A"},
    // The 13th byte would start a character it cannot end: it is left out.
    {"GBK", "中中中中中中中", "Preset:中中中中中中", "Custom"},
    {"GBK", "ABCDEFGHIJK中", "Preset:ABCDEFGHIJK中", "ABCDEFGHIJK"},
    {"windows-1251", "", "", "Custom"},
};

} // namespace

TEST_F(QRV410ViewPresetNameTest, LoadedNameFollowsTheByteRulesOfTheDeviceCodePage)
{
    for (const LoadedNameCase& c : kLoadedNames) {
        ASSERT_TRUE(SetDeviceCodePage(c.codePage));
        g_sendNamePending = 0;
        View().ShowLoadedPresetName(c.title);
        EXPECT_EQ(Shown(), c.shown) << c.title;
        EXPECT_EQ(Checked(), c.shown.empty() ? 0 : 1) << c.title;
        EXPECT_EQ(View().m_editPresetName.GetWindowText(), c.shown.empty() ? "" : c.shown.substr(7)) << c.title;
        EXPECT_EQ(ImageName(), c.stored) << c.title;
        EXPECT_EQ(g_sendNamePending, 1) << c.title;
        EXPECT_EQ(DeviceToUtf8(g_lastSentPresetName), c.shown) << c.title;
    }
}

struct ImageNameCase {
    int presetNo;
    int russian;
    std::string name;
    std::string fromImage;  // ShowPresetNameFromImage
    std::string title;      // ShowImagePresetTitle
    std::string nameButton; // ShowPresetNameButton
};

const ImageNameCase kImageNames[] = {
    {3, 0, "Rock", "Preset:Rock", "Preset:Rock", "Rock"},
    {0, 0, "Rock", "Rock", "Rock", "Rock"},
    {0, 1, "Custom", "Custom", kModifiedRu, kModifiedRu},
    {0, 0, "Custom", "Custom", "Custom", "Custom"},
    {2, 1, "Custom", "Preset:Custom", "Preset:Custom", kModifiedRu},
    {0, 1, "", "", "", ""},
};

TEST_F(QRV410ViewPresetNameTest, NameFromTheImageIsShownByPresetNumberAndLanguage)
{
    for (const ImageNameCase& c : kImageNames) {
        SetImageName(c.name);
        g_curPresetNo = c.presetNo;
        g_languageRussian = c.russian;
        View().ShowPresetNameFromImage(0);
        EXPECT_EQ(Shown(), c.fromImage) << c.name << c.presetNo;
        EXPECT_EQ(View().m_editPresetName.GetWindowText(), c.fromImage);
        EXPECT_EQ(g_sendNamePending, 0);
        View().ShowImagePresetTitle();
        EXPECT_EQ(Shown(), c.title) << c.name << c.presetNo;
        View().ShowPresetNameButton();
        EXPECT_EQ(Shown(), c.nameButton) << c.name << c.presetNo;
        EXPECT_EQ(Checked(), c.name.empty() ? 0 : 1);
        EXPECT_EQ(g_sendNamePending, 1);
        g_sendNamePending = 0;
    }
}

// Posted by the scan, whose write carries the name already, it asks for no
// second write; posted by anyone else it does.
TEST_F(QRV410ViewPresetNameTest, EditMarksTheDisplayModifiedInTheLanguage)
{
    for (int russian : {0, 1})
        for (int nameSent : {0, CKTV_Data::NAME_SENT}) {
            SetImageName("Custom");
            g_curPresetNo = 0;
            g_sendNamePending = 0;
            g_languageRussian = russian;
            View().m_btnPresetName.SetCheck(0);
            View().SendMessage(WM_PRESET_MODIFIED, static_cast<WPARAM>(nameSent), 0);
            EXPECT_EQ(Shown(), russian ? kModifiedRu : "Custom");
            EXPECT_EQ(Checked(), 1);
            EXPECT_EQ(g_sendNamePending, nameSent ? 0 : 1) << russian;
        }
}
