/*
 * Draws the response plot of one output's EQ and lets the mouse hover and drag its band nodes,
 * bandwidth handles and crossover nodes. SelectOutput picks the output. TrackMouse, BeginDrag and
 * EndDrag change the elements only through Edit and set m_bChanged. A timer started by Layout then
 * posts WM_GRAPH_CHANGED, with the element index and item code, to the notify window. m_pCurFilter
 * names the current element, and CurrentIndex finds it again by pointer.
 */
#include "controls/CFStatic.h"

#include "controls/GraphPainter.h"
#include "controls/MemDC.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "platform/ui/PaintDC.h"
#include "app/WindowMessages.h"

namespace {

bool IsCrossover(const CFilter& f)
{
    return f.GetKind() == kKindHighPass || f.GetKind() == kKindLowPass;
}

// Sets the three hover flags at once: node, lower handle and upper handle.
void SetHover(CFilter& f, int node, int lower, int upper)
{
    f.m_hoverNode = node;
    f.m_hoverLower = lower;
    f.m_hoverUpper = upper;
}

Point ToPlotPoint(CPoint p)
{
    return {p.x, p.y};
}

} // namespace

CCFStatic::CCFStatic() = default;

CCFStatic::~CCFStatic()
{
    m_pNotifyWnd = nullptr;
}

int CCFStatic::OnCreate()
{
    KeepSurface(TRUE); // a Redraw paints the plot alone; the axes stay as drawn
    MeasurePlot();
    return 0;
}

// ---- wiring

void CCFStatic::SetDataSource(CKTV_Data* pRoot, int nPageKind)
{
    m_pData = pRoot;
    Layout();
    // Only the output page passes the plot rectangle to the model.
    if (pRoot && nPageKind == kKindOutput)
        pRoot->SetOutPlotRect(GraphLayout::ToPlotTypes(m_rcPlot));
}

void CCFStatic::SelectOutput(int i)
{
    // An index with no output changes nothing.
    CKTV_OutData* out = m_pData ? m_pData->GetOutData(i) : nullptr;
    if (!out)
        return;
    // Drags on the old EQ end before it is replaced; later DropDrags calls see only the new EQ.
    DropDrags();
    m_pCurOut = out;
    m_pCurEQ = &out->GetEQ();
    m_pCurFilter = nullptr;
    m_nKind = kKindOutput;
    // The item code sent with WM_GRAPH_CHANGED; for example, output 2 gives 0x302.
    m_nItemCode = 0x300 + i;
    m_nOutIndex = i;
    Redraw(-1);
}

void CCFStatic::SetKind(int nKind)
{
    m_nKind = nKind;
    Redraw(-1);
}

void CCFStatic::Layout()
{
    GetWindowRect(&m_rcWindow);
    MeasurePlot();
    // Starts the timer that notifies the owner; no change is reported before this runs.
    SetTimer(kNotifyTimer, kNotifyPeriodMs);
}

void CCFStatic::MeasurePlot()
{
    GetClientRect(&m_rcClient);
    m_rcPlot = GraphLayout::PlotRect(m_rcClient);
    for (int i = 0; i < GraphLayout::kGridCount; ++i)
        m_nGridX[static_cast<size_t>(i)] = GraphLayout::GridX(i, m_rcPlot.Width());
}

// ---- elements

const CFilter* CCFStatic::Element(int i) const
{
    return m_pCurEQ ? m_pCurEQ->GetAt(i) : nullptr;
}

int CCFStatic::CurrentIndex() const
{
    if (!m_pCurFilter || !m_pCurEQ)
        return -1;
    // The search compares pointers, so a filter that is no longer in the EQ gives -1.
    for (int i = 0; i < m_pCurEQ->GetSize(); ++i)
        if (m_pCurEQ->GetAt(i) == m_pCurFilter)
            return i;
    return -1;
}

template <class Fn>
auto CCFStatic::Edit(int index, Fn fn)
{
    // The element that EditBand returns is held only while fn runs, and fn's result is returned.
    auto element = m_pCurOut->EditBand(index);
    return fn(*element);
}

void CCFStatic::DropDrags()
{
    for (int i = 0; m_pCurEQ && i < m_pCurEQ->GetSize(); ++i) {
        const CFilter& f = *Element(i);
        // Only elements that still carry a drag flag are edited.
        if (f.m_dragNode || f.m_dragLower || f.m_dragUpper)
            Edit(i, [](CFilter& e) { e.m_dragNode = e.m_dragLower = e.m_dragUpper = 0; });
    }
}

