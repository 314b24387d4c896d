#include "ShowDrawCursorLabel.h"

#include <QCursor>
#include <QPainter>
#include <QTimer>

namespace {

constexpr int kCursorIntervalMs = 100;
constexpr int kNear = 5;

const char* CornerSuffix(int corner)
{
    switch (corner) {
    case CORNER_TOP_LEFT:
        return "LT";
    case CORNER_TOP_RIGHT:
        return "RT";
    case CORNER_BOTTOM_RIGHT:
        return "RB";
    case CORNER_BOTTOM_LEFT:
        return "LB";
    default:
        return "";
    }
}

QPoint HotPointOf(int corner, int w, int h)
{
    switch (corner) {
    case CORNER_TOP_LEFT:
        return QPoint(w, h);
    case CORNER_TOP_RIGHT:
        return QPoint(0, h);
    case CORNER_BOTTOM_RIGHT:
        return QPoint(0, 0);
    case CORNER_BOTTOM_LEFT:
        return QPoint(w, 0);
    default:
        return QPoint(0, 0);
    }
}

} // namespace

QPoint CornerPoint(QWidget* widget, int corner)
{
    if (widget == nullptr)
        return QPoint(0, 0);
    return HotPointOf(corner, widget->width(), widget->height());
}

bool IsNearPoint(const QPoint& a, const QPoint& b)
{
    return std::abs(a.x() - b.x()) <= kNear && std::abs(a.y() - b.y()) <= kNear;
}

bool PolygonContains(const QVector<QPoint>& polygon, const QPoint& p)
{
    const int n = polygon.size();
    int crossings = 0;
    for (int i = 0; i < n; ++i) {
        const QPoint a = polygon[i], b = polygon[(i + 1) % n];
        const bool spans = (a.y() < p.y() && p.y() <= b.y()) || (b.y() < p.y() && p.y() <= a.y());
        if (!spans)
            continue;
        const float x = float(p.y() - a.y()) / float(b.y() - a.y()) * float(b.x() - a.x()) + float(a.x());
        if (float(p.x()) > x)
            ++crossings;
    }
    return crossings % 2 == 1;
}

_RENDER_WIDGET_FOUR_CORNER_ CornerOfAlignment(Qt::Alignment alignment)
{
    if ((alignment & Qt::AlignLeft) && (alignment & Qt::AlignTop))
        return CORNER_TOP_LEFT;
    if ((alignment & Qt::AlignRight) && (alignment & Qt::AlignTop))
        return CORNER_TOP_RIGHT;
    if ((alignment & Qt::AlignLeft) && (alignment & Qt::AlignBottom))
        return CORNER_BOTTOM_LEFT;
    return CORNER_BOTTOM_RIGHT;
}

ShowDrawCursorLabel::ShowDrawCursorLabel(QWidget* parent) : QLabel(parent), m_timer(new QTimer)
{
    setFixedSize(kSize, kSize);
    SetCornerType(CORNER_BOTTOM_RIGHT);
    connect(m_timer.get(), &QTimer::timeout, this, &ShowDrawCursorLabel::OnUpdateCursorTimeOut);
}

ShowDrawCursorLabel::~ShowDrawCursorLabel()
{
    m_timer->stop();
}

void ShowDrawCursorLabel::SetActive(bool active)
{
    m_active = active;
    if (active)
        m_timer->start(kCursorIntervalMs);
    else
        m_timer->stop();
}

void ShowDrawCursorLabel::SetCornerType(int corner)
{
    m_corner = corner;
    m_triangle.clear();
    const int w = kSize, h = kSize;
    switch (corner) {
    case CORNER_TOP_LEFT:
        m_triangle = {{w, h}, {0, h}, {w, 0}};
        break;
    case CORNER_TOP_RIGHT:
        m_triangle = {{w, h}, {0, h}, {0, 0}};
        break;
    case CORNER_BOTTOM_RIGHT:
        m_triangle = {{0, 0}, {0, h}, {w, 0}};
        break;
    case CORNER_BOTTOM_LEFT:
        m_triangle = {{w, h}, {0, 0}, {w, 0}};
        break;
    default:
        break;
    }
}

QPoint ShowDrawCursorLabel::HotPoint() const
{
    return HotPointOf(m_corner, kSize, kSize);
}

QPoint ShowDrawCursorLabel::PointerInLabel() const
{
    return mapFromGlobal(QCursor::pos());
}

Qt::CursorShape ShowDrawCursorLabel::CursorShapeAt(QPoint p) const
{
    if (IsNearPoint(p, HotPoint())) {
        if (m_corner == CORNER_TOP_LEFT || m_corner == CORNER_BOTTOM_RIGHT)
            return Qt::SizeFDiagCursor;
        if (m_corner == CORNER_TOP_RIGHT || m_corner == CORNER_BOTTOM_LEFT)
            return Qt::SizeBDiagCursor;
        return Qt::ArrowCursor;
    }
    return PolygonContains(m_triangle, p) ? Qt::SizeAllCursor : Qt::ArrowCursor;
}

QString ShowDrawCursorLabel::PicturePath(bool pressedLook) const
{
    return QStringLiteral(":/TQR3D/TQR3D/ToolBar/%1_%2.png")
        .arg(pressedLook ? QStringLiteral("move-click") : QStringLiteral("move-normal"),
             QString::fromLatin1(CornerSuffix(m_corner)));
}

void ShowDrawCursorLabel::OnUpdateCursorTimeOut()
{
    setCursor(CursorShapeAt(PointerInLabel()));
    update();
}

void ShowDrawCursorLabel::enterEvent(QEvent* event)
{
    if (m_active)
        m_timer->start(kCursorIntervalMs);
    QLabel::enterEvent(event);
    update();
}

void ShowDrawCursorLabel::leaveEvent(QEvent* event)
{
    m_timer->stop();
    QLabel::leaveEvent(event);
    update();
}

void ShowDrawCursorLabel::paintEvent(QPaintEvent* event)
{
    if (m_active) {
        m_pixmap.load(PicturePath(PolygonContains(m_triangle, PointerInLabel())));
        if (!m_pixmap.isNull()) {
            QPainter painter(this);
            painter.drawPixmap(QRect(0, 0, kSize, kSize), m_pixmap);
        }
    }
    QLabel::paintEvent(event);
}
