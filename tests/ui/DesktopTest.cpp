// Menus from the menu table, the documents folder, the help file's opener, the
// chosen file's title and folder, and clipboard text in the device code page.
#include "support/StandInOpener.h"
#include "support/TestEnvironment.h"
#include "support/UiTestHelpers.h"

#include "platform/core/CodePage.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/DesktopServices.h"
#include "platform/ui/Resources.h"
#include "resources/AppResources.h"

#include <QTimer>

#include <filesystem>
#include <fstream>
#include <signal.h>

namespace {

// Menu id that CMenuResources serves; kMenu + 1 is unknown to it, which the missing-menu check
// relies on.
constexpr UINT kMenu = 9100;

// A resource provider that knows one menu only; every other kind of resource comes back empty,
// null or false.
class CMenuResources : public CResourceProvider {
public:
    QImage Picture(UINT) override { return {}; }
    const DialogTemplate* Dialog(UINT) override { return nullptr; }
    const char* String(UINT) override { return nullptr; }
    bool Cursor(UINT, QCursor*) override { return false; }
    const MenuTemplate* Menu(UINT id) override
    {
        // The Link popup has three items, because the separator counts: a command, the separator,
        // then a grayed command. More has one command. The template is static, so the pointer
        // returned below stays valid after the call.
        static const MenuTemplate menu{
            kMenu,
            {{MF_STRING, 0, "Link",
              {{MF_STRING, 732, "USB", {}}, {MF_SEPARATOR, 0, "", {}}, {MF_GRAYED, 733, "Network", {}}}},
             {MF_STRING, 0, "More", {{MF_STRING, 740, "About", {}}}}}};
        // Any other id gives null, which makes LoadMenu fail.
        return id == kMenu ? &menu : nullptr;
    }
};

// The process's working folder is `folder` for as long as this lives.
class CWorkingFolder {
public:
    // The old working folder is read in the initializer, before the switch, so the destructor can
    // put it back.
    explicit CWorkingFolder(const std::string& folder) : m_previous(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~CWorkingFolder() { std::filesystem::current_path(m_previous); }
    // Copying is deleted so that each folder change is undone by exactly one destructor.
    CWorkingFolder(const CWorkingFolder&) = delete;
    CWorkingFolder& operator=(const CWorkingFolder&) = delete;

private:
    std::filesystem::path m_previous;
};

class DesktopTest : public UiTest {
protected:
    // Tests here replace the resource provider or the device code page. Teardown reinstalls the
    // application's resources and sets WINDOWS-1251 before the base teardown, so no test leaks
    // these settings into the next.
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
    // An unknown id leaves the menu with no items rather than a partial one.
    EXPECT_FALSE(missing.LoadMenu(kMenu + 1));
    EXPECT_EQ(missing.GetMenuItemCount(), 0);
}

TEST_F(DesktopTest, TheHelpFileOpensOnlyWhenItIsThereAndTheCallerLearnsTheResult)
{
    const std::string dir = MakePrivateTestDir("help");
    const std::string name = "user's manual $1.html"; // one argument, never split by a shell
    std::ofstream(dir + "/" + name) << "<html></html>";
    // The help file is then passed by its bare name. The expected argument dir + "/" + name shows
    // that it is resolved against this working folder.
    CWorkingFolder inHelpFolder(dir);

    struct Case {
        const char* name;
        const char* opener; // the stand-in's last line; null: no opener at all
        bool fails;
    };
    const Case cases[] = {
        {"a viewer took it", "exit 0", false},
        {"no viewer for it", "exit 3", true},
        {"the opener was killed", "kill -KILL $$", true},
        {"no opener to start", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStandInOpener opener(c.opener);
        int failures = 0;
        // The call returns true once the file is there, even with no opener to start. Its outcome
        // reaches the caller only through the callback.
        ASSERT_TRUE(OpenHelpFile(name, [&] { ++failures; }));
        EXPECT_EQ(failures, 0) << "the outcome arrives later, from the event loop";
        // Waits until every opener run has finished, so the callback count below is final.
        ASSERT_TRUE(OpenerRunsEnded());
        EXPECT_EQ(failures, c.fails ? 1 : 0);
        const std::vector<std::string> handed{dir + "/" + name};
        // With no opener, nothing records arguments, so the expected list is empty.
        EXPECT_EQ(opener.Arguments(), c.opener ? handed : std::vector<std::string>{});
    }

    CStandInOpener opener("exit 0");
    int failures = 0;
    // A missing file, a folder or an empty name makes the call return false. No process is started
    // and the callback is not called.
    EXPECT_FALSE(OpenHelpFile("missing.html", [&] { ++failures; }));
    EXPECT_FALSE(OpenHelpFile(dir, [&] { ++failures; })) << "a folder is no help file";
    EXPECT_FALSE(OpenHelpFile("", [&] { ++failures; }));
    EXPECT_TRUE(QCoreApplication::instance()->findChildren<QProcess*>().isEmpty()) << "nothing was started";
    // Pump lets any queued outcome arrive, so a stray callback would show in the count.
    Pump();
    EXPECT_EQ(failures, 0) << "a refused file is the caller's to report";
    EXPECT_TRUE(opener.Arguments().empty());
}

TEST_F(DesktopTest, AnOpenerStillRunningWhenTheEventLoopEndsIsEndedUnreported)
{
    const std::string dir = MakePrivateTestDir("help");
    std::ofstream(dir + "/help.html") << "<html></html>";
    // The script writes its own process id into the folder, then execs a long sleep that keeps the
    // same id. The test can later ask whether that process still exists.
    CStandInOpener opener(("echo $$ > '" + dir + "/pid'; exec sleep 60").c_str());
    int failures = 0;
    ASSERT_TRUE(OpenHelpFile(dir + "/help.html", [&] { ++failures; }));
    pid_t pid = 0;
    // A positive id in the file means the opener is running.
    ASSERT_TRUE(WaitUntil([&] { return std::ifstream(dir + "/pid") >> pid && pid > 0; }));

    // Starts the event loop and quits it at once. The opener, still sleeping, must then be ended
    // without calling the failure callback.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    Pump();
    EXPECT_TRUE(OpenerRunsEnded());
    EXPECT_EQ(failures, 0) << "quitting shows no box";
    // Signal 0 only checks that the process exists. A non-zero result means the process is gone.
    EXPECT_NE(::kill(pid, 0), 0) << "the opener was ended and reaped";
}

TEST_F(DesktopTest, TheDocumentsFolderIsAnAbsolutePath)
{
    const std::string documents = GetDocumentsFolder();
    ASSERT_FALSE(documents.empty());
    EXPECT_EQ(documents.front(), '/');
}

TEST_F(DesktopTest, AChosenFileGivesItsTitleAndFolder)
{
    // The responder answers in place of a user, so DoModal returns IDOK with the given path and
    // shows nothing.
    CFileDialog::SetResponder([](const CFileDialog&) { return std::optional<std::string>("/home/u/presets/car.v2.qrv"); });
    CFileDialog dialog(TRUE, "qrv", nullptr, OFN_FILEMUSTEXIST, "Presets|*.qrv||");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Only the last extension is dropped: "car.v2.qrv" gives "car.v2".
    EXPECT_EQ(dialog.GetFileTitle(), "car.v2");
    EXPECT_EQ(dialog.GetFileName(), "car.v2.qrv");
    EXPECT_EQ(dialog.GetFolderPath(), "/home/u/presets");
}

TEST_F(DesktopTest, ClipboardTextTravelsInTheDeviceCodePage)
{
    const std::string front = "\xD4\xF0\xEE\xED\xF2"; // "Фронт" in windows-1251
    // Device text goes in as code-page bytes. GetClipboardText returns it as UTF-8, and
    // GetClipboardDeviceText gives back the same bytes.
    SetClipboardDeviceText(front);
    EXPECT_EQ(GetClipboardText(), "Фронт");
    EXPECT_EQ(GetClipboardDeviceText(), front);
    SetClipboardText("a中b");
    EXPECT_EQ(GetClipboardDeviceText(), "a?b") << "what the code page cannot hold";

    // GBK stores the CJK character in two bytes, so "中x" is three device bytes and the first is a
    // lead byte.
    ASSERT_TRUE(SetDeviceCodePage("GBK"));
    SetClipboardText("中x");
    EXPECT_EQ(GetClipboardDeviceText().size(), 3u);
    EXPECT_EQ(DeviceTextLength("中x"), 3u);
    EXPECT_TRUE(IsDeviceLeadByte(static_cast<unsigned char>(GetClipboardDeviceText()[0])));
}
