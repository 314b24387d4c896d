// Painting of the stored shapes over the image, into a held image for
// saving, and the tool tips of cut text lines.
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

#include "DisplayZoomShapeWidget.h"
#include "ShapePainter.h"
#include "ZevToolsImages.h"

namespace {

// Tool tips are plain text, whatever the camera wrote into a label.
QString PlainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// The tip shown last, shared by every view (GUI thread only).
QString& RememberedTip()
{
    static QString tip;
    return tip;
}

} // namespace

QPaintDevice* DisplayZoomShapeWidget::PaintTarget()
{
    if (IsPaintImageMode())
        return m_offscreenTarget;
    return this;
}

int DisplayZoomShapeWidget::PaintTargetWidth()
{
    if (!IsPaintImageMode())
        return width();
    int w, h;
    GetImageSize(&w, &h);
    return w;
}

int DisplayZoomShapeWidget::PaintTargetHeight()
{
    if (!IsPaintImageMode())
        return height();
    int w, h;
    GetImageSize(&w, &h);
    return h;
}

ShapePaintContext DisplayZoomShapeWidget::PaintContext()
{
    ShapePaintContext context;
    context.width = PaintTargetWidth();
    context.height = PaintTargetHeight();
    int iw, ih;
    GetImageSize(&iw, &ih);
    context.imageWidth = std::max(iw, 1);
    context.imageHeight = std::max(ih, 1);
    context.fitRatio = FitRatio();
    context.fitMode = IsFitMode();
    context.zoomX = static_cast<float>(context.width) / context.imageWidth;
    context.zoomY = static_cast<float>(context.height) / context.imageHeight;
    if (context.fitRatio > 0) {
        context.zoomX /= context.fitRatio;
        context.zoomY /= context.fitRatio;
    }
    return context;
}

void DisplayZoomShapeWidget::paintEvent(QPaintEvent* event)
{
    if (IsPaintImageMode())
        return;
    DisplayQImage::paintEvent(event);
    PaintAllShapes();
}

void DisplayZoomShapeWidget::PaintAllShapes()
{
    int iw, ih;
    GetImageSize(&iw, &ih);
    QPaintDevice* target = PaintTarget();
    if (iw <= 0 || ih <= 0 || !target)
        return;
    const ShapePaintContext context = PaintContext();
    // Stores may be written from other threads: they stay still while painted.
    QMutexLocker lock(&mutexShapes);
    QPainter painter(target);
    ShapePainter shapes(painter, context);
    for (const QVector<StringShape>& list : qAsConst(mapStrings))
        shapes.Strings(list, listTipAreas);
    for (const QVector<PointShape>& list : qAsConst(mapPoints))
        shapes.Points(list);
    for (const QVector<PointShape>& list : qAsConst(mapPointClouds))
        shapes.Points(list);
    for (const QVector<LineShape>& list : qAsConst(mapLines))
        shapes.Lines(list);
    for (const QVector<CircleShape>& list : qAsConst(mapCircles))
        shapes.Circles(list);
    for (const QVector<CircleArrayShape>& list : qAsConst(mapArrayCircles))
        shapes.ArrayCircles(list);
    for (const QVector<RectShape>& list : qAsConst(mapRects))
        shapes.Rects(list, true);
    for (const QVector<RectArrayShape>& list : qAsConst(mapArrayRects))
        shapes.ArrayRects(list);
    for (const QVector<PolygonShape>& list : qAsConst(mapPolygons))
        shapes.Polygons(list);
    for (const QVector<AnnulusShape>& list : qAsConst(mapAnnuluses))
        shapes.Annuluses(list);
}

bool DisplayZoomShapeWidget::StartPaint2Image(const QString& path)
{
    QImage held = TakeHeldImage();
    if (IsPaintImageMode() && !held.isNull()) {
        if (held.format() == QImage::Format_Indexed8 || held.format() == QImage::Format_Mono
            || held.format() == QImage::Format_MonoLSB)
            held = TQRInterface::convertedImage(held, QImage::Format_RGB32);
        m_offscreenTarget = &held;
        PaintAllShapes();
        m_offscreenTarget = nullptr;
        PutHeldImage(held);
    }
    return !held.isNull() && held.save(path);
}

template <class T>
void DisplayZoomShapeWidget::PaintWith(void (ShapePainter::*paint)(const QVector<T>&), const QVector<T>& shapes)
{
    QPaintDevice* target = PaintTarget();
    if (!target)
        return;
    QPainter painter(target);
    ShapePainter painterOfShapes(painter, PaintContext());
    (painterOfShapes.*paint)(shapes);
}

void DisplayZoomShapeWidget::PaintArrayRects(const QVector<RectArrayShape>& shapes)
{
    PaintWith(&ShapePainter::ArrayRects, shapes);
}

void DisplayZoomShapeWidget::PaintCircles(const QVector<CircleShape>& shapes)
{
    PaintWith(&ShapePainter::Circles, shapes);
}

void DisplayZoomShapeWidget::PaintArrayCircles(const QVector<CircleArrayShape>& shapes)
{
    PaintWith(&ShapePainter::ArrayCircles, shapes);
}

void DisplayZoomShapeWidget::PaintAnnuluses(const QVector<AnnulusShape>& shapes)
{
    PaintWith(&ShapePainter::Annuluses, shapes);
}

void DisplayZoomShapeWidget::PaintLines(const QVector<LineShape>& shapes)
{
    PaintWith(&ShapePainter::Lines, shapes);
}

void DisplayZoomShapeWidget::PaintPoints(const QVector<PointShape>& shapes)
{
    PaintWith(&ShapePainter::Points, shapes);
}

void DisplayZoomShapeWidget::PaintPolygons(const QVector<PolygonShape>& shapes)
{
    PaintWith(&ShapePainter::Polygons, shapes);
}

void DisplayZoomShapeWidget::PaintRects(const QVector<RectShape>& shapes, bool bDrawLabel)
{
    QPaintDevice* target = PaintTarget();
    if (!target)
        return;
    QPainter painter(target);
    ShapePainter(painter, PaintContext()).Rects(shapes, bDrawLabel);
}

void DisplayZoomShapeWidget::PaintStrings(const QVector<StringShape>& shapes)
{
    QPaintDevice* target = PaintTarget();
    if (!target)
        return;
    QPainter painter(target);
    ShapePainter(painter, PaintContext()).Strings(shapes, listTipAreas);
}

void DisplayZoomShapeWidget::mouseMoveEvent(QMouseEvent* event)
{
    DisplayQImage::mouseMoveEvent(event);
    QString tip;
    for (const TipArea& area : qAsConst(listTipAreas)) {
        if (area.area.contains(event->pos())) {
            tip = area.text;
            break;
        }
    }
    if (tip == RememberedTip())
        return;
    RememberedTip() = tip;
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), PlainToolTip(tip), this);
}
