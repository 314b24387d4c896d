#include <gtest/gtest.h>

#include <cmath>

#include "BXRShapeDefine.h"

namespace {

// Every test leaves the process-wide defaults as it found them.
class ShapeRecordsTest : public ::testing::Test {
protected:
    void TearDown() override { SetDefaultShapeParam(DefaultShapeParam()); }
};

const QColor kBlue(53, 133, 253);
const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

TEST_F(ShapeRecordsTest, DefaultsOfEveryRecord)
{
    const DefaultShapeParam d;
    EXPECT_TRUE(d.bFill);
    EXPECT_EQ(d.nLineWidth, 2);
    EXPECT_TRUE(d.bClosePolygon);
    EXPECT_EQ(d.clrLine, kBlue);
    EXPECT_EQ(d.clrSecond, kGreen);
    EXPECT_EQ(d.clrFill, kBlue);
    EXPECT_EQ(d.clrThird, kRed);
    EXPECT_EQ(d.clrSelected, kRed);
    EXPECT_EQ(d.nMinWidth, 3);
    EXPECT_EQ(d.nMinHeight, 3);
    EXPECT_EQ(d.nArrowStyle, 0);
    EXPECT_TRUE(d.bVertexEditable);

    const RectShape r;
    EXPECT_EQ(QRectF(r.dX, r.dY, r.dWidth, r.dHeight), QRectF(0.4, 0.4, 0.2, 0.2));
    EXPECT_EQ(r.clrLine, kBlue);
    EXPECT_EQ(r.clrSecond, kGreen);
    EXPECT_EQ(r.clrFill, kBlue);
    EXPECT_EQ(r.clrThird, kRed);
    EXPECT_EQ(r.clrSelected, kRed);
    EXPECT_EQ(r.nLineWidth, 2);
    EXPECT_TRUE(r.bFill);
    EXPECT_FALSE(r.bRotatable);
    EXPECT_TRUE(r.bEditable);
    EXPECT_FALSE(r.bDetail || r.bSelected || r.bShowSize);
    EXPECT_EQ(r.fAngle, 0.0f);
    EXPECT_FLOAT_EQ(r.fFillOpacity, 0.3f);
    EXPECT_EQ(r.nTag, 0);
    EXPECT_TRUE(r.strLabel.isEmpty());
    EXPECT_EQ(r.nLabelFontSize, 12);
    EXPECT_EQ(r.nMinWidth, 3);
    EXPECT_EQ(r.nMinHeight, 3);
    EXPECT_EQ(r.nArrowStyle, 0);

    const CircleShape c;
    EXPECT_EQ(QPointF(c.dCenterX, c.dCenterY), QPointF(0.5, 0.5));
    EXPECT_EQ(c.clrLine, kBlue);
    EXPECT_EQ(c.clrFill, kBlue);
    EXPECT_EQ(c.clrThird, kRed);
    EXPECT_EQ(c.nLineWidth, 2);
    EXPECT_FLOAT_EQ(c.fRadius, 0.2f);
    EXPECT_TRUE(c.bFullCircle);
    EXPECT_FALSE(c.bMajorArc);
    EXPECT_EQ(c.ptArcStart, QPointF(0, 0));
    EXPECT_EQ(c.ptArcEnd, QPointF(0, 0));
    EXPECT_FLOAT_EQ(c.fFillOpacity, 0.3f);
    EXPECT_TRUE(c.bFill);
    EXPECT_EQ(c.nTag, 0);

    const AnnulusShape a;
    EXPECT_EQ(QPointF(a.dCenterX, a.dCenterY), QPointF(0.5, 0.5));
    EXPECT_EQ(a.clrLine, kBlue);
    EXPECT_EQ(a.clrFill, kBlue);
    EXPECT_EQ(a.clrThird, kRed);
    EXPECT_EQ(a.clrSelected, kRed);
    EXPECT_EQ(a.nLineWidth, 2);
    EXPECT_FLOAT_EQ(a.fInnerRadius, 0.2f);
    EXPECT_FLOAT_EQ(a.fOuterRadius, 0.4f);
    EXPECT_EQ(a.fStartAngle, 0.0f);
    EXPECT_EQ(a.fEndAngle, 360.0f);
    EXPECT_FLOAT_EQ(a.fFillOpacity, 0.3f);
    EXPECT_TRUE(a.bFill);
    EXPECT_EQ(a.nTag, 0);
    EXPECT_FALSE(a.bFlag70 || a.bSelected || a.bShowDirection);

    const LineShape l;
    EXPECT_EQ(QRectF(l.dStartX, l.dStartY, l.dEndX, l.dEndY), QRectF(-1, -1, -1, -1));
    EXPECT_EQ(l.clrLine, kBlue);
    EXPECT_EQ(l.nLineWidth, 2);
    EXPECT_FALSE(l.bInfinite || l.bFlag35 || l.bDotted);
    EXPECT_TRUE(l.bFilledArrow);
    EXPECT_EQ(l.nArrowFlags, 0);

    const PointShape p;
    EXPECT_EQ(QPointF(p.dX, p.dY), QPointF(0.5, 0.5));
    EXPECT_EQ(p.clrPoint, kBlue);
    EXPECT_FALSE(p.bScaleWithZoom);
    EXPECT_EQ(p.nLineWidth, 2);
    EXPECT_FLOAT_EQ(p.fSize, 5.0f);
    EXPECT_EQ(p.nCrossHalfLength, 0);

    const PolygonShape g;
    EXPECT_TRUE(g.points.isEmpty());
    EXPECT_EQ(g.clrLine, kBlue);
    EXPECT_EQ(g.clrSecond, kGreen);
    EXPECT_EQ(g.clrFill, kBlue);
    EXPECT_EQ(g.clrThird, kRed);
    EXPECT_EQ(g.clrSelected, kRed);
    EXPECT_EQ(g.nLineWidth, 2);
    EXPECT_EQ(g.nPolygonParam, 12);
    EXPECT_TRUE(g.bFill);
    EXPECT_FALSE(g.bSelected || g.bShowIndex);
    EXPECT_TRUE(g.bClosed);
    EXPECT_TRUE(g.bVertexEditable);
    EXPECT_FLOAT_EQ(g.fFillOpacity, 0.3f);
    EXPECT_EQ(g.nTag, 0);

    const StringShape s;
    EXPECT_FALSE(s.bPixelCoord);
    EXPECT_TRUE(s.bFlag01);
    EXPECT_TRUE(s.pixmap.isNull());
    EXPECT_EQ(s.rcPixmap, QRectF(0, 0, 0, 0));
    EXPECT_EQ(s.clrText, QColor(Qt::white));
    EXPECT_EQ(s.ptText, QPointF(0, 0));
    EXPECT_TRUE(s.strText.isEmpty());
    EXPECT_EQ(s.font.family(), QStringLiteral("Microsoft yahei"));
    EXPECT_EQ(s.fAngle, 0.0f);

    const RectArrayShape ra;
    EXPECT_EQ(QRectF(ra.dX, ra.dY, ra.dWidth, ra.dHeight), QRectF(0.4, 0.4, 0.2, 0.2));
    EXPECT_EQ(ra.clrLine, kBlue);
    EXPECT_EQ(ra.clrSecond, kGreen);
    EXPECT_EQ(ra.nLineWidth, 2);
    EXPECT_EQ(ra.nArrayParam, 2);
    EXPECT_EQ(ra.nColumns, 1);
    EXPECT_EQ(ra.nRows, 1);
    EXPECT_EQ(ra.nGapX, 0);
    EXPECT_EQ(ra.nGapY, 0);
    EXPECT_EQ(ra.nTag, -1);

    const CircleArrayShape ca;
    EXPECT_EQ(QPointF(ca.dCenterX, ca.dCenterY), QPointF(0.5, 0.5));
    EXPECT_EQ(ca.clrLine, kBlue);
    EXPECT_EQ(ca.nLineWidth, 2);
    EXPECT_FLOAT_EQ(ca.fRadius, 0.2f);
    EXPECT_EQ(ca.fStartAngle, 0.0f);
    EXPECT_EQ(ca.fEndAngle, 270.0f);
    EXPECT_EQ(ca.nTag, 0);
    EXPECT_EQ(ca.nItemWidth, 0);
    EXPECT_EQ(ca.nItemHeight, 0);
    EXPECT_EQ(ca.nItemCount, 0);
}

TEST_F(ShapeRecordsTest, NewDefaultsReachOnlyRecordsBuiltAfterwards)
{
    const RectShape before;
    DefaultShapeParam d;
    d.bFill = false;
    d.nLineWidth = 5;
    d.nMinWidth = 8;
    SetDefaultShapeParam(d);
    const RectShape after;

    EXPECT_TRUE(before.bFill);
    EXPECT_EQ(before.nLineWidth, 2);
    EXPECT_EQ(before.nMinWidth, 3);
    EXPECT_FALSE(after.bFill);
    EXPECT_EQ(after.nLineWidth, 5);
    EXPECT_EQ(after.nMinWidth, 8);
}

TEST_F(ShapeRecordsTest, EachRecordTakesItsOwnShareOfTheDefaults)
{
    DefaultShapeParam d;
    d.clrLine = QColor(1, 2, 3);
    d.clrFill = QColor(4, 5, 6);
    d.clrSecond = QColor(7, 8, 9);
    d.bClosePolygon = false;
    d.bVertexEditable = false;
    d.nLineWidth = 9;
    SetDefaultShapeParam(d);

    EXPECT_EQ(PointShape().clrPoint, QColor(4, 5, 6)); // the fill colour, not the line colour
    EXPECT_EQ(RectArrayShape().clrSecond, kGreen);
    EXPECT_EQ(RectArrayShape().nTag, -1);
    EXPECT_EQ(RectArrayShape().clrLine, QColor(1, 2, 3));
    EXPECT_FALSE(PolygonShape().bClosed);
    EXPECT_FALSE(PolygonShape().bVertexEditable);
    EXPECT_EQ(PolygonShape().clrSecond, QColor(7, 8, 9));

    const StringShape s;
    EXPECT_EQ(s.clrText, QColor(Qt::white));
    EXPECT_TRUE(s.bFlag01);
}

TEST_F(ShapeRecordsTest, LineIsValidOnlyWithinTheImage)
{
    struct Case {
        double sx, sy, ex, ey;
        bool valid;
    };
    const Case cases[] = {
        {0, 0, 0, 0, true},     {1, 1, 1, 1, true},         {0, 1, 1, 0, true},
        {1.0001, 0, 0, 0, false}, {0, 0, 0, 1.0001, false}, {-1, -1, -1, -1, false},
        {0.5, std::nan(""), 0.5, 0.5, false},
    };
    for (const Case& c : cases) {
        LineShape line;
        line.dStartX = c.sx;
        line.dStartY = c.sy;
        line.dEndX = c.ex;
        line.dEndY = c.ey;
        EXPECT_EQ(line.isValid(), c.valid) << c.sx << " " << c.sy << " " << c.ex << " " << c.ey;
    }
    EXPECT_FALSE(LineShape().isValid());
}

} // namespace
