/*
 * Wraps a device context for one paint of the graph. The constructor saves the current pen and
 * brush and selects the shared label font; the destructor puts all three back. Each method selects
 * the pens and brushes it needs, and those are function-local statics made on first use and shared
 * by every painter. Axes blacks out the whole client area, so it must run before anything else is
 * drawn.
 */
#include "controls/GraphPainter.h"

#include "platform/ui/Brush.h"
#include "platform/ui/Font.h"
#include "platform/ui/Pen.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);

// One font for the axis and handle labels; a label of two digits fits a
// 16 x 16 node square.
CFont& LabelFont()
{
    // Created on the first call and kept for the rest of the program.
    static CFont font;
    if (!font.IsCreated())
        font.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    return font;
}

CPen& GridPen()
{
    // Built once, on the first call, with the grid colour.
    static CPen pen(PS_SOLID, 1, CGraphPainter::kGridColor);
    return pen;
}

CPen& AreaPen()
{
    static CPen pen(PS_SOLID, 1, CGraphPainter::kAreaColor);
    return pen;
}

CPen& HandlePen()
{
    static CPen pen(PS_SOLID, 1, CGraphPainter::kCurrentColor);
    return pen;
}

CBrush& AreaBrush()
{
    static CBrush brush(CGraphPainter::kAreaColor);
    return brush;
}

CBrush& BlackBrush()
{
    static CBrush brush(kBlack);
    return brush;
}

CRect ToCRect(const Rect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

UINT AlignFormat(GraphLayout::Align align)
{
    switch (align) {
    case GraphLayout::Align::Left:
        return DT_LEFT;
    case GraphLayout::Align::Right:
        return DT_RIGHT;
    case GraphLayout::Align::Centre:
        // Centre, and any value outside the switch, falls through to DT_CENTER.
        break;
    }
    return DT_CENTER;
}

} // namespace

CGraphPainter::CGraphPainter(CDC& dc)
    : m_dc(dc), m_pOldPen(dc.GetCurrentPen()), m_pOldBrush(dc.GetCurrentBrush()),
      m_pOldFont(dc.SelectObject(&LabelFont()))
{
}

CGraphPainter::~CGraphPainter()
{
    // All three originals go back, so the context ends the paint holding the objects it came with.
    m_dc.SelectObject(m_pOldPen);
    m_dc.SelectObject(m_pOldBrush);
    m_dc.SelectObject(m_pOldFont);
}

void CGraphPainter::Axes(const CRect& client, const CRect& plot)
{
    // This covers the whole client area; everything drawn later lies on top of it.
    m_dc.FillSolidRect(client, kBlack);
    m_dc.SetBkColor(kBlack);
    m_dc.SetTextColor(kLevelTextColor);
    // The level labels' y values count from 0, not from the plot's top.
    for (const GraphLayout::AxisLabel& label : GraphLayout::LevelLabels(plot.Height()))
        m_dc.TextOut(label.x, label.y, label.text);
    m_dc.SetTextColor(kFreqTextColor);
    for (const GraphLayout::AxisLabel& label : GraphLayout::FrequencyLabels(plot))
        m_dc.TextOut(label.x, label.y, label.text);
}

void CGraphPainter::Frame(const CRect& plot)
{
    m_dc.SelectObject(&GridPen());
    // The black brush fills the plot's interior and outlines it with the grid pen.
    m_dc.SelectObject(&BlackBrush());
    m_dc.Rectangle(plot);
}

void CGraphPainter::Grid(const CRect& plot, const std::array<int, GraphLayout::kGridCount>& gridX)
{
    m_dc.SelectObject(&GridPen());
    // Grid frequency 0 is the plot's left edge.
    for (size_t i = 1; i < gridX.size(); ++i) {
        m_dc.MoveTo(gridX[i], plot.top);
        m_dc.LineTo(gridX[i], plot.bottom);
    }
    for (int k = 1; k <= 8; ++k) {
        const int y = GraphLayout::GridY(k, plot);
        m_dc.MoveTo(plot.left, y);
        m_dc.LineTo(plot.right, y);
    }
}

void CGraphPainter::Area(const CFilter& element)
{
    const auto& points = element.GetPoints();
    // The polygon always has kCurvePointCount corners, and the filter's points are copied into it
    // in order.
    std::array<CPoint, kCurvePointCount> polygon;
    for (size_t i = 0; i < points.size(); ++i)
        polygon[i] = {points[i].x, points[i].y};
    m_dc.SelectObject(&AreaPen());
    m_dc.SelectObject(&AreaBrush());
    // The polygon is closed, filled with the area colour and outlined in the same colour.
    m_dc.Polygon(polygon.data(), static_cast<int>(polygon.size()));
}

void CGraphPainter::Curve(const std::array<PointF, kFreqGridSize>& points, std::uint32_t argb, int width)
{
    std::array<QPointF, kFreqGridSize> line;
    for (size_t i = 0; i < points.size(); ++i)
        line[i] = {points[i].x, points[i].y};
    // An antialiased polyline whose colour and alpha come from the ARGB value.
    m_dc.DrawLinesAntialiased(line.data(), static_cast<int>(line.size()), QColorFromArgb(argb), width);
}

void CGraphPainter::HandleLabel(const CFilter& element, int index, bool current, int plotRight)
{
    CRect node = ToCRect(element.GetNodeRect());
    // The alignment comes from the node square's position against the plot's right edge and from
    // the filter's frequency.
    const GraphLayout::Align align = GraphLayout::HandleLabelAlign(element.GetNodeRect(), plotRight, element.GetFreq());
    m_dc.SetBkColor(kBlack);
    m_dc.SetBkMode(TRANSPARENT);
    // The current filter's label uses the current colour; the others use the plain label colour.
    m_dc.SetTextColor(current ? kCurrentColor : kLabelColor);
    m_dc.DrawText(GraphLayout::HandleLabelText(element.GetKind(), index), &node,
                  AlignFormat(align) | DT_SINGLELINE | DT_VCENTER);
}

void CGraphPainter::BandwidthHandles(const CFilter& band)
{
    // Both handles are outlined in the current colour and filled with the area colour.
    m_dc.SelectObject(&HandlePen());
    m_dc.SelectObject(&AreaBrush());
    m_dc.Rectangle(ToCRect(band.GetLowerHandleRect()));
    m_dc.Rectangle(ToCRect(band.GetUpperHandleRect()));
}

void CGraphPainter::Description(const CFilter& element, const std::string& text)
{
    CRect rect = ToCRect(element.GetLabelRect());
    m_dc.SetBkMode(TRANSPARENT);
    m_dc.SetTextColor(kCurrentColor);
    // Without DT_SINGLELINE, each newline in the text starts a new centred line.
    m_dc.DrawText(text, &rect, DT_CENTER);
}
