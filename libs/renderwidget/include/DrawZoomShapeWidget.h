#pragma once
// The image view on which the operator draws region shapes with the mouse.
// A drawing mode (DrawZoomShape) says what press, move and release make;
// the shape being drawn is kept as a temporary record and painted until the
// mouse finishes it into the stores of the current draw ID.
#include <QMap>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QVector>

#include "BXRShapeDefine.h"
#include "DisplayZoomShapeWidget.h"

class DrawMaskEraserImageWidget;
class QLabel;

class BXR_RENDERWIDGET_EXPORT DrawZoomShapeWidget : public DisplayZoomShapeWidget {
    Q_OBJECT
public:
    explicit DrawZoomShapeWidget(QWidget* parent = nullptr);
    ~DrawZoomShapeWidget() override;

    // Sets the mode and starts its temporary shape afresh from the defaults.
    void SetMouseDrawShape(DrawZoomShape mode);
    DrawZoomShape GetMouseDrawShape() const;
    // The tag written into nTag of the shapes the mouse finishes.
    void SetCurrentDrawID(int tag);
    // Drawing stops while the draw ID holds this many shapes; 0 at first.
    void SetMaxDragDrawNum(int count);

    DrawMaskEraserImageWidget* GetDrawEraserWidget() const;

signals:
    void SigDrawROIDone(QRectF rect, float fAngle = 0);
    void SigRectPosChanged();
    void SigShapeChanged(int nShapeType, int nIndex);
    void SigAnnulusPosChanged();
    void SigMouseInImagePosChanged(QPoint pos);
    void SigMousePressInDetailPos(int nRectIndex, QPoint pos);
    void SigDrawDeleteROIDone(QMap<int, QVector<int>> mapShapeInfo);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool HasArea() const { return width() >= 1 && height() >= 1; }
    // Widget pixels to normalised coordinates, optionally limited to 0..1.
    QPointF Normalised(QPoint p, bool clamped) const;
    // Points, lines, circles, rectangles, polygons and annuluses of the draw ID.
    int DrawnShapeCount();
    bool BelowDrawLimit() { return DrawnShapeCount() < m_maxDragDrawNum; }
    // False when the press ends there (a polygon closed on its first vertex).
    bool PressToDraw(QPointF p);
    void MoveWhileDrawing(QPointF press, QPointF current);
    // Stores the finished shape; false when the mode stored nothing.
    bool ReleaseToStore();
    float LimitedRadius(QPointF press, QPointF current, bool keepInside);
    void StoreRectangle();
    void FinishSelection(QPoint releasePos);
    void PaintTemporaryShape();
    void EmitImagePosition(QPoint pos);

    DrawZoomShape m_drawMode = DRAW_SHAPE_NONE;
    int m_tag = 0;
    int m_maxDragDrawNum = 0;
    bool m_buttonDown = false;
    QPoint m_pressPos;
    bool m_lineStartFixed = false;
    bool m_polygonClosed = false;
    QPointF m_rubberBand;
    LineShape m_tmpLine;
    CircleShape m_tmpCircle;
    RectShape m_tmpRect;
    PolygonShape m_tmpPolygon;
    AnnulusShape m_tmpAnnulus;
    RectArrayShape m_tmpRectArray;
    CircleArrayShape m_tmpCircleArray;

    DrawMaskEraserImageWidget* m_eraser;  // child, raised over the view
    QLabel* m_resultLabel;                // child, hidden
    QPointF m_resultLabelCentre{0, 0};
};
