#pragma once
// Which rectangles, annuluses and polygons a selection rectangle touches.
#include <QMap>
#include <QRectF>
#include <QVector>

#include "BXRShapeDefine.h"

// Sets bSelected on every shape of the three kinds (true when touched,
// false otherwise) and returns the touched indexes by kind (5, 8, 7),
// ascending; kinds with none touched are absent. selection is normalised;
// width and height are the view's, for the annulus's vertical radius and the
// polygon test in pixels.
BXR_RENDERWIDGET_EXPORT QMap<int, QVector<int>> SelectTouchedShapes(const QRectF& selection,
                                                                     QVector<RectShape>& rects,
                                                                     QVector<AnnulusShape>& annuluses,
                                                                     QVector<PolygonShape>& polygons, int width,
                                                                     int height);
