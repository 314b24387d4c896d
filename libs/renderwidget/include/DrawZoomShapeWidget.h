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

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>

#include "BXRRenderWidgetDefine.h"
#include "BXRShapeDefine.h"
#include "DisplayZoomShapeWidget.h"
#include "ShapeHitTest.h"

struct DragFrame;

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

    // Whether the mouse may pick and change shapes of a kind; kind 0 sets all.
    void SetAdjustShapeAvailable(bool bEnable, DrawZoomShape kind);
    // Whether it may for that kind; for kind 0, for every kind.
    bool IsAdjustShapeAvailable(DrawZoomShape kind) const;
    void SetAdjustRectEnable(bool bEnable);
    void SetAdjustArrayRectEnable(bool bEnable);
    void SetAdjustAnnulusEnable(bool bEnable);
    // The last press was on a polygon, rectangle, circle, annulus or line.
    bool IsHoverShape();
    void SetMouseCursorTypeFilePath(_MOUSE_CURSOR_TYPE_ type, const QString& path);
    void SetForceEraserCursor(bool force);
    void SetEraserBorderWidth(int width);
    void SetEraserColor(const QColor& fill, const QColor& border);
    // Removes the grabbed polygon, rectangle, circle, annulus or line.
    void DeleteShapeAfterBtnRightClick();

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
    // The view grabs the keyboard while the pointer is over it, for the
    // Delete key, unless a modal dialog or a menu is up or its window is not
    // the active one. While it holds the grab it keeps only a Delete with a
    // pressed shape to delete (and that key's release); every other key goes
    // on to the focus widget. The grab never outlives the pointer: it goes
    // with the leave, with the view hidden, and at the first key that comes
    // while the pointer is elsewhere (a window system may report the enter
    // as a modal dialog closes and no leave after it); that key goes to the
    // focus widget too.
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // False when the grab was stale: it is released and the key handed on.
    bool KeepKeyboardFor(QKeyEvent* event);
    // Sends a key to the focus widget (the active window without one);
    // false when there is none but the view itself.
    bool HandOn(QKeyEvent* event);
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

    // Picking and editing: seven kinds, each with a hover and a pressed slot.
    enum EditKind { kRect, kRectArray, kCircle, kCircleArray, kPolygon, kAnnulus, kLine, kEditKinds };
    // -1 for kinds the mouse does not edit.
    static int EditKindOf(DrawZoomShape kind);
    struct ShapeSlot {
        int index = -1;
        int code = 0;
    };
    void ScanAndEdit(QMouseEvent* event);
    void ScanRects(QPointF cursor);
    template <class T, class Hit>
    void ScanKind(EditKind kind, QMap<int, QVector<T>>& store, int bodyCode, bool firstHitEnds, Hit hit);
    void EditRect(const DragFrame& frame);
    void EditRectArray(const DragFrame& frame);
    void EditRoundKinds(const DragFrame& frame, EditKind kind);
    void EditPolygonAndLine(const DragFrame& frame, EditKind kind);
    void UpdateCursor();
    void ApplyEraserCursor();
    QCursor PictureCursor(_MOUSE_CURSOR_TYPE_ type);
    void CopyHoverToPressed();
    bool AnyPressed() const;
    void PressToEdit(QMouseEvent* event);
    void RememberPressedGeometry();
    void RightPressToEdit(QMouseEvent* event);
    void ReleaseToSignal(QMouseEvent* event);
    // Removes the first pressed shape of polygon, rectangle, circle, annulus, line.
    void DeletePressedShape();
    void DeleteWithKey();
    // Whether a kind's pressed slot names a shape still stored.
    bool PressedShapeStored();
    // take(store, editKind, reportedKind) for each kind the Delete key
    // removes from, in its order; the caller holds mutexShapes.
    template <class Take>
    void ForEachKeyDeletable(Take take);
    void PaintHandles();
    void PaintRectHandles(const RectShape& rect);

    DrawZoomShape m_drawMode = DRAW_SHAPE_NONE;
    int m_tag = 0;
    int m_maxDragDrawNum = 0;
    // The key whose press the grab kept (0: none); its release is kept too.
    int m_keptKey = 0;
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

    bool m_adjust[kEditKinds] = {};
    ShapeSlot m_hover[kEditKinds];
    ShapeSlot m_pressed[kEditKinds];
    RectHit m_rectHoverHit;  // corner details of the hovered rectangle's hit
    RectHit m_rectPressHit;
    int m_polygonHoverVertex = -1;
    int m_polygonInsertEdge = -1;
    int m_polygonPressVertex = -1;
    RectShape m_rectAtPress;
    RectArrayShape m_arrayAtPress;
    QPointF m_circleCentreAtPress;
    CircleArrayShape m_circleArrayAtPress;
    QPointF m_annulusCentreAtPress;
    QVector<QPointF> m_polygonAtPress;
    LineShape m_lineAtPress;
    QMap<int, QString> m_cursorPaths;
    QHash<QString, QPixmap> m_cursorPictures;  // loaded once per path
    bool m_forceEraser = false;
    int m_eraserBorderWidth = 2;
    QColor m_eraserFill{173, 195, 230, 100};
    QColor m_eraserBorder{0, 0, 0, 255};

    DrawMaskEraserImageWidget* m_eraser;  // child, raised over the view
    QLabel* m_resultLabel;                // child, hidden
    QPointF m_resultLabelCentre{0, 0};
};
