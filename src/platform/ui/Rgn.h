#pragma once
// A region of pixels, for clipping and window shapes.
#include "platform/ui/GdiObject.h"
#include "platform/ui/Geometry.h"

#include <QRegion>

// Region kinds (results of the region and clipping calls).
inline constexpr int ERROR = 0;
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;
inline constexpr int COMPLEXREGION = 3;

// CombineRgn modes.
inline constexpr int RGN_AND = 1;
inline constexpr int RGN_OR = 2;
inline constexpr int RGN_XOR = 3;
inline constexpr int RGN_DIFF = 4;
inline constexpr int RGN_COPY = 5;

class CRgn : public CGdiObject {
public:
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(const CRect& rect) { return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom); }
    // This region becomes pRgn1 combined with pRgn2 (pRgn2 unused by RGN_COPY);
    // the kind of the result, ERROR for an unknown mode.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    BOOL PtInRegion(CPoint point) const { return m_region.contains(QPoint(point)); }
    int GetRgnBox(CRect* pRect) const;
    void DeleteObject();
    bool IsCreated() const { return m_bCreated; }
    const QRegion& GetRegion() const { return m_region; }

    // The kind of a region: NULLREGION, SIMPLEREGION or COMPLEXREGION.
    static int KindOf(const QRegion& region);

private:
    QRegion m_region;
    bool m_bCreated = false;
};
