#pragma once
// Geometry of the overlay shapes: the arithmetic the painters, the drawing
// view and the hit tests share. Coordinates are normalised to the image unless
// a function says pixels; angles are degrees. Single precision and
// truncations are deliberate: they fix where shapes land to the pixel.
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QVector>

#include "BXRShapeDefine.h"

namespace ShapeGeometry {

// Largest pixel coordinate a shape may map to; beyond it the shape is skipped.
constexpr double kMaxPixelCoord = 16777216.0;
// Most cells of one rect array or items of one circle array that are drawn.
constexpr int kMaxArrayItems = 65536;

// trunc(scale * normalised) when finite and within kMaxPixelCoord.
BXR_RENDERWIDGET_EXPORT bool ToPixel(double normalised, double scale, int& out);
// trunc toward zero; non-finite gives 0, the rest is kept within kMaxPixelCoord.
BXR_RENDERWIDGET_EXPORT int TruncClamped(double v);

} // namespace ShapeGeometry

// p turned about centre by angle degrees, clockwise on screen (y down).
BXR_RENDERWIDGET_EXPORT QPointF RotatePointDeg(QPointF centre, QPointF p, float angle);
// Direction of p from centre, counter-clockwise on screen from 3 o'clock, in [0, 360).
BXR_RENDERWIDGET_EXPORT double PointAngleDeg(QPoint centre, QPoint p);
BXR_RENDERWIDGET_EXPORT QRect NormalizedRectToPixel(QRectF r, int width, int height);
BXR_RENDERWIDGET_EXPORT QRectF PixelRectToNormalized(QRectF r, int width, int height);
// 20 x 20 style handle, in pixels, on the circle point at radius and angle.
BXR_RENDERWIDGET_EXPORT QRectF ArcHandleRect(QPointF centre, float radius, float angle, int width, int height);
// Corners of the outer rectangle, as 10 x 10 pixel squares, normalised.
BXR_RENDERWIDGET_EXPORT void ArrayRectCornerHandles(const RectArrayShape& array, int width, int height,
                                                    QVector<QRectF>& out);
// Cells of a rect array, column by column, normalised; gaps in image pixels.
BXR_RENDERWIDGET_EXPORT void ArrayRectCells(const RectArrayShape& array, int imageWidth, int imageHeight,
                                            QVector<QRectF>& out);
// Items of a circle array, upright rectangles centred on the arc, normalised.
BXR_RENDERWIDGET_EXPORT void ArrayCircleItemRects(const CircleArrayShape& array, int width, int height,
                                                  QVector<QRectF>& out);
// Whether a corner of the rectangle, turned by angle about its centre on a
// width x height target, lies more than 1e-4 outside 0..1. Non-finite
// coordinates count as outside.
BXR_RENDERWIDGET_EXPORT bool IsRectOutsideImage(const RectShape& rect, float angle, int width, int height);
// The segment clipped to the image; false when it lies wholly outside.
BXR_RENDERWIDGET_EXPORT bool ClipLineToImage(LineShape& line);
// The whole line through both points, from border to border of the image;
// false when a point lies outside it.
BXR_RENDERWIDGET_EXPORT bool ExtendLineToImage(LineShape& line);

// Arrow head length for a drawn length in pixels: a third, within 8..20.
BXR_RENDERWIDGET_EXPORT int ArrowHeadLength(int drawnLength);

struct ArrowHead {
    QPoint tip, wing1, wing2;
};
// Heads of a line from a to b (pixels) as its arrow flags ask; every head
// points outward with its tip on the line's end.
BXR_RENDERWIDGET_EXPORT QVector<ArrowHead> LineArrowHeads(QPoint a, QPoint b, int arrowFlags, bool filled);

// Pixel size change of text at a relative zoom: +3 per step above 1, at most 8 smaller.
BXR_RENDERWIDGET_EXPORT int TextZoomOffset(float relativeZoom);
// Baseline origin of a text line of tight size w x h, turned by angle about
// anchor, kept 3 pixels inside a target of targetWidth x targetHeight.
BXR_RENDERWIDGET_EXPORT QPoint PlaceTextLine(QPoint anchor, int w, int h, float angle, int targetWidth,
                                             int targetHeight);

// Even-odd test with a ray to the left.
BXR_RENDERWIDGET_EXPORT bool IsPointInPolygon(QPointF p, const QVector<QPointF>& vertices);
// The segments' lines cross inside both segments' bounding boxes, borders included.
BXR_RENDERWIDGET_EXPORT bool SegmentsIntersect(QPointF a1, QPointF a2, QPointF b1, QPointF b2);
