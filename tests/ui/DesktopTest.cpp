// Menus from the menu table, the documents folder, the help viewer, the
// chosen file's title and folder, and clipboard text in the device code page.
#include "support/TestEnvironment.h"
#include "support/UiTestHelpers.h"

#include "platform/core/CodePage.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Resources.h"
#include "resources/AppResources.h"

#include <fstream>

namespace {

constexpr UINT kMenu = 9100;

class CMenuResources : public CResourceProvider {
public:
    QImage Picture(UINT) override { return {}; }
    const DialogTemplate* Dialog(UINT) override { return nullptr; }
    const char* String(UINT) override { return nullptr; }
    bool Cursor(UINT, QCursor*) override { return false; }
    const MenuTemplate* Menu(UINT id) override
    {
        static const MenuTemplate menu{
            kMenu,
            {{MF_STRING, 0, "Link",
              {{MF_STRING, 732, "USB", {}}, {MF_SEPARATOR, 0, "", {}}, {MF_GRAYED, 733, "Network", {}}}},
             {MF_STRING, 0, "More", {{MF_STRING, 740, "About", {}}}}}};
        return id == kMenu ? &menu : nullptr;
    }
};

class DesktopTest : public UiTest {
protected:
    void TearDown() override
    {
        RegisterAppResources();
        SetDeviceCodePage("WINDOWS-1251");
        UiTest::TearDown();
    }
};

} // namespace

TEST_F(DesktopTest, AMenuIsLoadedByIdWithItsPopups)
{
    CMenuResources resources;
    SetResourceProvider(&resources);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kMenu));
    ASSERT_EQ(menu.GetMenuItemCount(), 2);
    CMenu* link = menu.GetSubMenu(0);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->GetMenuItemCount(), 3);
    EXPECT_EQ(link->GetMenuItemID(0), 732u);
    EXPECT_EQ(link->GetMenuString(733, MF_BYCOMMAND), "Network");
    EXPECT_FALSE(link->IsSelectable(733));
    EXPECT_EQ(menu.GetSubMenu(1)->GetMenuItemID(0), 740u);

    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(kMenu + 1));
    EXPECT_EQ(missing.GetMenuItemCount(), 0);
}

TEST_F(DesktopTest, TheHelpFileOpensOnlyWhenItIsThereAndTheCallerLearnsTheResult)
{
    const std::string dir = MakePrivateTestDir("help");
    const std::string help = dir + "/manual.pdf";
    std::ofstream(help) << "%PDF";
    std::vector<std::string> opened;
    bool viewerTakesIt = true;
    SetHelpViewerResponder([&](const std::string& path) {
        opened.push_back(path);
        return viewerTakesIt;
    });
    EXPECT_TRUE(OpenHelpFile(help));
    viewerTakesIt = false;
    EXPECT_FALSE(OpenHelpFile(help)) << "no viewer took it";
    EXPECT_FALSE(OpenHelpFile(dir + "/missing.pdf"));
    EXPECT_FALSE(OpenHelpFile(dir)) << "a folder is no help file";
    EXPECT_EQ(opened, (std::vector<std::string>{help, help}));
}

TEST_F(DesktopTest, TheDocumentsFolderIsAnAbsolutePath)
{
    const std::string documents = GetDocumentsFolder();
    ASSERT_FALSE(documents.empty());
    EXPECT_EQ(documents.front(), '/');
}

TEST_F(DesktopTest, AChosenFileGivesItsTitleAndFolder)
{
    CFileDialog::SetResponder([](const CFileDialog&) { return std::optional<std::string>("/home/u/presets/car.v2.qrv"); });
    CFileDialog dialog(TRUE, "qrv", nullptr, OFN_FILEMUSTEXIST, "Presets|*.qrv||");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFileTitle(), "car.v2");
    EXPECT_EQ(dialog.GetFileName(), "car.v2.qrv");
    EXPECT_EQ(dialog.GetFolderPath(), "/home/u/presets");
}

TEST_F(DesktopTest, ClipboardTextTravelsInTheDeviceCodePage)
{
    const std::string front = "\xD4\xF0\xEE\xED\xF2"; // "Фронт" in windows-1251
    SetClipboardDeviceText(front);
    EXPECT_EQ(GetClipboardText(), "Фронт");
    EXPECT_EQ(GetClipboardDeviceText(), front);
    SetClipboardText("a中b");
    EXPECT_EQ(GetClipboardDeviceText(), "a?b") << "what the code page cannot hold";

    ASSERT_TRUE(SetDeviceCodePage("GBK"));
    SetClipboardText("中x");
    EXPECT_EQ(GetClipboardDeviceText().size(), 3u);
    EXPECT_EQ(DeviceTextLength("中x"), 3u);
    EXPECT_TRUE(IsDeviceLeadByte(static_cast<unsigned char>(GetClipboardDeviceText()[0])));
}