// ---- drawing

// Edits come in bursts (a drag, a linked edit, a held spin): the plot is
// drawn once, at the next paint, however many of them marked it.
void CCFStatic::Redraw(int nIndex)
{
    m_nSelected = nIndex;
    if (m_nKind == kKindOutput)
        SelectCurrent();
    InvalidateRect(&m_rcPlot, FALSE);
}

void CCFStatic::SelectCurrent()
{
    // A valid index becomes the current element and the notify index. An index of -1, or one with
    // no element, only resets m_nSelected and leaves the current filter.
    const CFilter* selected = m_nSelected >= 0 ? Element(m_nSelected) : nullptr;
    if (selected) {
        m_pCurFilter = selected;
        m_nNotifyIndex = m_nSelected;
    } else {
        m_nSelected = -1;
    }
}

void CCFStatic::DrawPlot(CDC& target)
{
    if (m_nKind == kKindOutput)
        DrawOutputGraph(target);
    else if (m_nKind == kKindNone)
        DrawEmptyPlot(target);
}

void CCFStatic::DrawEmptyPlot(CDC& target)
{
    CMemDC dc(&target, &m_rcPlot);
    CGraphPainter painter(dc);
    painter.Frame(m_rcPlot);
    painter.Grid(m_rcPlot, m_nGridX);
}

void CCFStatic::DrawOutputGraph(CDC& target)
{
    SelectCurrent();
    if (!m_pCurOut)
        return;
    // The model's part first, so that no guard is held while drawing.
    const int current = CurrentIndex();
    // The label is read through an edit of the current element; it is empty when no element is
    // current.
    const std::string description = current >= 0 ? Edit(current, [](CFilter& f) { return f.BuildLabel(); }) : "";
    // Curves are computed before the memory DC is created.
    UpdateCurves();

    CMemDC dc(&target, &m_rcPlot);
    CGraphPainter painter(dc);
    painter.Frame(m_rcPlot);
    // The shaded area lies under the grid and the curves.
    if (current >= 0)
        painter.Area(*m_pCurFilter);
    painter.Grid(m_rcPlot, m_nGridX);
    DrawOutputCurves(painter);
    // From the last element down, so that lower numbers lie on top.
    for (int i = m_pCurEQ->GetSize() - 1; i >= 0; --i)
        painter.HandleLabel(*Element(i), i, i == current, m_rcPlot.right);
    if (current < 0)
        return;
    // Bandwidth handles appear only for a peaking band in mode 0, matching TrackBand, which tracks
    // them only in that mode.
    if (m_pCurFilter->GetKind() == kKindPeaking && m_pCurFilter->GetEqMode() == 0)
        painter.BandwidthHandles(*m_pCurFilter);
    painter.Description(*m_pCurFilter, description);
}

bool CCFStatic::IsOtherCurveShown(int i) const
{
    return i != m_nOutIndex && GetCurveShowFlag(i) != 0;
}

void CCFStatic::UpdateCurves()
{
    // Every other shown output is computed first, then the current one.
    for (int i = 0; i < OUT_COUNT; ++i)
        if (IsOtherCurveShown(i))
            m_pData->GetOutData(i)->UpdateResponseCurve();
    m_pCurOut->UpdateResponseCurve();
}

void CCFStatic::DrawOutputCurves(CGraphPainter& painter)
{
    for (int i = 0; i < OUT_COUNT; ++i)
        if (IsOtherCurveShown(i))
            painter.Curve(m_pData->GetOutData(i)->GetCurvePoints(), g_outColors[static_cast<size_t>(i)], 3);
    // Other outputs are drawn in their fixed colours at width 3. The current output comes last at
    // width 2, so it lies on top.
    painter.Curve(m_pCurOut->GetCurvePoints(), m_pCurOut->GetCurveColor(), 2);
}

void CCFStatic::PaintAxes(CDC& target)
{
    CMemDC dc(&target, &m_rcClient);
    CGraphPainter(dc).Axes(m_rcClient, m_rcPlot);
}

// The axes only when the paint reaches beyond the plot (a Redraw marks the plot alone).
void CCFStatic::OnPaint()
{
    CPaintDC paint(this);
    if (!QRect(m_rcPlot).contains(QRect(paint.m_ps.rcPaint)))
        PaintAxes(paint);
    DrawPlot(paint);
}

