#include "RegionShapes.h"

#include <algorithm>

#include "TmLoRenderWidget.h"

namespace region {
namespace {
constexpr float kFullTurn = 360.f;
constexpr int kSeekTypeWithDirection = 3;
} // namespace

DefaultShapeParam LayerStyle(int layer, int seekType)
{
    DefaultShapeParam style;
    // Mouse-made rectangles are at least this many image pixels each way.
    style.nMinWidth = 8;
    style.nMinHeight = 8;
    style.nArrowStyle = seekType;
    style.bVertexEditable = false;
    switch (layer) {
    case TmLoRenderWidget::kSearchRegionLayer:
        style.bFill = false;
        style.clrLine = QColor(QStringLiteral("#F76900"));
        style.nLineWidth = 2;
        break;
    case TmLoRenderWidget::kRegionLayer:
    case TmLoRenderWidget::kModelLayer:
        style.bFill = true;
        style.clrLine = QColor(247, 105, 0, 102);
        style.clrFill = QColor(247, 105, 0, 78);
        style.nLineWidth = 2;
        break;
    case TmLoRenderWidget::kSearchModelLayer:
    case TmLoRenderWidget::kImageRegionLayer:
        style.bFill = false;
        style.clrLine = QColor(QStringLiteral("#2A53FF"));
        style.nLineWidth = 2;
        break;
    default:
        break;
    }
    return style;
}

RectShape BoxShape(const ROIBoxTypeData& box, int seekType, bool codeReader, const QString& label)
{
    RectShape rect;
    rect.dX = box.fCenterX - box.fWidth / 2;
    rect.dY = box.fCenterY - box.fHeight / 2;
    rect.dWidth = box.fWidth;
    rect.dHeight = box.fHeight;
    rect.fAngle = box.fAngle;
    rect.bEditable = box.bEditable;
    rect.bRotatable = box.bEditable && !codeReader;
    rect.nArrowStyle = seekType;
    rect.strLabel = label;
    return rect;
}

RectShape RectOfRect(const ROIRectTypeData& r, int seekType)
{
    RectShape rect;
    rect.dX = r.fX;
    rect.dY = r.fY;
    rect.dWidth = r.fWidth;
    rect.dHeight = r.fHeight;
    rect.fAngle = 0;
    rect.nArrowStyle = seekType;
    return rect;
}

PointShape PointOf(double x, double y)
{
    PointShape point;
    point.dX = x;
    point.dY = y;
    point.clrPoint = QColor(Qt::green);
    point.bScaleWithZoom = true;
    point.fSize = 0.5f;
    point.nCrossHalfLength = 2;
    return point;
}

CircleShape CircleOf(const ROICircleTypeData& c)
{
    CircleShape circle;
    circle.dCenterX = c.fCenterX;
    circle.dCenterY = c.fCenterY;
    circle.fRadius = c.fRadius;
    return circle;
}

AnnulusShape AnnulusOf(const ROIAnnularTypeData& a, int seekType)
{
    AnnulusShape annulus;
    annulus.dCenterX = a.fCenterX;
    annulus.dCenterY = a.fCenterY;
    annulus.fInnerRadius = a.fInRadius;
    annulus.fOuterRadius = a.fOutRadius;
    annulus.fStartAngle = a.fStartAngle;
    annulus.fEndAngle = a.fStartAngle + a.fAngleExtend;
    annulus.bShowDirection = seekType == kSeekTypeWithDirection;
    return annulus;
}

PolygonShape PolygonOf(const ROIPolygonTypeData& p)
{
    PolygonShape polygon;
    for (const RoiVertex& vertex : p.listPoints)
        polygon.points << QPointF(vertex.x, vertex.y);
    return polygon;
}

LineShape LineOf(const ROIVectorTypeData& v)
{
    LineShape line;
    line.dStartX = v.fStartX;
    line.dStartY = v.fStartY;
    line.dEndX = v.fEndX;
    line.dEndY = v.fEndY;
    return line;
}

void WriteBox(ROIBoxTypeData& box, const RectShape& rect)
{
    box.fWidth = float(rect.dWidth);
    box.fHeight = float(rect.dHeight);
    box.fCenterX = float(rect.dX + rect.dWidth / 2);
    box.fCenterY = float(rect.dY + rect.dHeight / 2);
    box.fAngle = rect.fAngle;
}

void WriteCircle(ROICircleTypeData& circle, const CircleShape& shape)
{
    circle.fCenterX = float(shape.dCenterX);
    circle.fCenterY = float(shape.dCenterY);
    circle.fRadius = shape.fRadius;
}

void WriteAnnulus(ROIAnnularTypeData& annulus, const AnnulusShape& shape)
{
    annulus.fCenterX = float(shape.dCenterX);
    annulus.fCenterY = float(shape.dCenterY);
    annulus.fInRadius = shape.fInnerRadius;
    annulus.fOutRadius = shape.fOuterRadius;
    annulus.fStartAngle = shape.fStartAngle;
    annulus.fAngleExtend = std::min(shape.fEndAngle - shape.fStartAngle, kFullTurn);
}

void WritePolygon(ROIPolygonTypeData& polygon, const PolygonShape& shape)
{
    polygon.listPoints.clear();
    for (const QPointF& p : shape.points)
        polygon.listPoints.append(RoiVertex{float(p.x()), float(p.y())});
}

} // namespace region
