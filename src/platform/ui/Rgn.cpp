/*
 * Wraps a QRegion with a created flag. Combining replaces this region with the result of the other
 * regions and reports the kind of that result.
 */
#include "platform/ui/Rgn.h"

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    // Refuses to replace a region that already exists; DeleteObject allows creating it again.
    if (m_bCreated)
        return FALSE;
    m_region = QRegion(QRect(CRect(x1, y1, x2, y2)));
    m_bCreated = true;
    return TRUE;
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    // A null first region, or a null second region for any mode except RGN_COPY, returns ERROR and
    // leaves this region unchanged.
    if (!pRgn1 || (nCombineMode != RGN_COPY && !pRgn2))
        return ERROR;
    const QRegion& a = pRgn1->m_region;
    switch (nCombineMode) {
    case RGN_AND:
        m_region = a & pRgn2->m_region;
        break;
    case RGN_OR:
        m_region = a | pRgn2->m_region;
        break;
    case RGN_XOR:
        m_region = a ^ pRgn2->m_region;
        break;
    case RGN_DIFF:
        m_region = a - pRgn2->m_region;
        break;
    case RGN_COPY:
        m_region = a;
        break;
    default:
        return ERROR;
    }
    // Combining creates the region even when CreateRectRgn was never called.
    m_bCreated = true;
    return KindOf(m_region);
}

int CRgn::GetRgnBox(CRect* pRect) const
{
    if (!m_bCreated || !pRect)
        return ERROR;
    *pRect = CRect(m_region.boundingRect());
    return KindOf(m_region);
}

void CRgn::DeleteObject()
{
    m_region = QRegion();
    m_bCreated = false;
}

int CRgn::KindOf(const QRegion& region)
{
    if (region.isEmpty())
        return NULLREGION;
    // A single rectangle is simple; an L shape needs two rectangles and is complex.
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}
