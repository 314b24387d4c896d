#include "DisplayProfileWidget.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMutexLocker>

#include <cmath>

#include "DrawImageShapeModel.h"

namespace {

// Graph 0 holds the profile, 1 and 2 stay empty, 3 is the value marker.
constexpr int kProfileGraph = 0;
constexpr int kMarkerGraph = 3;
constexpr double kZoomStep = 1.1;
const QString kTipUnit = QStringLiteral("um");
const QColor kMarkerColour(247, 105, 0);

} // namespace

const char* const DisplayProfileWidget::kDefaultTipStyleSheet =
    "#DisplayPos{border:1px solid rgb(213,213,213);font-size:14px;font-family: Microsoft YaHei;"
    "color: rgb(255,255,255);background-color:transparent;}";

DisplayProfileWidget::DisplayProfileWidget(QWidget* parent) : QCustomPlot(parent), m_tip(new QLabel(this))
{
    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    for (int i = 0; i < 3; ++i) {
        QCPGraph* graph = addGraph(xAxis, yAxis);
        graph->setLineStyle(i == kProfileGraph ? QCPGraph::lsNone : QCPGraph::lsLine);
        graph->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssCircle, 2));
    }
    for (QCPAxis* axis : {xAxis, yAxis}) {
        QFont font = axis->tickLabelFont();
        font.setFamily(QStringLiteral("Microsoft YaHei"));
        axis->setTickLabelFont(font);
    }
    m_tip->setObjectName(QStringLiteral("DisplayPos"));
    m_tip->setStyleSheet(QString::fromLatin1(kDefaultTipStyleSheet));
    m_tip->hide();
    setMouseTracking(true);
}

DisplayProfileWidget::~DisplayProfileWidget() = default;

void DisplayProfileWidget::SetProfileData(const QVector<double>& x, const QVector<double>& y)
{
    {
        QMutexLocker lock(&m_dataMutex);
        m_profile.clear();
        m_x = x;
        m_y = y;
        graph(kProfileGraph)->setData(x, y, false);
        const int n = std::min(x.size(), y.size());
        for (int i = 0; i < n; ++i)
            m_profile[x[i]] = y[i];
        graph(1)->data()->clear();
        graph(2)->data()->clear();
    }
    if (x.isEmpty() || y.isEmpty()) {
        HideValueTip();
        replot(rpQueuedReplot);
        return;
    }
    if (m_firstData)
        rescaleAxes(true);
    replot(rpQueuedReplot);
    m_firstData = false;
    UpdateValueTip(CursorInPlot());
}

QPoint DisplayProfileWidget::CursorInPlot() const
{
    return mapFromGlobal(QCursor::pos());
}

void DisplayProfileWidget::UpdateValueTip(QPoint pos)
{
    if (!rect().contains(pos) || !m_tipEnabled || m_tip == nullptr || xAxis == nullptr || yAxis == nullptr) {
        HideValueTip();
        return;
    }
    double px = xAxis->pixelToCoord(pos.x());
    const QCPRange range = xAxis->range();
    QMap<double, double> profile;
    {
        QMutexLocker lock(&m_dataMutex);
        profile = m_profile;
    }
    if (profile.isEmpty()) {
        HideValueTip();
        return;
    }
    const auto firstIt = profile.lowerBound(range.lower);
    auto lastIt = profile.upperBound(range.upper);
    if (firstIt == profile.end() || lastIt == profile.begin() || firstIt.key() > range.upper) {
        HideValueTip();
        return;
    }
    --lastIt;
    const double first = firstIt.key(), last = lastIt.key();
    px = std::max(first, std::min(last, px));
    double x = px;
    if (!profile.contains(px)) {
        const auto above = profile.lowerBound(px);
        const auto below = std::prev(above);
        x = (px - below.key() < above.key() - px) ? below.key() : above.key();
    }
    const double v = profile.value(x);
    if (v < yAxis->range().lower || v > yAxis->range().upper) {
        HideValueTip();
        return;
    }
    m_tip->setText(QStringLiteral("x:%1(%3)\nvalue:%2(%3)").arg(x, 0, 'g', 6).arg(v, 0, 'g', 6).arg(kTipUnit));
    const QSize hint = m_tip->sizeHint();
    m_tip->resize(hint);
    int X = static_cast<int>(xAxis->coordToPixel(x));
    if (X + hint.width() >= width())
        X -= hint.width();
    int Y = static_cast<int>(yAxis->coordToPixel(v) + 6);
    if (Y + hint.height() >= height() - 25)
        Y -= hint.height();
    m_tip->move(X, Y);
    m_tip->show();

    if (graphCount() == kMarkerGraph)
        addGraph(xAxis, yAxis);
    if (graphCount() == kMarkerGraph + 1) {
        QCPGraph* marker = graph(kMarkerGraph);
        marker->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, kMarkerColour, 5));
        marker->setData(QVector<double>{x}, QVector<double>{v});
    }
    replot(rpQueuedReplot);
}

void DisplayProfileWidget::HideValueTip()
{
    if (graphCount() > kMarkerGraph) {
        removeGraph(kMarkerGraph);
        replot(rpQueuedReplot);
    }
    // Kept while the pointer is on the tip itself, so it does not flicker.
    if (m_tip != nullptr && !m_tip->geometry().contains(CursorInPlot()))
        m_tip->hide();
}

void DisplayProfileWidget::ZoomFitSize()
{
    rescaleAxes(true);
    replot(rpQueuedReplot);
    UpdateValueTip(CursorInPlot());
}

