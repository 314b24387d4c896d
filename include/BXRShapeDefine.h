#pragma once
// Overlay shape records of the render widget library. Positions are doubles
// normalised to the image (x by its width, y by its height); radii are
// normalised to the image width; angles are degrees. Every drawable record
// copies the process-wide style defaults when it is default-constructed.
// Member order is part of the interface: other deliverables compile against it.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include "BXRRenderWidgetExport.h"

// Draw modes of the drawing view, and the shape kinds its signals report.
enum DrawZoomShape {
    DRAW_SHAPE_NONE = 0,
    DRAW_SHAPE_POINT = 1,
    DRAW_SHAPE_LINE = 3,
    DRAW_SHAPE_CIRCLE = 4,
    DRAW_SHAPE_RECT = 5,
    DRAW_SHAPE_ROTATE_RECT = 6,
    DRAW_SHAPE_POLYGON = 7,
    DRAW_SHAPE_ANNULUS = 8,
    DRAW_SHAPE_RECT_ARRAY = 9,
    DRAW_SHAPE_CIRCLE_ARRAY = 10,
    DRAW_SHAPE_DELETE = 11,
    DRAW_SHAPE_SELECT_RECT = 12,
};

// The style defaults that records copy at construction.
struct BXR_RENDERWIDGET_EXPORT DefaultShapeParam {
    DefaultShapeParam();

    bool bFill;
    int nLineWidth;
    bool bClosePolygon;
    QColor clrLine;
    QColor clrSecond;
    QColor clrFill;
    QColor clrThird;
    QColor clrSelected;
    int nMinWidth;
    int nMinHeight;
    int nArrowStyle;
    bool bVertexEditable;
};

// Replaces the process-wide defaults; records built afterwards take them,
// records that exist keep theirs. Safe to call from any thread.
BXR_RENDERWIDGET_EXPORT void SetDefaultShapeParam(const DefaultShapeParam& param);

struct BXR_RENDERWIDGET_EXPORT RectShape {
    RectShape();

    double dX, dY;
    double dWidth, dHeight;
    QColor clrLine;
    QColor clrSecond;
    QColor clrFill;
    QColor clrThird;
    QColor clrSelected;
    int nLineWidth;
    bool bFill;
    bool bRotatable;  // drawn turned by fAngle about its centre
    bool bEditable;   // the mouse may grab it
    bool bDetail;     // carries a detail button
    bool bSelected;
    bool bShowSize;
    float fAngle;     // degrees, clockwise on screen
    float fFillOpacity;
    int nTag;
    QString strLabel;
    int nLabelFontSize;
    int nMinWidth, nMinHeight;  // image pixels, for mouse-made sizes
    int nArrowStyle;            // 0 none, 1 down, 2 right
};

struct BXR_RENDERWIDGET_EXPORT CircleShape {
    CircleShape();

    double dCenterX, dCenterY;
    QColor clrLine;
    QColor clrFill;
    QColor clrThird;
    int nLineWidth;
    float fRadius;
    bool bFullCircle;  // false: only the arc from ptArcStart to ptArcEnd
    bool bMajorArc;
    QPointF ptArcStart, ptArcEnd;
    float fFillOpacity;
    bool bFill;
    int nTag;
};

struct BXR_RENDERWIDGET_EXPORT AnnulusShape {
    AnnulusShape();

    double dCenterX, dCenterY;
    QColor clrLine;
    QColor clrFill;
    QColor clrThird;
    QColor clrSelected;
    int nLineWidth;
    float fInnerRadius;
    float fOuterRadius;
    float fStartAngle;  // degrees, counter-clockwise on screen
    float fEndAngle;
    float fFillOpacity;
    bool bFill;
    int nTag;
    bool bFlag70;
    bool bSelected;
    bool bShowDirection;
};

struct BXR_RENDERWIDGET_EXPORT LineShape {
    LineShape();

    // All four coordinates lie in 0..1; an unset line (-1) is invalid.
    bool isValid() const;

    double dStartX, dStartY, dEndX, dEndY;
    QColor clrLine;
    int nLineWidth;
    bool bInfinite;
    bool bFlag35;
    bool bDotted;
    bool bFilledArrow;
    int nArrowFlags;  // bit 0 head at the start, bit 1 at the end
};

struct BXR_RENDERWIDGET_EXPORT PointShape {
    PointShape();

    double dX, dY;
    QColor clrPoint;
    bool bScaleWithZoom;
    int nLineWidth;
    float fSize;           // dot radius in screen pixels
    int nCrossHalfLength;  // pixels; 0 draws the dot only
};

struct BXR_RENDERWIDGET_EXPORT PolygonShape {
    PolygonShape();

    QVector<QPointF> points;
    QColor clrLine;
    QColor clrSecond;
    QColor clrFill;
    QColor clrThird;
    QColor clrSelected;
    int nLineWidth;
    int nPolygonParam;
    bool bFill;
    bool bSelected;
    bool bClosed;
    bool bShowIndex;
    bool bVertexEditable;  // the right button may add and remove vertices
    float fFillOpacity;
    int nTag;
};

// A text, optionally over a picture; takes nothing from the defaults.
struct BXR_RENDERWIDGET_EXPORT StringShape {
    StringShape();

    bool bPixelCoord;  // ptText and rcPixmap in target pixels
    bool bFlag01;
    QPixmap pixmap;
    QRectF rcPixmap;
    QColor clrText;
    QPointF ptText;
    QString strText;
    QFont font;
    float fAngle;
};

struct BXR_RENDERWIDGET_EXPORT RectArrayShape {
    RectArrayShape();

    double dX, dY, dWidth, dHeight;
    QColor clrLine;
    QColor clrSecond;
    int nLineWidth;
    int nArrayParam;
    int nColumns;
    int nRows;
    int nGapX;  // image pixels
    int nGapY;
    int nTag;
};

struct BXR_RENDERWIDGET_EXPORT CircleArrayShape {
    CircleArrayShape();

    double dCenterX, dCenterY;
    QColor clrLine;
    int nLineWidth;
    float fRadius;
    float fStartAngle;
    float fEndAngle;
    int nTag;
    int nItemWidth, nItemHeight;  // image pixels
    int nItemCount;
};
