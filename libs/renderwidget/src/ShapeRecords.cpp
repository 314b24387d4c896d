// Records and the process-wide style defaults. Records are also built on
// the image-recording thread, so the defaults are read and written under a lock.
#include "BXRShapeDefine.h"

#include <mutex>

namespace {

std::mutex& DefaultsMutex()
{
    static std::mutex mutex;
    return mutex;
}

DefaultShapeParam& Defaults()
{
    static DefaultShapeParam defaults;
    return defaults;
}

DefaultShapeParam CurrentDefaults()
{
    std::lock_guard<std::mutex> lock(DefaultsMutex());
    return Defaults();
}

} // namespace

DefaultShapeParam::DefaultShapeParam()
    : bFill(true), nLineWidth(2), bClosePolygon(true), clrLine(53, 133, 253), clrSecond(0, 255, 0),
      clrFill(53, 133, 253), clrThird(255, 0, 0), clrSelected(255, 0, 0), nMinWidth(3), nMinHeight(3),
      nArrowStyle(0), bVertexEditable(true)
{
}

void SetDefaultShapeParam(const DefaultShapeParam& param)
{
    std::lock_guard<std::mutex> lock(DefaultsMutex());
    Defaults() = param;
}

RectShape::RectShape()
    : dX(0.4), dY(0.4), dWidth(0.2), dHeight(0.2), bRotatable(false), bEditable(true), bDetail(false),
      bSelected(false), bShowSize(false), fAngle(0), fFillOpacity(0.3f), nTag(0), nLabelFontSize(12)
{
    const DefaultShapeParam d = CurrentDefaults();
    clrLine = d.clrLine;
    clrSecond = d.clrSecond;
    clrFill = d.clrFill;
    clrThird = d.clrThird;
    clrSelected = d.clrSelected;
    nLineWidth = d.nLineWidth;
    bFill = d.bFill;
    nMinWidth = d.nMinWidth;
    nMinHeight = d.nMinHeight;
    nArrowStyle = d.nArrowStyle;
}

CircleShape::CircleShape()
    : dCenterX(0.5), dCenterY(0.5), fRadius(0.2f), bFullCircle(true), bMajorArc(false), fFillOpacity(0.3f),
      nTag(0)
{
    const DefaultShapeParam d = CurrentDefaults();
    clrLine = d.clrLine;
    clrFill = d.clrFill;
    clrThird = d.clrThird;
    nLineWidth = d.nLineWidth;
    bFill = d.bFill;
}

AnnulusShape::AnnulusShape()
    : dCenterX(0.5), dCenterY(0.5), fInnerRadius(0.2f), fOuterRadius(0.4f), fStartAngle(0), fEndAngle(360),
      fFillOpacity(0.3f), nTag(0), bFlag70(false), bSelected(false), bShowDirection(false)
{
    const DefaultShapeParam d = CurrentDefaults();
    clrLine = d.clrLine;
    clrFill = d.clrFill;
    clrThird = d.clrThird;
    clrSelected = d.clrSelected;
    nLineWidth = d.nLineWidth;
    bFill = d.bFill;
}

LineShape::LineShape()
    : dStartX(-1), dStartY(-1), dEndX(-1), dEndY(-1), bInfinite(false), bFlag35(false), bDotted(false),
      bFilledArrow(true), nArrowFlags(0)
{
    const DefaultShapeParam d = CurrentDefaults();
    clrLine = d.clrLine;
    nLineWidth = d.nLineWidth;
}

bool LineShape::isValid() const
{
    for (double c : {dStartX, dStartY, dEndX, dEndY})
        if (!(c >= 0.0 && c <= 1.0))
            return false;
    return true;
}

PointShape::PointShape() : dX(0.5), dY(0.5), bScaleWithZoom(false), fSize(5.0f), nCrossHalfLength(0)
{
    const DefaultShapeParam d = CurrentDefaults();
    clrPoint = d.clrFill;
    nLineWidth = d.nLineWidth;
}

PolygonShape::PolygonShape()
    : nPolygonParam(12), bSelected(false), bShowIndex(false), fFillOpacity(0.3f), nTag(0)
{
    const DefaultShapeParam d = CurrentDefaults();
    clrLine = d.clrLine;
    clrSecond = d.clrSecond;
    clrFill = d.clrFill;
    clrThird = d.clrThird;
    clrSelected = d.clrSelected;
    nLineWidth = d.nLineWidth;
    bFill = d.bFill;
    bClosed = d.bClosePolygon;
    bVertexEditable = d.bVertexEditable;
}

StringShape::StringShape()
    : bPixelCoord(false), bFlag01(true), rcPixmap(0, 0, 0, 0), clrText(Qt::white), ptText(0, 0),
      font(QStringLiteral("Microsoft yahei")), fAngle(0)
{
}

RectArrayShape::RectArrayShape()
    : dX(0.4), dY(0.4), dWidth(0.2), dHeight(0.2), clrSecond(0, 255, 0), nArrayParam(2), nColumns(1),
      nRows(1), nGapX(0), nGapY(0), nTag(-1)
{
    const DefaultShapeParam d = CurrentDefaults();
    clrLine = d.clrLine;
    nLineWidth = d.nLineWidth;
}

CircleArrayShape::CircleArrayShape()
    : dCenterX(0.5), dCenterY(0.5), fRadius(0.2f), fStartAngle(0), fEndAngle(270), nTag(0), nItemWidth(0),
      nItemHeight(0), nItemCount(0)
{
    const DefaultShapeParam d = CurrentDefaults();
    clrLine = d.clrLine;
    nLineWidth = d.nLineWidth;
}
