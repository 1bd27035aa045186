#pragma once
// Draws the parts of the response graph into a device context, in the
// graph's client coordinates: the axes, the plot's frame and grid, an
// element's area, handles and labels, and response curves. It only draws what
// the filter elements and channel records computed.
#include "controls/GraphLayout.h"
#include "model/Filter.h"
#include "platform/ui/DC.h"

#include <array>
#include <cstdint>
#include <string>

class CGraphPainter {
public:
    // The colours of the graph.
    static constexpr COLORREF kGridColor = RGB(34, 148, 168);
    static constexpr COLORREF kAreaColor = RGB(68, 86, 98);
    static constexpr COLORREF kLevelTextColor = RGB(100, 100, 100);
    static constexpr COLORREF kFreqTextColor = RGB(224, 224, 224);
    static constexpr COLORREF kLabelColor = RGB(255, 255, 255);
    static constexpr COLORREF kCurrentColor = RGB(255, 0, 0);

    explicit CGraphPainter(CDC& dc);
    ~CGraphPainter();
    CGraphPainter(const CGraphPainter&) = delete;
    CGraphPainter& operator=(const CGraphPainter&) = delete;

    // The client area black, the level and frequency labels.
    void Axes(const CRect& client, const CRect& plot);
    // The plot black in its frame.
    void Frame(const CRect& plot);
    void Grid(const CRect& plot, const std::array<int, GraphLayout::kGridCount>& gridX);
    void Area(const CFilter& element);
    void Curve(const std::array<PointF, kFreqGridSize>& points, std::uint32_t argb, int width);
    void HandleLabel(const CFilter& element, int index, bool current, int plotRight);
    void BandwidthHandles(const CFilter& band);
    void Description(const CFilter& element, const std::string& text);

private:
    CDC& m_dc;
    CPen* m_pOldPen;
    CBrush* m_pOldBrush;
    CFont* m_pOldFont;
};
