#pragma once
// The region shapes of the profile plot: per-kind stores keyed by draw ID,
// in the plot's data units, painted over the plot through its axes, drawn
// and edited with the mouse. The plot hands it its paint, mouse and Delete
// key events with positions already in data units. Mouse drawing, editing,
// Delete and the selection work on the stores of the current edit type, and
// drawing stays off until SetMaxDragDrawNum sets a positive limit.
#include <QCursor>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVector>

#include "BXRShapeDefine.h"

class QPaintDevice;
class PlotMapping;

class BXR_RENDERWIDGET_EXPORT DrawImageShapeModel : public QObject {
    Q_OBJECT
public:
    // Rectangle parts; top means the larger y on the plot's upward axis.
    enum RectPart {
        RECT_PART_NONE = 0,
        RECT_PART_TOP_LEFT = 1,
        RECT_PART_TOP_RIGHT = 2,
        RECT_PART_BOTTOM_RIGHT = 3,
        RECT_PART_BOTTOM_LEFT = 4,
        RECT_PART_INSIDE = 5,
        RECT_PART_LEFT = 8,
        RECT_PART_BOTTOM = 9,
        RECT_PART_RIGHT = 10,
        RECT_PART_TOP = 11,
    };
    enum CirclePart { CIRCLE_PART_NONE = 0, CIRCLE_PART_INSIDE = 1, CIRCLE_PART_RADIUS = 2 };
    enum PolygonPart { POLYGON_PART_NONE = 0, POLYGON_PART_INSIDE = 1, POLYGON_PART_VERTEX = 2 };

    DrawImageShapeModel();
    ~DrawImageShapeModel() override;

    // The profile plot the shapes are painted on and mapped through; any
    // other device maps nothing, so nothing is painted or hit.
    void SetPlotWidget(QPaintDevice* pDevice);

    void SetCurrentEditType(int nEditType);
    int GetCurrentEditType() const;
    void SetDrawPolygonMaxPointNum(int count);
    void SetMaxDragDrawNum(int count);
    // Sets the mode and starts its shape in progress afresh from the defaults.
    void SetMouseDrawShape(DrawZoomShape mode);
    int GetMouseDrawShape() const;
    // Kind 0 switches rectangles, circles and polygons; 4, 5/6 and 7 one each.
    void SetAdjustShapeAvailable(bool bEnable, DrawZoomShape kind);

    void AddString(const StringShape& shape, int nDrawID = 0);
    void SetStrings(const QVector<StringShape>& shapes, int nDrawID = 0);
    void ClearStrings(int nDrawID = 0);
    void AddPoint(const PointShape& shape, int nDrawID = 0);
    void AddPoints(const QVector<PointShape>& shapes, int nDrawID = 0);
    void SetPoints(const QVector<PointShape>& shapes, int nDrawID = 0);
    void GetPoints(QVector<PointShape>& out, int nDrawID = 0);
    void ClearPoints(int nDrawID = 0);
    void SetPointClout(const QVector<PointShape>& shapes, int nDrawID = 0);
    void ClearPointClouds(int nDrawID = 0);
    void AddLine(const LineShape& shape, int nDrawID = 0);
    void AddLines(const QVector<LineShape>& shapes, int nDrawID = 0);
    void SetLines(const QVector<LineShape>& shapes, int nDrawID = 0);
    void GetLines(QVector<LineShape>& out, int nDrawID = 0);
    void ClearLines(int nDrawID = 0);
    void AddCircle(const CircleShape& shape, int nDrawID = 0);
    void AddCircles(const QVector<CircleShape>& shapes, int nDrawID = 0);
    void SetCircles(const QVector<CircleShape>& shapes, int nDrawID = 0);
    void GetCircles(QVector<CircleShape>& out, int nDrawID = 0);
    void ClearCircles(int nDrawID = 0);
    // Rings of rectangles are stored with the end angle at or above the start.
    void AddArrayCircle(const CircleArrayShape& shape, int nDrawID = 0);
    void AddArrayCircles(const QVector<CircleArrayShape>& shapes, int nDrawID = 0);
    void SetArrayCircles(const QVector<CircleArrayShape>& shapes, int nDrawID = 0);
    void GetArrayCircles(QVector<CircleArrayShape>& out, int nDrawID = 0);
    void ClearArrayCircles(int nDrawID = 0);
    void AddRect(const RectShape& shape, int nDrawID = 0);
    void AddRects(const QVector<RectShape>& shapes, int nDrawID = 0);
    void SetRects(const QVector<RectShape>& shapes, int nDrawID = 0);
    void GetRects(QVector<RectShape>& out, int nDrawID = 0);
    void ClearRects(int nDrawID = 0);
    void AddArrayRect(const RectArrayShape& shape, int nDrawID = 0);
    void AddArrayRects(const QVector<RectArrayShape>& shapes, int nDrawID = 0);
    void SetArrayRects(const QVector<RectArrayShape>& shapes, int nDrawID = 0);
    void GetArrayRects(QVector<RectArrayShape>& out, int nDrawID = 0);
    void ClearArrayRects(int nDrawID = 0);
    void AddPolygon(const PolygonShape& shape, int nDrawID = 0);
    void AddPolygons(const QVector<PolygonShape>& shapes, int nDrawID = 0);
    void SetPolygons(const QVector<PolygonShape>& shapes, int nDrawID = 0);
    void GetPolygons(QVector<PolygonShape>& out, int nDrawID = 0);
    void ClearPolygons(int nDrawID = 0);
    void AddAnnulus(const AnnulusShape& shape, int nDrawID = 0);
    void AddAnnuluses(const QVector<AnnulusShape>& shapes, int nDrawID = 0);
    void SetAnnuluses(const QVector<AnnulusShape>& shapes, int nDrawID = 0);
    void GetAnnuluses(QVector<AnnulusShape>& out, int nDrawID = 0);
    // Empties every kind of the draw ID except the point clouds.
    void ClearShapes(int nDrawID = 0);

