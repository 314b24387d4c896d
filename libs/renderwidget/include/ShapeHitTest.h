#pragma once
// Which part of a shape lies under the cursor. Shapes are normalised; the
// cursor and all boxes are in widget pixels of a W x H view (radii scale
// with W). Each test answers a hit code, 0 for none.
#include <QPointF>
#include <QRectF>

#include "BXRShapeDefine.h"

// Rectangle codes: 1-4 corner by its place around the centre (top-left,
// top-right, bottom-right, bottom-left), 5 body, 6 rotation knob, 7 detail
// button, 8-11 edge strips (left, top, right, bottom; unturned only),
// 12 and 13 the left and right side rotation handles.
struct RectHit {
    int code = 0;
    QPointF opposite;             // turned corner across from the grabbed one
    QPointF next;                 // turned corner after the grabbed one
    bool secondOrFourth = false;  // the grabbed corner is the second or fourth
};

// The four corners (top-left, top-right, bottom-right, bottom-left) turned
// by fAngle about the centre, in pixels.
BXR_RENDERWIDGET_EXPORT void RectCornersPx(const RectShape& rect, int W, int H, QPointF out[4]);
// The detail button's tick (from, to) and 16 x 16 box, in pixels.
BXR_RENDERWIDGET_EXPORT QRectF RectDetailBoxPx(const RectShape& rect, int W, int H, QPointF* tickFrom = nullptr,
                                              QPointF* tickTo = nullptr);
BXR_RENDERWIDGET_EXPORT RectHit HitTestRect(const RectShape& rect, int W, int H, QPointF cursor);
// Rect arrays hit as unturned rectangles without knob or detail button.
BXR_RENDERWIDGET_EXPORT int HitTestRectArray(const RectArrayShape& array, int W, int H, QPointF cursor);
// 1 body, 2 radius handle.
BXR_RENDERWIDGET_EXPORT int HitTestCircle(const CircleShape& circle, int W, int H, QPointF cursor);
// 1 body, 3 start-angle handle, 4 end-angle handle.
BXR_RENDERWIDGET_EXPORT int HitTestCircleArray(const CircleArrayShape& array, int W, int H, QPointF cursor);
// 1 anywhere in the outer disc, 2/3 inner radius at start/end angle, 4/5 outer.
BXR_RENDERWIDGET_EXPORT int HitTestAnnulus(const AnnulusShape& annulus, int W, int H, QPointF cursor);

struct PolygonHit {
    int code = 0;     // 1 inside, 2 on a vertex
    int vertex = -1;  // the vertex under the cursor
    int edge = -1;    // inside: the edge after whose first vertex a new one goes
};
BXR_RENDERWIDGET_EXPORT PolygonHit HitTestPolygon(const PolygonShape& polygon, int W, int H, QPointF cursor);
// 1 start handle, 2 end handle, 3 within 10 pixels of the segment.
BXR_RENDERWIDGET_EXPORT int HitTestLine(const LineShape& line, int W, int H, QPointF cursor);

// Centres of the annulus handles in pixels, in the order of codes 2, 3, 4, 5.
BXR_RENDERWIDGET_EXPORT void AnnulusHandlesPx(const AnnulusShape& annulus, int W, int H, QPointF out[4]);
// A point at radius (pixels) and angle (degrees, counter-clockwise on screen).
BXR_RENDERWIDGET_EXPORT QPointF PointOnCirclePx(QPointF centre, double radius, double angle);
