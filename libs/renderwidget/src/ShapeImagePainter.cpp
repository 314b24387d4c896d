#include "ShapeImagePainter.h"

#include <QList>
#include <QPainter>

#include "DisplayZoomShapeWidget.h"
#include "ShapePainter.h"
#include "ZevToolsImages.h"

bool ShapeLayer::IsEmpty() const
{
    return strings.isEmpty() && points.isEmpty() && lines.isEmpty() && circles.isEmpty() && rects.isEmpty()
        && annuluses.isEmpty();
}

QImage ShapeImagePainter::Paint(const QImage& picture, const ShapeLayer& layer)
{
    if (picture.isNull())
        return picture;
    QImage target = picture.format() == QImage::Format_Indexed8 || picture.format() == QImage::Format_Mono
            || picture.format() == QImage::Format_MonoLSB || picture.format() == QImage::Format_Grayscale8
        ? TQRInterface::convertedImage(picture, QImage::Format_RGB32)
        : picture.copy();
    ShapePaintContext context;
    context.width = target.width();
    context.height = target.height();
    context.imageWidth = target.width();
    context.imageHeight = target.height();
    QPainter painter(&target);
    ShapePainter shapes(painter, context);
    QList<TipArea> tips; // a picture shows no tool tips
    shapes.Strings(layer.strings, tips);
    shapes.Points(layer.points);
    shapes.Lines(layer.lines);
    shapes.Circles(layer.circles);
    shapes.Rects(layer.rects, true);
    shapes.Annuluses(layer.annuluses);
    return target;
}
