#pragma once
// The paint a window is handling: the paint dispatch opens a scope with the
// region the window must paint, and the window's paint context reads it.
#include <QRegion>

class CWnd;

class CPaintScope {
public:
    CPaintScope(const CWnd* pWnd, const QRegion& region);
    ~CPaintScope();
    CPaintScope(const CPaintScope&) = delete;
    CPaintScope& operator=(const CPaintScope&) = delete;

    // The region of the innermost paint of the window; null outside its paint.
    static const QRegion* RegionOf(const CWnd* pWnd);

private:
    const CWnd* m_pWnd;
    QRegion m_region;
    CPaintScope* m_pOuter;
};
