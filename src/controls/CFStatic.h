#pragma once
// The response graph of the output page: for the output the page selected it
// draws the summed response on a logarithmic frequency axis (20 Hz..20 kHz,
// +12..-12 dB), the curves of the outputs whose display flag is on, one
// labelled handle per band and crossover filter, and for the current element
// its area, its bandwidth handles and a description. The user drags a band's
// centre or bandwidth handle, or a crossover filter's handle; the element
// moves itself (its drag operations) and the graph tells its owner at most
// every 200 ms by WM_GRAPH_CHANGED (element index, 0x300 + output). Changes
// mark the plot; it is drawn once at the next paint.
//
// User-interface thread only. The graph holds no values of its own: it reads
// the shown output and changes an element only through the record's
// EditBand guard, never holding a guard while it paints or posts.
#include "controls/GraphLayout.h"
#include "platform/ui/Static.h"
#include "app/WindowMessages.h"

#include <QCursor>

class CFilter;
class CGraphPainter;
class CKTVEQ;
class CKTV_Data;
class CKTV_OutData;

class CCFStatic : public CStatic {
public:
    // Drawing kinds: nothing selected yet, an output channel.
    static constexpr int kKindNone = 0;
    static constexpr int kKindOutput = 4;
    static constexpr UINT kNotifyTimer = 3;
    static constexpr UINT kNotifyPeriodMs = 200;

    CCFStatic();
    ~CCFStatic() override;

    void SetNotifyWnd(CWnd* pOwner) { m_pNotifyWnd = pOwner; }
    // Lays the plot out and, for page kind 4, hands the plot to the ten outputs.
    void SetDataSource(CKTV_Data* pRoot, int nPageKind);
    // Shows output i (0..9) with no current element; another index changes nothing.
    void SelectOutput(int i);
    void SetKind(int nKind);
    // Shows element index (0..32) as selected, or none (-1); the plot is
    // drawn at the next paint (calls before it cost one drawing).
    void Redraw(int nIndex);

    int GetNotifyIndex() const { return m_nNotifyIndex; }
    const CRect& GetPlotRect() const { return m_rcPlot; }
    // Read and written by the owner page.
    const CFilter* m_pCurFilter = nullptr; // the current element, or none
    CRect m_rcClient;
    CRect m_rcWindow; // screen coordinates
    BOOL m_bReleased = FALSE; // the left button went up; the owner clears it

protected:
    int OnCreate() override;
    void OnPaint() override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    // Shows the size cursor of what the pointer is over; always handled.
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

private:
    // The cursor for what the pointer was last over.
    const QCursor& CurrentCursor() const;
    bool IsTracking() const { return m_nKind >= 1 && m_nKind <= kKindOutput; }
    // The index of the current element in the shown band array, or -1.
    int CurrentIndex() const;
    const CFilter* Element(int i) const;
    // Runs fn on element index of the shown output under the record's guard.
    template <class Fn>
    auto Edit(int index, Fn fn);
    // Ends every drag left on the shown output's elements.
    void DropDrags();
    void Layout();
    void MeasurePlot();

    // ---- input
    void TrackMouse(CPoint point);
    // The current band's handles; false when the scan decides.
    bool TrackBand(int index, CPoint point);
    // One bandwidth handle of the current band; false when it does not decide.
    bool TrackBandwidthHandle(int index, Point p, bool upper);
    void TrackOutputCrossover(int index, CPoint point);
    void ScanHandles(CPoint point);
    // One drag step of the current element with op (under its guard); marks a change.
    template <class Op>
    bool DragStep(int index, Op op);
    void BeginDrag(CPoint point);
    void EndDrag();
    void PostToOwner(UINT message, WPARAM wParam, LPARAM lParam);

    // ---- drawing
    void SelectCurrent();
    void DrawPlot(CDC& target);
    void DrawEmptyPlot(CDC& target);
    void DrawOutputGraph(CDC& target);
    bool IsOtherCurveShown(int i) const;
    void UpdateCurves();
    void DrawOutputCurves(CGraphPainter& painter);
    void PaintAxes(CDC& target);

    CWnd* m_pNotifyWnd = nullptr;
    CKTV_Data* m_pData = nullptr;
    CKTV_OutData* m_pCurOut = nullptr;
    const CKTVEQ* m_pCurEQ = nullptr;
    QCursor m_hCurSizeAll{Qt::SizeAllCursor};
    QCursor m_hCurSizeWE{Qt::SizeHorCursor};
    QCursor m_hCurSizeNS{Qt::SizeVerCursor};
    QCursor m_hCurArrow{Qt::ArrowCursor};
    std::array<int, GraphLayout::kGridCount> m_nGridX{};
    CRect m_rcPlot;
    BOOL m_bHover = FALSE;
    BOOL m_bLastChanged = FALSE;
    BOOL m_bChanged = FALSE;
    int m_nNotifyIndex = 0;
    int m_nSelected = -1;
    int m_nKind = kKindNone;
    int m_nItemCode = 0;
    int m_nOutIndex = 0;
};
