/*
 * Drives the application object through start-up and shut-down with different command lines and
 * page registrations, then checks what each start leaves behind: windows, the main-window pointer,
 * shared globals and the settings folder. AppRun builds an argument list and hands it to
 * CQRV410App. Each test then calls InitInstance and, if that succeeds, ExitInstance. The fixture
 * registers the output page and no-op input dialogs before every test and removes them afterwards,
 * so the registration check at start-up passes unless a test removes one.
 */
#include "support/SettingsTraffic.h"
#include "support/TestEnvironment.h"
#include "support/UiTestHelpers.h"

#include "app/DeviceAddress.h"
#include "app/SharedTexts.h"
#include "model/DataDefine.h"
#include "model/LinkTables.h"
#include "platform/ui/Resources.h"
#include "platform/core/SettingsStore.h"
#include "shell/InputDialogSeam.h"
#include "shell/QRV410App.h"
#include "support/PlaceholderPage.h"

#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Counts the entries directly inside the folder without descending. The tests use it to show that
// a run created no settings file.
int Count(const fs::path& folder)
{
    return static_cast<int>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

struct AppRun {
    // argv[0] is a fixed program path, the given arguments follow, and a trailing null ends the
    // list as in a C main. The count passed leaves out that null, so AppRun({"x"}) gives argc 2.
    explicit AppRun(std::vector<const char*> arguments) : argv{"/usr/bin/qrv410"}
    {
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        argv.push_back(nullptr);
        app = std::make_unique<CQRV410App>(static_cast<int>(argv.size()) - 1, const_cast<char**>(argv.data()));
    }
    std::vector<const char*> argv;
    // Declared after argv, so it is destroyed first and the pointers it was given stay valid for
    // its whole life.
    std::unique_ptr<CQRV410App> app;
};

// The pages the program registers in its main: here the stand-in output page
// and input dialogs that open nothing.
class QRV410AppTest : public testing::Test {
protected:
    void SetUp() override { Register(true); }
    void TearDown() override { Register(false); }
    // Installs the output page factory and both input-dialog hooks together when on is true, and
    // removes them when it is false. The missing-registration test calls it to restore a full
    // registration before each case.
    static void Register(bool on)
    {
        on ? RegisterPlaceholderPage() : SetOutputPageFactory(nullptr);
        // A dialog runner that returns at once, so any dialog the app opens does nothing.
        const CInputDialogSeam::RunDialog none = [](CQRV410View*, CKTV_Data*) {};
        CInputDialogSeam::SetMixer(on ? none : nullptr);
        CInputDialogSeam::SetAdvanced(on ? none : nullptr);
    }
};

} // namespace