// ---- input

void CCFStatic::OnMouseMove(UINT nFlags, CPoint point)
{
    if (IsTracking())
        TrackMouse(point);
    CStatic::OnMouseMove(nFlags, point);
}

void CCFStatic::OnLButtonDown(UINT nFlags, CPoint point)
{
    SetFocus();
    SetCapture();
    if (IsTracking())
        BeginDrag(point);
    // While the button is down, the timer posts only after changes.
    m_bReleased = FALSE;
    CStatic::OnLButtonDown(nFlags, point);
}

void CCFStatic::OnLButtonUp(UINT nFlags, CPoint point)
{
    ReleaseCapture();
    m_bReleased = TRUE;
    if (IsTracking())
        EndDrag();
    CStatic::OnLButtonUp(nFlags, point);
}

void CCFStatic::OnKillFocus(CWnd* pNewWnd)
{
    CStatic::OnKillFocus(pNewWnd);
    PostToOwner(WM_GRAPH_KILLFOCUS, 0, 0);
}

void CCFStatic::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kNotifyTimer || !m_pNotifyWnd)
        return;
    // A change posts once and clears the latch. With the button up, a message is posted on every
    // tick even without a change.
    if (m_bChanged) {
        m_bChanged = FALSE;
        PostToOwner(WM_GRAPH_CHANGED, static_cast<WPARAM>(m_nNotifyIndex), m_nItemCode);
    } else if (m_bReleased) {
        PostToOwner(WM_GRAPH_CHANGED, static_cast<WPARAM>(m_nNotifyIndex), m_nItemCode);
    }
}

void CCFStatic::PostToOwner(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pNotifyWnd)
        m_pNotifyWnd->PostMessage(message, wParam, lParam);
}

BOOL CCFStatic::OnSetCursor(CWnd*, UINT, UINT)
{
    const QCursor& cursor = CurrentCursor();
    // The cursor is set only when its shape changes.
    if (GetWidget()->cursor().shape() != cursor.shape())
        SetWindowCursor(cursor);
    return TRUE;
}

const QCursor& CCFStatic::CurrentCursor() const
{
    const int index = CurrentIndex();
    if (index >= 0 && m_bHover) {
        const CFilter& cur = *Element(index);
        // Bandwidth handles and crossover nodes get the sideways cursor. A band in a non-zero mode
        // gets the vertical one, and any other hover gets the all-directions cursor.
        if (cur.m_hoverLower || cur.m_hoverUpper || IsCrossover(cur))
            return m_hCurSizeWE;
        if (cur.GetEqMode())
            return m_hCurSizeNS;
    }
    return m_bHover ? m_hCurSizeAll : m_hCurArrow;
}

void CCFStatic::TrackMouse(CPoint point)
{
    const int index = CurrentIndex();
    if (index >= 0) {
        // A current crossover filter is tracked alone; no other node is scanned while it stays
        // current.
        if (IsCrossover(*Element(index))) {
            TrackOutputCrossover(index, point);
            return;
        }
        if (TrackBand(index, point))
            return;
    }
    // With no current element, or with the pointer off the current band, the first node under the
    // pointer becomes current.
    ScanHandles(point);
}

template <class Op>
bool CCFStatic::DragStep(int index, Op op)
{
    m_bLastChanged = Edit(index, op) ? TRUE : FALSE;
    // m_bChanged stays set until the timer posts it; m_bLastChanged holds only the latest step's
    // result.
    if (m_bLastChanged)
        m_bChanged = TRUE;
    return m_bLastChanged;
}

bool CCFStatic::TrackBand(int index, CPoint point)
{
    const CFilter& band = *Element(index);
    const Point p = ToPlotPoint(point);
    const auto dragNode = [p](CFilter& f) { return f.DragNode(p); };
    const bool onNode = band.GetNodeRect().Contains(p);
    // A drag continues when the pointer outruns the node; the hover is cleared while the pointer
    // is off it.
    if (!onNode && band.m_dragNode) {
        DragStep(index, dragNode);
        Redraw(-1);
        m_bHover = FALSE;
        return true;
    }
    if (onNode) {
        // On the node, the node hover is set and both handle hovers are cleared.
        Edit(index, [](CFilter& f) { SetHover(f, 1, 0, 0); });
        if (band.m_dragNode && DragStep(index, dragNode))
            Redraw(-1);
        m_bHover = TRUE;
        return true;
    }
    // In graphic mode a band has no bandwidth handles.
    if (band.GetEqMode())
        return false;
    return TrackBandwidthHandle(index, p, false) || TrackBandwidthHandle(index, p, true);
}

