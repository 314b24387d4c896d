#pragma once
// Records for tests, built from the few fields a case sets.
#include <QRectF>

#include "BXRShapeDefine.h"

namespace rendertest {

inline RectShape RectAt(QRectF r, float angle = 0, bool rotatable = false)
{
    RectShape rect;
    rect.dX = r.x();
    rect.dY = r.y();
    rect.dWidth = r.width();
    rect.dHeight = r.height();
    rect.fAngle = angle;
    rect.bRotatable = rotatable;
    return rect;
}

inline CircleShape CircleAt(QPointF centre, float radius)
{
    CircleShape circle;
    circle.dCenterX = centre.x();
    circle.dCenterY = centre.y();
    circle.fRadius = radius;
    return circle;
}

} // namespace rendertest
