#pragma once
// How a grabbed shape follows the mouse while the left button is held. Each
// function changes the shape from the geometry it had at the press and
// keeps it inside the image as its kind does: clipped, moved back, refused
// or undone. Codes are those of ShapeHitTest.h.
#include <QPointF>
#include <QVector>

#include "BXRShapeDefine.h"
#include "ShapeHitTest.h"

// One mouse move of a drag.
struct DragFrame {
    QPointF press;      // P: normalised press position, limited to 0..1
    QPointF current;    // C: normalised current position, limited to 0..1
    QPointF pressPx;    // p: press position in widget pixels
    QPointF currentPx;  // m: current position in widget pixels
    int viewWidth = 0;  // W, H
    int viewHeight = 0;
    int imageWidth = 0;  // w, h; 0 while no image is shown
    int imageHeight = 0;
};

// Signed angle in radians at centre from the direction towards b to the
// one towards a, positive clockwise on screen; 0 without a direction.
BXR_RENDERWIDGET_EXPORT double SweptAngle(QPointF a, QPointF centre, QPointF b);

// False when the move would take the rectangle out of the image: it is then
// back as it was before this move.
BXR_RENDERWIDGET_EXPORT bool DragRect(RectShape& rect, const RectShape& atPress, const RectHit& grab, int code,
                                      const DragFrame& frame);
BXR_RENDERWIDGET_EXPORT bool DragRectArray(RectArrayShape& array, const RectArrayShape& atPress, int code,
                                           const DragFrame& frame);
BXR_RENDERWIDGET_EXPORT void DragCircle(CircleShape& circle, QPointF centreAtPress, int code,
                                        const DragFrame& frame);
BXR_RENDERWIDGET_EXPORT void DragCircleArray(CircleArrayShape& array, const CircleArrayShape& atPress, int code,
                                             const DragFrame& frame);
// False when the move changes nothing (a radius would cross the other one).
BXR_RENDERWIDGET_EXPORT bool DragAnnulus(AnnulusShape& annulus, QPointF centreAtPress, int code,
                                         const DragFrame& frame);
BXR_RENDERWIDGET_EXPORT void DragPolygon(PolygonShape& polygon, const QVector<QPointF>& atPress, int vertex, int code,
                                         const DragFrame& frame);
BXR_RENDERWIDGET_EXPORT void DragLine(LineShape& line, const LineShape& atPress, int code, const DragFrame& frame);
