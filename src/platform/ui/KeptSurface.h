#pragma once
// The kept surface of a window that opts into one: a pixel buffer of its
// client size that holds what the window drew, so that drawing outside a
// paint (a client context) reaches the screen at the next paint and stays
// until drawn over. A paint of the window paints only where the window was
// invalidated (or resized); the rest of an exposed area is shown from the
// surface. Pixels never drawn are transparent: the parent shows through.
// User-interface thread only.
#include <QImage>
#include <QObject>
#include <QRegion>

class QWidget;

class CKeptSurface : public QObject {
public:
    // The surface of a widget, made when first asked; the whole of a new
    // surface needs painting. It goes with the widget.
    static CKeptSurface* Attach(QWidget* pWidget);
    static void Detach(QWidget* pWidget);
    static CKeptSurface* Of(const QWidget* pWidget);

    // The pixels, at the widget's current size (a resize keeps the pixels
    // that still fit and marks the whole surface for painting).
    QImage& Image();
    // The window must paint the region at its next paint.
    void Invalidate(const QRegion& region);
    void InvalidateAll();
    // The part of an exposed region the window must paint now; it is no
    // longer invalid afterwards.
    QRegion TakeInvalid(const QRegion& exposed);
    // Moves the pixels inside area by (dx, dy), with the part of area that
    // still needs painting; what they uncover needs painting.
    void Scroll(const QRect& area, int dx, int dy);
    // Shows the surface on its widget over a region; in the widget's paint only.
    void Present(const QRegion& region);

private:
    explicit CKeptSurface(QWidget* pWidget);
    ~CKeptSurface() override;

    QWidget* m_pWidget;
    QImage m_image;
    QRegion m_invalid;
};
