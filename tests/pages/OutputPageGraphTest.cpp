/*
 * Drives the output page's graph and curve panel with simulated mouse and keys, then checks the
 * model, the page's controls, the focus and the drawn pixels. Drag presses on a point, moves
 * through the midpoint to the target and releases, then waits for the graph to clear its released
 * flag before pumping events. The drag tests put outputs 0 and 1 in link group 1, so each value
 * read from output 1 shows whether an edit on output 0 was repeated there.
 */
#include "OutputPageFixture.h"

#include "model/DataDefine.h"
#include "app/OutputColors.h"
#include "app/WindowMessages.h"

namespace {

// The centre as a QPoint, so the simulated mouse can take it and tests can offset it with QPoint
// arithmetic.
QPoint Centre(const Rect& r)
{
    return {r.Center().x, r.Center().y};
}

class OutputPageGraphTest : public OutputPageTest {
protected:
    // A drag on the page's graph as a user makes it; returns when the page
    // has handled the graph's report of the release.
    void Drag(QPoint from, QPoint to)
    {
        CCFStatic& graph = m_page.m_graph;
        user::Move(graph, from);
        user::Press(graph, from);
        // The midway move gives the graph a motion event between press and target, as a real drag
        // does.
        user::Move(graph, (from + to) / 2);
        user::Move(graph, to);
        user::Release(graph, to);
        // m_bReleased is cleared once the release has been handled; WaitUntil polls for that and
        // the assertion fails if it does not happen within the 3000 given.
        ASSERT_TRUE(WaitUntil([&] { return !graph.m_bReleased; }, 3000));
        Pump();
    }
};

TEST_F(OutputPageGraphTest, BandDragIsMirroredAndRepeated)
{
    Link({1, 1});
    // A known start of 230, so a drag 25 pixels up must leave band 10 above it.
    Out(0).EditBand(10)->SetGainIndex(230);
    // Refreshes so the graph places band 10's node at the new gain before its rectangle is read.
    m_page.RefreshFromChannel();
    const QPoint node = Centre(Band(0, 10).GetNodeRect());
    Drag(node, node - QPoint(0, 25));

    const int gain = Band(0, 10).GetGainIndex();
    EXPECT_GT(gain, 230);
    EXPECT_EQ(Band(1, 10).GetGainIndex(), gain);
    EXPECT_EQ(Band(1, 10).GetFreq(), Band(0, 10).GetFreq());
    EXPECT_EQ(m_page.m_sldGain[10].GetValue(), gain);
    EXPECT_EQ(m_page.m_spinGain[10].GetPos(), gain);
    EXPECT_EQ(g_outEdited[0], 1);
    EXPECT_EQ(CWnd::GetFocus(), &m_page.m_editGain[10]) << "the released drag hands the focus to the gain edit";
    EXPECT_EQ(m_page.m_pHiLabel, &m_page.m_stcBand[10]);
}

TEST_F(OutputPageGraphTest, HighPassDragUpdatesItsEditButMarksNothingEdited)
{
    Link({1, 1});
    Out(0).EditBand(COutputDlg::kHighPass)->SetFreq(100, 0);
    m_page.RefreshFromChannel();
    const QPoint node = Centre(Band(0, COutputDlg::kHighPass).GetNodeRect());
    Drag(node, node + QPoint(60, 0));

    const int freq = Band(0, COutputDlg::kHighPass).GetFreq();
    EXPECT_GT(freq, 100);
    EXPECT_EQ(Band(1, COutputDlg::kHighPass).GetFreq(), freq);
    EXPECT_EQ(m_page.m_editHpfFreq.GetWindowText(), std::to_string(freq) + "Hz");
    // Unlike the band drag, moving the high-pass node leaves output 0's edited flag at 0.
    EXPECT_EQ(g_outEdited[0], 0);
    EXPECT_EQ(CWnd::GetFocus(), &m_page.m_editHpfFreq);
}

// The curve toggles: a checked output's curve is drawn in its colour; the
// current output's own toggle adds nothing until another output is selected.
TEST_F(OutputPageGraphTest, CurveTogglesDrawOtherOutputsInTheirColours)
{
    for (int o : {0, 2}) {
        Out(o).EditBand(12)->SetGainIndex(o == 2 ? 320 : 80);
    }
    m_page.RefreshFromChannel();
    // Grabs the graph widget and counts pixels whose RGB equals the output's colour, with alpha
    // masked off on both sides; a drawn curve adds many such pixels.
    auto countColour = [this](int output) {
        const QImage shot = m_page.m_graph.GetWidget()->grab().toImage();
        const QRgb colour = QColor::fromRgba(g_colorOutChannel[static_cast<std::size_t>(output)]).rgb();
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += (shot.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
        return n;
    };
    // A baseline, because the colour may already appear before the toggle; the later checks
    // compare against this plus 50.
    const int before = countColour(2);
    Click(m_page.m_dlgCurves.Toggle(2));
    EXPECT_EQ(g_curveShown[2], 1);
    EXPECT_EQ(m_page.m_dlgCurves.Toggle(2).GetCheck(), 1);
    EXPECT_GT(countColour(2), before + 50);

    Click(m_page.m_dlgCurves.Toggle(0));
    EXPECT_EQ(g_curveShown[0], 1);
    // Selecting another output makes output 0 no longer current, so its own checked toggle now
    // adds its curve.
    m_page.SendMessage(WM_OUTSTRIP_SELECT, 1, 0);
    EXPECT_GT(countColour(0), 50) << "output 1 is drawn once another output is selected";

    Click(m_page.m_dlgCurves.Toggle(2));
    EXPECT_EQ(g_curveShown[2], 0);
    EXPECT_LT(countColour(2), before + 50);
}

TEST_F(OutputPageGraphTest, CurvePanelIgnoresEnterAndEscape)
{
    m_page.m_dlgCurves.Toggle(4).SetFocus();
    user::Key(m_host, Qt::Key_Return);
    user::Key(m_host, Qt::Key_Escape);
    Pump();
    EXPECT_TRUE(m_page.m_dlgCurves.IsWindowVisible());
    EXPECT_TRUE(m_page.IsWindowVisible());
}

} // namespace