void DisplayProfileWidget::ApplyRange(QCPAxis* axis, double factor)
{
    const QCPRange r = axis->range();
    const double centre = (r.lower + r.upper) / 2;
    const double half = (r.upper - r.lower) * factor / 2;
    axis->setRange(centre - half, centre + half);
}

void DisplayProfileWidget::ZoomIn()
{
    if (xAxis == nullptr || yAxis == nullptr)
        return;
    ApplyRange(xAxis, 1 / kZoomStep);
    ApplyRange(yAxis, 1 / kZoomStep);
    replot(rpQueuedReplot);
    UpdateValueTip(CursorInPlot());
}

void DisplayProfileWidget::ZoomOut()
{
    if (xAxis == nullptr || yAxis == nullptr)
        return;
    ApplyRange(xAxis, kZoomStep);
    ApplyRange(yAxis, kZoomStep);
    replot(rpQueuedReplot);
    UpdateValueTip(CursorInPlot());
}

void DisplayProfileWidget::SetColor(const QColor& color, int role)
{
    switch (role) {
    case PROFILE_COLOR_BACKGROUND:
        setBackground(QBrush(color));
        break;
    case PROFILE_COLOR_AXIS:
        for (QCPAxis* axis : {xAxis, yAxis}) {
            axis->setTickPen(QPen(color));
            axis->setBasePen(QPen(color));
            axis->setSubTickPen(QPen(color));
        }
        break;
    case PROFILE_COLOR_TICK_LABEL:
        for (QCPAxis* axis : {xAxis, yAxis})
            axis->setTickLabelColor(color);
        break;
    case PROFILE_COLOR_GRID: {
        QPen pen(color);
        pen.setDashPattern({5, 3, 5, 3});
        for (QCPAxis* axis : {xAxis, yAxis})
            axis->grid()->setPen(pen);
        break;
    }
    case PROFILE_COLOR_ZERO_LINE:
        for (QCPAxis* axis : {xAxis, yAxis})
            axis->grid()->setZeroLinePen(QPen(color));
        break;
    case PROFILE_COLOR_GRAPH:
        graph(kProfileGraph)->setPen(QPen(color));
        graph(1)->setPen(QPen(QColor(255, 0, 0)));
        graph(2)->setPen(QPen(QColor(255, 0, 0)));
        break;
    default:
        return;
    }
    replot(rpQueuedReplot);
}

void DisplayProfileWidget::SetTipStyleSheet(const QString& styleSheet)
{
    m_tip->setStyleSheet(styleSheet);
}

void DisplayProfileWidget::SetTipVisible(bool visible)
{
    m_tipEnabled = visible;
}

void DisplayProfileWidget::SetShapeModel(DrawImageShapeModel* model)
{
    m_model = model;
}

void DisplayProfileWidget::SetInteractionFlags(int flags)
{
    QCP::Interactions interactions;
    if (flags & kInteractionDrag)
        interactions |= QCP::iRangeDrag;
    if (flags & kInteractionZoom)
        interactions |= QCP::iRangeZoom;
    setInteractions(interactions);
    m_interactionFlags = flags;
}

int DisplayProfileWidget::GetInteractionFlags() const
{
    return m_interactionFlags;
}

QPointF DisplayProfileWidget::DataPoint(QPointF pos) const
{
    if (xAxis == nullptr || yAxis == nullptr)
        return QPointF(0, 0);
    return QPointF(xAxis->pixelToCoord(pos.x()), yAxis->pixelToCoord(pos.y()));
}

void DisplayProfileWidget::UpdateShapes()
{
    update();
}

void DisplayProfileWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_model == nullptr)
        return;
    if (event->button() == Qt::RightButton) {
        if (m_model->RemoveLastPolygonVertex())
            update();
    } else if (event->button() == Qt::LeftButton) {
        m_model->HandleMousePress(DataPoint(event->localPos()));
        m_plotDragArmed = m_model->IsEditIdle();
        QCustomPlot::mousePressEvent(event);
        update();
    }
}

void DisplayProfileWidget::mouseMoveEvent(QMouseEvent* event)
{
    UpdateValueTip(event->pos());
    if (m_model == nullptr)
        return;
    setCursor(m_model->GetCursor());
    m_model->HandleMouseMove(DataPoint(event->localPos()), 1.0f, 1.0f);
    // The axes follow the mouse only when the press grabbed no shape.
    if (m_plotDragArmed)
        QCustomPlot::mouseMoveEvent(event);
    update();
}

void DisplayProfileWidget::mouseReleaseEvent(QMouseEvent* event)
{
    QCustomPlot::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_model != nullptr) {
        m_model->HandleMouseRelease(DataPoint(event->localPos()), 1.0f, 1.0f);
        update();
    }
}

void DisplayProfileWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_model == nullptr)
        return;
    m_model->HandleMouseDoubleClick(DataPoint(event->localPos()));
    update();
}

void DisplayProfileWidget::wheelEvent(QWheelEvent* event)
{
    if (m_model != nullptr && m_model->IsMousePressed())
        return;
    QCustomPlot::wheelEvent(event);
    UpdateValueTip(event->position().toPoint());
}

void DisplayProfileWidget::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    if (m_model != nullptr && event->key() == Qt::Key_Delete) {
        m_model->DeletePickedShapes();
        update();
    }
}

void DisplayProfileWidget::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    HideValueTip();
}

void DisplayProfileWidget::paintEvent(QPaintEvent* event)
{
    QCustomPlot::paintEvent(event);
    if (m_model != nullptr)
        m_model->PaintShapes(1.0f, 1.0f);
}
