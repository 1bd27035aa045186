// Arbitrary EQ item bytes loaded into a band and into a crossover filter: the
// curve stays finite, the item packs back unchanged, and geometry, labels and
// drags on the loaded values stay in bounds.
#include "model/Filter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr Rect kPlot{40, 10, 640, 250};

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckElement(CFilter& f)
{
    for (double v : f.GetCurve())
        Check(std::isfinite(v));
    for (const Point& p : f.GetPoints())
        Check(std::abs(p.x) <= (1 << 25) && std::abs(p.y) <= (1 << 25));
    f.BuildLabel();
}

int ReadInt(const uint8_t* data, size_t size, size_t at)
{
    int32_t v = 0;
    if (at + sizeof v <= size)
        std::memcpy(&v, data + at, sizeof v);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 8)
        return 0;
    EqItem item;
    std::memcpy(item.data(), data, item.size());
    // Optional extra bytes: a crossover type and a pointer position for the drags.
    const int type = size > 8 ? static_cast<int8_t>(data[8]) : 0;
    const Point point{ReadInt(data, size, 9), ReadInt(data, size, 13)};

    CFilter band;
    band.SetBandIndex(5);
    band.SetPlotRect(kPlot);
    band.SetFromItem(item);
    Check(band.GetItem() == item);
    Check(!band.IsPending());
    CheckElement(band);
    band.BeginDragNode(band.GetNodeRect().Center());
    band.DragNode(point);
    band.m_dragUpper = 1;
    band.DragBandwidth(point);
    CheckElement(band);

    CFilter crossover;
    crossover.SetKind(kKindHighPass);
    crossover.SetHasGain(0);
    crossover.SetTwoSlopes(data[0] & 1);
    crossover.SetDragStyle(data[1] % 13);
    crossover.SetType(type, 0);
    crossover.SetPlotRect(kPlot);
    crossover.SetFromItem(item);
    Check(crossover.GetItem() == item);
    CheckElement(crossover);
    crossover.BeginDragNode(crossover.GetNodeRect().Center());
    crossover.DragCrossoverNode(point, ReadInt(data, size, 17));
    CheckElement(crossover);
    return 0;
}
