#pragma once
// Rectangle-like records (dX, dY, dWidth, dHeight) spanned and normalised.
#include <QPointF>
#include <QRectF>

// The rectangle spanned from a to b, its size negative when b lies left or above.
template <class T>
void SpanRect(T& shape, QPointF a, QPointF b)
{
    shape.dX = a.x();
    shape.dY = a.y();
    shape.dWidth = b.x() - a.x();
    shape.dHeight = b.y() - a.y();
}

// A negative width or height flipped, the rectangle staying where it is.
template <class T>
void FlipNegativeSize(T& shape)
{
    if (shape.dWidth < 0) {
        shape.dX += shape.dWidth;
        shape.dWidth = -shape.dWidth;
    }
    if (shape.dHeight < 0) {
        shape.dY += shape.dHeight;
        shape.dHeight = -shape.dHeight;
    }
}

// The record with its geometry replaced by r, every other field kept.
template <class T>
T WithGeometry(T shape, const QRectF& r)
{
    shape.dX = r.x();
    shape.dY = r.y();
    shape.dWidth = r.width();
    shape.dHeight = r.height();
    return shape;
}
