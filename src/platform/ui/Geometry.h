/*
 * Value types for points, sizes and rectangles that convert implicitly to and from Qt's. CRect
 * stores its four edges with right and bottom outside, so conversions go through width and height,
 * never through QRect's inclusive right() and bottom().
 */
#pragma once
// Points, sizes and rectangles with the original platform's conventions: a
// rectangle's right and bottom edges lie outside it.
#include <QPoint>
#include <QRect>
#include <QSize>

struct CPoint {
    int x = 0;
    int y = 0;
    CPoint() = default;
    CPoint(int px, int py) : x(px), y(py) {}
    CPoint(const QPoint& p) : x(p.x()), y(p.y()) {}
    operator QPoint() const { return {x, y}; }
    bool operator==(const CPoint&) const = default;
    CPoint operator-(const CPoint& o) const { return {x - o.x, y - o.y}; }
    CPoint operator+(const CPoint& o) const { return {x + o.x, y + o.y}; }
};

struct CSize {
    int cx = 0;
    int cy = 0;
    CSize() = default;
    CSize(int w, int h) : cx(w), cy(h) {}
    CSize(const QSize& s) : cx(s.width()), cy(s.height()) {}
    operator QSize() const { return {cx, cy}; }
    bool operator==(const CSize&) const = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    CRect() = default;
    CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    // Example: QRect(10, 20, 30, 40) becomes left 10, top 20, right 40, bottom 60.
    CRect(const QRect& r) : left(r.x()), top(r.y()), right(r.x() + r.width()), bottom(r.y() + r.height()) {}
    CRect(CPoint topLeft, CSize size)
        : left(topLeft.x), top(topLeft.y), right(topLeft.x + size.cx), bottom(topLeft.y + size.cy)
    {
    }
    operator QRect() const { return {left, top, Width(), Height()}; }
    bool operator==(const CRect&) const = default;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    // A zero or negative width or height is empty.
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Right and bottom edges are outside: (right, top) is not in the rectangle.
    bool PtInRect(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    void OffsetRect(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Moves the top-left corner to (x, y) and keeps the size.
    void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
    void InflateRect(int dx, int dy)
    {
        left -= dx;
        right += dx;
        top -= dy;
        bottom += dy;
    }
    // Shrinks each side by the amounts; negative amounts grow it.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
};
