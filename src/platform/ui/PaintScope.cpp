/*
 * Keeps the open paint scopes as a stack linked through m_pOuter. Scopes must end in the reverse
 * order of their creation, or the destructor restores the wrong innermost scope.
 */
#include "platform/ui/PaintScope.h"

namespace {

CPaintScope* g_pInnermost = nullptr; // user-interface thread only

} // namespace

CPaintScope::CPaintScope(const CWnd* pWnd, const QRegion& region)
    : m_pWnd(pWnd), m_region(region), m_pOuter(g_pInnermost)
{
    g_pInnermost = this;
}

CPaintScope::~CPaintScope()
{
    g_pInnermost = m_pOuter;
}

const QRegion* CPaintScope::RegionOf(const CWnd* pWnd)
{
    // Searching outward from the innermost scope means a window painted within its own paint gets
    // the newer region.
    for (const CPaintScope* scope = g_pInnermost; scope; scope = scope->m_pOuter)
        if (scope->m_pWnd == pWnd)
            return &scope->m_region;
    return nullptr;
}
