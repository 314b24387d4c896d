#pragma once
// The mark in the free corner of a floating render widget: a move picture,
// a diagonal resize cursor at the very corner and a move cursor inside the
// triangle next to it. Its helpers tell the render widget, at a press,
// whether the user grabbed the corner (resize) or the triangle (move).
#include <QLabel>
#include <QPixmap>
#include <QPoint>
#include <QVector>

#include <memory>

#include "BXRRenderWidgetDefine.h"
#include "BXRRenderWidgetExport.h"

class QTimer;

// The hot point of a corner for the widget's size: the free corner's own
// point, e.g. (width, height) for a widget anchored top-left.
BXR_RENDERWIDGET_EXPORT QPoint CornerPoint(QWidget* widget, int corner);
// Within 5 pixels in both directions.
BXR_RENDERWIDGET_EXPORT bool IsNearPoint(const QPoint& a, const QPoint& b);
// Even-odd rule; a point level with an edge's larger y can cross it, one
// level with its smaller y cannot.
BXR_RENDERWIDGET_EXPORT bool PolygonContains(const QVector<QPoint>& polygon, const QPoint& p);
// The corner an alignment anchors: left+top 0, right+top 1, left+bottom 3, else 2.
BXR_RENDERWIDGET_EXPORT _RENDER_WIDGET_FOUR_CORNER_ CornerOfAlignment(Qt::Alignment alignment);

class BXR_RENDERWIDGET_EXPORT ShowDrawCursorLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int kSize = 24;

    explicit ShowDrawCursorLabel(QWidget* parent = nullptr);
    ~ShowDrawCursorLabel() override;

    // Cursor tracking on or off (a 100 ms timer while on).
    void SetActive(bool active);
    void SetCornerType(int corner);
    int CornerType() const { return m_corner; }
    const QVector<QPoint>& Triangle() const { return m_triangle; }
    // The cursor for a pointer at p (label coordinates).
    Qt::CursorShape CursorShapeAt(QPoint p) const;
    // The picture shown while active: ":/TQR3D/TQR3D/ToolBar/move-..._<corner>.png".
    QString PicturePath(bool pressedLook) const;

public slots:
    void OnUpdateCursorTimeOut();

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint HotPoint() const;
    QPoint PointerInLabel() const;

    int m_corner = CORNER_BOTTOM_RIGHT;
    QVector<QPoint> m_triangle;
    std::unique_ptr<QTimer> m_timer;
    bool m_active = false;
    QPixmap m_pixmap;
};
