#include "ZEVCustomDynamicWidget.h"

#include <QIcon>
#include <cmath>
#include <QPainter>

ZEVCustomDynamicWidget::ZEVCustomDynamicWidget(QWidget* parent)
    : ZEVCustomWidget(parent)
{
    m_timer.setInterval(30);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = std::fmod(m_angle + m_direction * m_step + 360.0, 360.0);
        update();
    });
    setPixmapType(LoadingPixmap);
}

void ZEVCustomDynamicWidget::setPixmapType(int type)
{
    setPixmap(type == GearPixmap ? QStringLiteral(":/ZevWidgets/Icons/gear.svg")
                                 : QStringLiteral(":/ZevWidgets/Icons/loading.svg"));
}

void ZEVCustomDynamicWidget::setPixmap(const QString& path)
{
    m_path = path;
    update();
}

void ZEVCustomDynamicWidget::setAnimation(int intervalMs, int stepDegrees)
{
    m_timer.setInterval(qMax(1, intervalMs));
    m_step = stepDegrees;
}

void ZEVCustomDynamicWidget::start(int direction)
{
    m_direction = direction;
    m_timer.start();
}

void ZEVCustomDynamicWidget::startClockwise()
{
    start(1);
}

void ZEVCustomDynamicWidget::startAnticlockwise()
{
    start(-1);
}

void ZEVCustomDynamicWidget::stop()
{
    m_timer.stop();
}

void ZEVCustomDynamicWidget::paintEvent(QPaintEvent* event)
{
    ZEVCustomWidget::paintEvent(event);
    const int side = qMin(width(), height());
    if (side <= 0 || m_path.isEmpty())
        return;
    const QPixmap pm = QIcon(m_path).pixmap(side, side);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(m_angle);
    p.drawPixmap(QRectF(-side / 2.0, -side / 2.0, side, side), pm, QRectF(pm.rect()));
}
