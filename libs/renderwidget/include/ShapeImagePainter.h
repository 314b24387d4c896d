#pragma once
// Overlay shapes painted straight into a picture, without a view: for
// pictures made on a worker thread (saved result images), where no widget
// may be touched. The kinds are painted in the view's order, with the
// view's painters, at the picture's own scale.
#include <QImage>
#include <QVector>

#include "BXRRenderWidgetExport.h"
#include "BXRShapeDefine.h"

// One layer of shapes of every kind a result draws.
struct BXR_RENDERWIDGET_EXPORT ShapeLayer {
    QVector<StringShape> strings;
    QVector<PointShape> points;
    QVector<LineShape> lines;
    QVector<CircleShape> circles;
    QVector<RectShape> rects;
    QVector<AnnulusShape> annuluses;

    bool IsEmpty() const;
};

class BXR_RENDERWIDGET_EXPORT ShapeImagePainter {
public:
    // The picture with the layer painted over it; a null picture stays null.
    // Palette and one-bit pictures come back in 32-bit colour.
    static QImage Paint(const QImage& picture, const ShapeLayer& layer);
};
