#pragma once
// Anti-aliased wide lines through points whose x grows from point to point
// (the graph of a function, such as a response curve), drawn straight into a
// 32-bit image. Each pixel column is cut through the line at its centre: a
// pixel is covered by how far its centre lies from the line, measured across
// the line's local direction. The ends are flat. Far cheaper than stroking
// the polyline as a path.
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

// Draws the line into the part `clip` of the image (device pixels), the
// points being moved by offset first. False, and nothing drawn, when the
// image is not 32-bit or x does not grow strictly along the points.
bool DrawCurveAntialiased(QImage& image, const QRect& clip, QPointF offset, const QPointF* points, int count,
                          const QColor& color, qreal width);
