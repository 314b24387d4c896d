#pragma once
// The image view with overlay shapes: per-kind stores keyed by draw ID (a
// caller's layer), painted over the image in a fixed kind order. Store
// operations are safe from any thread; painting holds the same lock.
#include <QList>
#include <QMap>
#include <QMutex>
#include <QRect>
#include <QString>
#include <QVector>

#include "BXRShapeDefine.h"
#include "DisplayQImage.h"

class ShapePainter;
struct ShapePaintContext;

// Box of one drawn text line and the full text it was cut from.
struct TipArea {
    QRect area;
    QString text;
};

class BXR_RENDERWIDGET_EXPORT DisplayZoomShapeWidget : public DisplayQImage {
    Q_OBJECT
public:
    explicit DisplayZoomShapeWidget(QWidget* parent = nullptr);
    ~DisplayZoomShapeWidget() override;

    void AddString(const StringShape& shape, bool bUpdate = true, int nDrawID = 0);
    void SetStrings(const QVector<StringShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void ClearStrings(int nDrawID = 0);

    void AddPoint(const PointShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddPoints(const QVector<PointShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetPoints(const QVector<PointShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetPoints(QVector<PointShape>& out, int nDrawID = 0);
    void ClearPoints(int nDrawID = 0);

    void SetPointClout(const QVector<PointShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void ClearPointClouds(int nDrawID = 0);

    void AddLine(const LineShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddLines(const QVector<LineShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetLines(const QVector<LineShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetLines(QVector<LineShape>& out, int nDrawID = 0);
    void ClearLines(int nDrawID = 0);

    void AddCircle(const CircleShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddCircles(const QVector<CircleShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetCircles(const QVector<CircleShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetCircles(QVector<CircleShape>& out, int nDrawID = 0);
    void ClearCircles(int nDrawID = 0);

    // Rings of rectangles are stored with the end angle at or above the start.
    void AddArrayCircle(const CircleArrayShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddArrayCircles(const QVector<CircleArrayShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetArrayCircles(const QVector<CircleArrayShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetArrayCircles(QVector<CircleArrayShape>& out, int nDrawID = 0);
    void ClearArrayCircles(int nDrawID = 0);

    // With bCheckInside a rectangle leaving the paint target is not stored;
    // the many-rectangle forms then store none when one leaves.
    void AddRect(const RectShape& shape, bool bUpdate = true, int nDrawID = 0, bool bCheckInside = false);
    void AddRects(const QVector<RectShape>& shapes, bool bUpdate = true, int nDrawID = 0, bool bCheckInside = false);
    void SetRects(const QVector<RectShape>& shapes, bool bUpdate = true, int nDrawID = 0, bool bCheckInside = false);
    void GetRects(QVector<RectShape>& out, int nDrawID = 0);
    void ClearRects(int nDrawID = 0);

    void AddArrayRect(const RectArrayShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddArrayRects(const QVector<RectArrayShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetArrayRects(const QVector<RectArrayShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetArrayRects(QVector<RectArrayShape>& out, int nDrawID = 0);
    void ClearArrayRects(int nDrawID = 0);

    // Adding ignores polygons of fewer than 3 vertices; setting stores all.
    void AddPolygon(const PolygonShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddPolygons(const QVector<PolygonShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetPolygons(const QVector<PolygonShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetPolygons(QVector<PolygonShape>& out, int nDrawID = 0);
    void ClearPolygons(int nDrawID = 0);

    void AddAnnulus(const AnnulusShape& shape, bool bUpdate = true, int nDrawID = 0);
    void AddAnnuluses(const QVector<AnnulusShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void SetAnnuluses(const QVector<AnnulusShape>& shapes, bool bUpdate = true, int nDrawID = 0);
    void GetAnnuluses(QVector<AnnulusShape>& out, int nDrawID = 0);

    // Empties every kind of the draw ID except the point clouds.
    void ClearShapes(bool bUpdate = true, int nDrawID = 0);

    // The draw ID whose shapes the mouse draws, picks and deletes.
    void SetCurrentEditType(int nDrawID);
    int GetCurrentEditType() const;
    void SetDrawPolygonMaxPointNum(int count);

    // Paints every stored shape into the held image (paint-image mode) and
    // saves it, the format by the suffix. True only when the file was written.
    bool StartPaint2Image(const QString& path);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Painters of shape lists on the paint target; stored shapes are painted
    // by PaintAllShapes under mutexShapes, the drawing view's temporary ones
    // by the list painters directly.
    void PaintAllShapes();
    void PaintRects(const QVector<RectShape>& shapes, bool bDrawLabel);
    void PaintArrayRects(const QVector<RectArrayShape>& shapes);
    void PaintCircles(const QVector<CircleShape>& shapes);
    void PaintArrayCircles(const QVector<CircleArrayShape>& shapes);
    void PaintAnnuluses(const QVector<AnnulusShape>& shapes);
    void PaintLines(const QVector<LineShape>& shapes);
    void PaintPoints(const QVector<PointShape>& shapes);
    void PaintPolygons(const QVector<PolygonShape>& shapes);
    void PaintStrings(const QVector<StringShape>& shapes);

    QPaintDevice* PaintTarget();
    int PaintTargetWidth();
    int PaintTargetHeight();
    // Repaint request that is safe from any thread; never made under mutexShapes.
    void RequestRepaint();

    QMutex mutexShapes;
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
    QList<TipArea> listTipAreas;

private:
    ShapePaintContext PaintContext();
    bool RectsInside(const QVector<RectShape>& shapes);
    template <class T>
    void PaintWith(void (ShapePainter::*paint)(const QVector<T>&), const QVector<T>& shapes);

    QImage* m_offscreenTarget = nullptr;  // the held image while StartPaint2Image paints
};
