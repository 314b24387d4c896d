#pragma once
// Paints lists of overlay shapes in the profile plot's data units onto the
// plot, each list with a painter of its own. An element whose anchor point
// does not map to a pixel is skipped.
#include <QVector>

#include "BXRShapeDefine.h"

class PlotMapping;
class QPaintDevice;

class ProfileShapePainter {
public:
    ProfileShapePainter(QPaintDevice* device, const PlotMapping& mapping);

    void Strings(const QVector<StringShape>& shapes);
    void Points(const QVector<PointShape>& shapes);
    void Lines(const QVector<LineShape>& shapes);
    void Circles(const QVector<CircleShape>& shapes);
    // Radial lines, end squares and items, in data units.
    void ArrayCircles(const QVector<CircleArrayShape>& shapes);
    void Rects(const QVector<RectShape>& shapes, bool drawLabel);
    // Outer rectangle, corner squares and cells, in whole data units.
    void ArrayRects(const QVector<RectArrayShape>& shapes);
    void Polygons(const QVector<PolygonShape>& shapes);
    // Radii are pixels.
    void Annuluses(const QVector<AnnulusShape>& shapes);

private:
    QPaintDevice* m_device;
    const PlotMapping& m_mapping;
};