    // From the plot's paint event (scales 1 and 1): shape in progress,
    // stores, then handles.
    void PaintShapes(float fScaleX, float fScaleY);
    // Left-button events, positions in data units.
    void HandleMousePress(const QPointF& ptData);
    void HandleMouseMove(const QPointF& ptData, float fScaleX, float fScaleY);
    void HandleMouseRelease(const QPointF& ptData, float fScaleX, float fScaleY);
    void HandleMouseDoubleClick(const QPointF& ptData);
    // Right press while a polygon is drawn: drops its last vertex.
    bool RemoveLastPolygonVertex();
    // Delete key: removes the shape of every kind grabbed at the last press.
    void DeletePickedShapes();
    // The last press grabbed nothing, so the plot may drag its axes.
    bool IsEditIdle() const;
    bool IsMousePressed() const { return bMousePressed; }
    // Even-odd test in single precision; horizontal edges never toggle.
    static bool PointInPolygon(QPointF point, const QVector<QPointF>& vertices);

    // Data point to a whole plot pixel; false without the plot's axes.
    virtual bool DataToPixel(const QPointF& data, QPointF& pixel);
    virtual QCursor GetCursor();

signals:
    void SigShapeChanged(int nShapeType, int nIndex);
    void SigDrawDeleteROIDone(QMap<int, QVector<int>> mapShapeInfo);

protected:
    virtual void UpdateRectHover(const QPointF& pt, float fScaleX, float fScaleY);
    virtual void PaintRectHandles(float fScaleX, float fScaleY);
    virtual void DragRect(const QPointF& pt, float fScaleX, float fScaleY);
    virtual void UpdateCircleHover(const QPointF& pt, float fScaleX, float fScaleY);
    virtual void PaintCircleHandle(float fScaleX, float fScaleY);
    virtual void DragCircle(const QPointF& pt, float fScaleX, float fScaleY);
    virtual void UpdatePolygonHover(const QPointF& pt, float fScaleX, float fScaleY);
    virtual void PaintPolygonHandles(float fScaleX, float fScaleY);
    virtual void DragPolygon(const QPointF& pt, float fScaleX, float fScaleY);

    QMutex mutexShapes;
    QPaintDevice* pPlotDevice = nullptr;
    int nDrawPolygonMaxPointNum = 10;
    int nCurrentEditType = 0;
    QMap<int, QVector<StringShape>> mapStrings;
    QMap<int, QVector<PointShape>> mapPoints;
    QMap<int, QVector<PointShape>> mapPointClouds;
    QMap<int, QVector<LineShape>> mapLines;
    QMap<int, QVector<CircleShape>> mapCircles;
    QMap<int, QVector<CircleArrayShape>> mapArrayCircles;
    QMap<int, QVector<RectShape>> mapRects;
    QMap<int, QVector<RectArrayShape>> mapArrayRects;
    QMap<int, QVector<PolygonShape>> mapPolygons;
    QMap<int, QVector<AnnulusShape>> mapAnnuluses;
    bool bMousePressed = false;
    QPointF ptPress;
    const int nNewShapeEditType = -1;
    int nMaxDragDrawNum = 0;
    DrawZoomShape nMouseDrawShape = DRAW_SHAPE_NONE;

    bool bAdjustRect = false;
    int nHoverRect = -1;
    int nPressRect = -1;
    int nHoverRectPart = RECT_PART_NONE;
    int nPressRectPart = RECT_PART_NONE;
    QRectF rcPressRect;
    RectShape rectDrawing;

    bool bAdjustCircle = false;
    int nHoverCircle = -1;
    int nPressCircle = -1;
    int nHoverCirclePart = CIRCLE_PART_NONE;
    int nPressCirclePart = CIRCLE_PART_NONE;
    QPointF ptPressCircleCenter;
    CircleShape circleDrawing;

    bool bAdjustPolygon = false;
    int nHoverPolygon = -1;
    int nPressPolygon = -1;
    int nHoverPolygonPart = POLYGON_PART_NONE;
    int nPressPolygonPart = POLYGON_PART_NONE;
    QVector<QPointF> vecPressPolygon;
    int nHoverVertex = -1;
    int nPressVertex = -1;
    QPointF ptMouse;
    bool bPolygonClosed = false;
    PolygonShape polygonDrawing;

private:
    PlotMapping Mapping() const;
    // Points, lines, circles, rectangles, polygons and annuluses of the edit type.
    bool IsDrawLimitReached();
    void PressToDraw(const QPointF& p);
    void MoveWhileDrawing(const QPointF& p);
    void PaintShapeInProgress();
    void SelectShapesInRect(const QRectF& selection);
    void ReportEdit();
    int HitTestRect(const PlotMapping& mapping, const QPointF& p, const RectShape& rect) const;
    int HitTestCircle(const PlotMapping& mapping, const QPointF& p, const CircleShape& circle) const;
    // Sets nHoverVertex to the vertex hit, -1 for none.
    int HitTestPolygon(const PlotMapping& mapping, const QPointF& p, const PolygonShape& polygon);
};
