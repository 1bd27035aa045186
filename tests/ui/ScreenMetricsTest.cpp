// The layout does not follow a scaled display: this test program runs itself
// again on an offscreen screen of 96 and of 120 dots per inch (a display
// scaled by 1.25) and compares what a window, a font and dialog units measure.
#include "support/TestEnvironment.h"
#include "support/UiTestHelpers.h"

#include "platform/ui/DialogUnits.h"
#include "platform/ui/Font.h"

#include <QFontMetrics>
#include <QProcess>

#include <fstream>

namespace {

constexpr const char* kChildVariable = "QRV_SCREEN_METRICS_CHILD";

// The measurements of the child run, one line.
std::string MeasureAt(int dpi)
{
    const std::string config = MakePrivateTestDir("dpi") + "/screen.json";
    std::ofstream(config) << R"({"screens": [{"name": "S", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": )"
                          << dpi << R"(, "logicalBaseDpi": 96, "dpr": 1}]})";
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", QString::fromStdString("offscreen:configfile=" + config));
    env.insert(kChildVariable, "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ScreenMetricsChild.*"});
    if (!child.waitForFinished(30000))
        return "child did not finish";
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    const qsizetype at = out.indexOf("metrics:");
    return at < 0 ? "no measurements" : out.mid(at, out.indexOf('\n', at) - at).toStdString();
}

} // namespace

TEST(ScreenMetricsChild, Measure)
{
    if (!std::getenv(kChildVariable))
        GTEST_SKIP() << "run by ScreenMetrics.AreTheSameOnAScaledDisplay";
    CWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(10, 10, 110, 60), 0, WS_POPUP | WS_VISIBLE));
    const QSize shown = wnd.GetWidget()->grab().size(); // in device pixels
    CFont font;
    font.CreatePointFont(80, "Arial");
    const QFontMetrics metrics(font.GetQFont());
    const CSize base = GetDialogBaseUnits("Arial", 8);
    const CRect mapped = MapDialogRect(CRect(0, 0, 100, 50), base);
    printf("metrics: window %dx%d font %d/%d dialog %dx%d\n", shown.width(), shown.height(), metrics.height(),
           metrics.horizontalAdvance("Wg"), mapped.Width(), mapped.Height());
}

TEST(ScreenMetrics, AreTheSameOnAScaledDisplay)
{
    if (std::getenv(kChildVariable))
        GTEST_SKIP();
    const std::string at96 = MeasureAt(96);
    ASSERT_NE(at96.find("window 100x50"), std::string::npos) << at96;
    EXPECT_EQ(MeasureAt(120), at96);
}