TEST_F(QRV410AppTest, ARegistrationSwitchEndsBeforeAnyWindowOrSetting)
{
    // The folder is taken from the QRV410_CONFIG_DIR environment variable, which the test
    // environment must set.
    const fs::path settings = std::getenv("QRV410_CONFIG_DIR");
    const int before = Count(settings);
    g_curImage[0] = 0x5A; // start-up would fill the defaults
    // Both spellings, one with a dash and one with a slash and lower case, count as registration
    // switches. Each must make InitInstance return false with exit code 0 and no window.
    for (const char* sw : {"-RegServer", "/unregserver"}) {
        AppRun run({sw});
        EXPECT_FALSE(run.app->InitInstance()) << sw;
        EXPECT_EQ(run.app->GetExitCode(), 0);
        EXPECT_EQ(run.app->GetMainFrame(), nullptr);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
    // The unchanged marker and the unchanged entry count show that neither the defaults nor the
    // settings were touched.
    EXPECT_EQ(g_curImage[0], 0x5A);
    EXPECT_EQ(Count(settings), before);
}

TEST_F(QRV410AppTest, StartsWithFrameDocumentAndViewWhateverElseIsOnTheLine)
{
    // A document path and a switch that is not the whole argument both lead to a normal start.
    for (const char* line : {"/home/user/a.vnqs", "-RegServer x"}) {
        // The link globals are set before the start. The group-used entry is expected to be
        // cleared to 0 in the app, while the output link state keeps groupIndex 4.
        g_groupUsed[3] = 1;
        g_outLinkState[2] = {1, 4};
        AppRun run({line});
        ASSERT_TRUE(run.app->InitInstance()) << line;
        CMainFrame* frame = run.app->GetMainFrame();
        EXPECT_EQ(AfxGetMainWnd(), frame);
        EXPECT_TRUE(frame->IsWindowVisible());
        EXPECT_EQ(run.app->GetChildFrame()->GetParent(), frame);
        EXPECT_EQ(run.app->GetView()->GetParent(), run.app->GetChildFrame());
        ASSERT_NE(run.app->GetDocument(), nullptr);
        EXPECT_EQ(run.app->m_groupUsed[3], 0) << "link tables cleared at start";
        EXPECT_EQ(run.app->m_outLinkState[2].groupIndex, 4) << "the link state is not";
        // With the group table cleared, the first free link group is 0.
        EXPECT_EQ(run.app->FindFreeLinkGroup(), 0);
        const QIcon icon = frame->GetWidget()->windowIcon();
        EXPECT_EQ(icon.availableSizes().size(), 2u);
        // ExitInstance clears the main window and the view, so the next pass starts with neither.
        run.app->ExitInstance();
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
        EXPECT_EQ(run.app->GetView(), nullptr);
    }
}

// A first start finds only the device address and creates every other key; a
// later start finds them all. Under its lock a write reads the file again only
// when another copy has replaced it meanwhile.
TEST_F(QRV410AppTest, StartUpReadsItsSettingsOnceAndWritesThemAtMostOnce)
{
    // Start-up overwrites the global device address and port, so they are saved here and restored
    // at the end.
    const std::string deviceIp = g_deviceIp;
    const int tcpPort = g_tcpPort;
    const fs::path seed = MakePrivateTestDir("seed"), first = MakePrivateTestDir("first-start"),
                   later = MakePrivateTestDir("later-start");
    const CSettingsStore seedStore(seed);
    ASSERT_TRUE(seedStore.CreateKey(g_regKeyNet));
    ASSERT_TRUE(seedStore.WriteString(g_regKeyNet, g_regValueAddress, "127.0.0.1"));
    ASSERT_TRUE(seedStore.WriteString(g_regKeyNet, g_regValuePort, "9"));
    // Each start finds its file in a folder this process has not seen yet.
    const struct {
        const char* name;
        fs::path from, folder;
        int opens, replacements;
    } cases[] = {{"first start", seed, first, 1, 1}, {"later start", first, later, 1, 0}};
    for (const auto& c : cases) {
        const fs::path file = c.folder / seedStore.FilePath().filename();
        fs::copy_file(c.from / file.filename(), file);
        const CSettingsFolder folder(c.folder);
        // Counts opens and replacements of this file during the start; Take collects them after
        // InitInstance.
        CFileTraffic traffic(c.folder, file.filename());
        AppRun run({});
        ASSERT_TRUE(run.app->InitInstance()) << c.name;
        traffic.Take();
        EXPECT_EQ(traffic.m_opens, c.opens) << c.name;
        EXPECT_EQ(traffic.m_replacements, c.replacements) << c.name;
        EXPECT_EQ(g_deviceIp, "127.0.0.1");
        run.app->ExitInstance();
    }
    // The line-set key was not in the seed, so its presence shows that the first start created it.
    EXPECT_TRUE(CSettingsStore(later).KeyExists(g_regKeyLineSet));
    g_deviceIp = deviceIp;
    g_tcpPort = tcpPort;
    for (const fs::path& folder : {seed, first, later})
        fs::remove_all(folder);
}

// Each case removes the output page, the mixer hook or both. The message lists the missing parts
// in a fixed order, separated by a comma, and the start ends with exit code 1 and no window.
TEST_F(QRV410AppTest, AMissingPageRegistrationEndsTheStartWithAMessage)
{
    const struct {
        bool outputPage, inputDialogs;
        const char* message;
    } cases[] = {
        {false, true, "qrv410: cannot start: not registered: the output page\n"},
        {true, false, "qrv410: cannot start: not registered: the input dialogs\n"},
        {false, false, "qrv410: cannot start: not registered: the output page, the input dialogs\n"},
    };
    for (const auto& c : cases) {
        Register(true);
        if (!c.outputPage)
            SetOutputPageFactory(nullptr);
        if (!c.inputDialogs)
            CInputDialogSeam::SetMixer(nullptr);
        AppRun run({});
        // Capture starts after the app is built, so only the output of InitInstance is compared.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(run.app->InitInstance()) << c.message;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(run.app->GetExitCode(), 1);
        EXPECT_EQ(run.app->GetMainFrame(), nullptr);
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
}
