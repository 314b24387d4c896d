#pragma once
// Paints lists of overlay shapes with one QPainter, each record in its own
// saved painter state. Records whose coordinates are not finite or map
// beyond the pixel range are skipped.
#include <QList>
#include <QVector>

#include "BXRShapeDefine.h"

class QPainter;
struct TipArea;

// The paint target and scales of one painting pass.
struct ShapePaintContext {
    int width = 0;  // W: paint target width in pixels
    int height = 0; // H
    int imageWidth = 1;  // image size, at least 1
    int imageHeight = 1;
    float zoomX = 1;  // gx: target per image pixel, relative to the fit
    float zoomY = 1;
    float fitRatio = 0;
    bool fitMode = false;
};

class ShapePainter {
public:
    ShapePainter(QPainter& painter, const ShapePaintContext& context);

    void Rects(const QVector<RectShape>& shapes, bool drawLabel);
    void ArrayRects(const QVector<RectArrayShape>& shapes);
    void Circles(const QVector<CircleShape>& shapes);
    void ArrayCircles(const QVector<CircleArrayShape>& shapes);
    void Annuluses(const QVector<AnnulusShape>& shapes);
    void Lines(const QVector<LineShape>& shapes);
    void Points(const QVector<PointShape>& shapes);
    void Polygons(const QVector<PolygonShape>& shapes);
    // Texts; lines cut at the right edge leave their full text in tips.
    void Strings(const QVector<StringShape>& shapes, QList<TipArea>& tips);

private:
    bool HasArea() const { return m_context.width >= 1 && m_context.height >= 1; }
    void RectArrows(const RectShape& rect, QPoint p1, QPoint p2, QPointF centre, const QColor& colour, int length);

    QPainter& m_painter;
    ShapePaintContext m_context;
};