bool CCFStatic::TrackBandwidthHandle(int index, Point p, bool upper)
{
    const CFilter& band = *Element(index);
    const bool on = (upper ? band.GetUpperHandleRect() : band.GetLowerHandleRect()).Contains(p);
    const int dragging = upper ? band.m_dragUpper : band.m_dragLower;
    if (!on && !dragging)
        return false;
    if (on) {
        // Hovering one handle clears the other's drag, so only one bandwidth handle moves.
        Edit(index, [upper](CFilter& f) {
            SetHover(f, 0, upper ? 0 : 1, upper ? 1 : 0);
            (upper ? f.m_dragLower : f.m_dragUpper) = 0;
        });
    }
    // Dragging a bandwidth handle changes the band at every move.
    if (dragging && DragStep(index, [p](CFilter& f) { return f.DragBandwidth(p); }))
        Redraw(-1);
    m_bHover = on ? TRUE : FALSE;
    return true;
}

void CCFStatic::TrackOutputCrossover(int index, CPoint point)
{
    const CFilter& filter = *Element(index);
    const CFilter* opposite = filter.GetKind() == kKindHighPass ? m_pCurOut->GetLowPass() : m_pCurOut->GetHighPass();
    // The opposite crossover's frequency bounds the drag: the low-pass limits a high-pass, and the
    // reverse.
    const int limit = opposite->GetFreq();
    const Point p = ToPlotPoint(point);
    const auto drag = [p, limit](CFilter& f) { return f.DragCrossoverNode(p, limit); };

    if (filter.GetNodeRect().Contains(p)) {
        if (filter.m_dragNode && DragStep(index, drag))
            Redraw(-1);
        m_bHover = TRUE;
    } else if (filter.m_dragNode) {
        DragStep(index, drag);
        Redraw(-1);
        m_bHover = TRUE;
    } else {
        // Off the handle without the button: the filter is no longer current.
        m_pCurFilter = nullptr;
        m_bHover = FALSE;
        Redraw(-1);
    }
}

void CCFStatic::ScanHandles(CPoint point)
{
    const Point p = ToPlotPoint(point);
    for (int i = 0; m_pCurEQ && i < m_pCurEQ->GetSize(); ++i) {
        // Elements are tried in index order, so where nodes overlap the lowest number wins; that
        // is also the one drawn on top.
        if (!Element(i)->GetNodeRect().Contains(p))
            continue;
        m_pCurFilter = Element(i);
        Edit(i, [](CFilter& f) { f.m_hoverNode = 1; });
        m_nNotifyIndex = i;
        Redraw(-1);
        m_bHover = TRUE;
        return;
    }
    m_bHover = FALSE;
}

void CCFStatic::BeginDrag(CPoint point)
{
    const int index = CurrentIndex();
    // A press grabs only what the last mouse move left hovered on the current element.
    if (!m_bHover || index < 0)
        return;
    const Point p = ToPlotPoint(point);
    Edit(index, [p](CFilter& f) {
        if (f.m_hoverNode) {
            f.m_dragNode = 1;
            f.BeginDragNode(p);
        } else if (f.GetKind() == kKindPeaking) {
            // Only a peaking band is grabbed by a bandwidth handle.
            if (f.m_hoverLower)
                f.m_dragLower = 1;
            else if (f.m_hoverUpper)
                f.m_dragUpper = 1;
        }
    });
}

void CCFStatic::EndDrag()
{
    const int index = CurrentIndex();
    if (index >= 0) {
        Edit(index, [this](CFilter& f) {
            // A node hover clears every flag; otherwise each handle hover ends only its own drag.
            if (f.m_hoverNode) {
                f.m_dragNode = f.m_hoverNode = f.m_dragLower = f.m_hoverLower = f.m_hoverUpper = f.m_dragUpper = 0;
                m_bHover = FALSE;
                return;
            }
            if (f.m_hoverLower) {
                f.m_dragLower = f.m_hoverLower = 0;
                m_bHover = FALSE;
            }
            if (f.m_hoverUpper) {
                f.m_hoverUpper = f.m_dragUpper = 0;
                m_bHover = FALSE;
            }
        });
    }
    // A drag whose element stopped being current meanwhile ends with the button too.
    DropDrags();
}
