#pragma once
// The profile display: one line profile (value against position) on a
// plot, a value tip with a marker at the point nearest to the mouse, zoom
// steps and fitting, and the shape model's regions drawn and edited over it
// in data units. It repaints only when something changed: after new data,
// after each event it hands to the model, and when its owner asks.
#include <QMap>
#include <QMutex>
#include <QPoint>
#include <QVector>

#include <qcustomplot.h>

#include "BXRRenderWidgetExport.h"

class DrawImageShapeModel;
class QLabel;

// Colour roles of SetColor.
enum _PROFILE_COLOR_ROLE_ {
    PROFILE_COLOR_BACKGROUND = 0,
    PROFILE_COLOR_AXIS = 1,
    PROFILE_COLOR_TICK_LABEL = 2,
    PROFILE_COLOR_GRID = 3,
    PROFILE_COLOR_ZERO_LINE = 4,
    PROFILE_COLOR_GRAPH = 5,
};

class BXR_RENDERWIDGET_EXPORT DisplayProfileWidget : public QCustomPlot {
    Q_OBJECT
public:
    // Interaction flags: bit 0 drag, bit 1 wheel zoom.
    static constexpr int kInteractionDrag = 1;
    static constexpr int kInteractionZoom = 2;

    explicit DisplayProfileWidget(QWidget* parent = nullptr);
    ~DisplayProfileWidget() override;

    // The axes fit the first non-empty data only; later data keeps the view.
    void SetProfileData(const QVector<double>& x, const QVector<double>& y);
    void UpdateValueTip(QPoint pos);
    void HideValueTip();
    void ZoomFitSize();
    void ZoomIn();
    void ZoomOut();
    void SetColor(const QColor& color, int role);
    void SetTipStyleSheet(const QString& styleSheet);
    void SetTipVisible(bool visible);
    void SetShapeModel(DrawImageShapeModel* model);
    void SetInteractionFlags(int flags);
    int GetInteractionFlags() const;
    // Data units of a position on the plot; (0, 0) without axes.
    QPointF DataPoint(QPointF pos) const;
    // Requests one repaint, e.g. after the shapes changed.
    void UpdateShapes();

    static const char* const kDefaultTipStyleSheet;

signals:
    void SigDrawROIDone(QRectF rect, float fAngle);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint CursorInPlot() const;
    void ApplyRange(QCPAxis* axis, double factor);

    bool m_firstData = true;
    QMutex m_dataMutex;
    QVector<double> m_x;
    QVector<double> m_y;
    QMap<double, double> m_profile;
    bool m_tipEnabled = true;
    QLabel* m_tip;  // child
    bool m_plotDragArmed = true;
    DrawImageShapeModel* m_model = nullptr;  // not owned
    int m_interactionFlags = kInteractionDrag | kInteractionZoom;
};
