#include "TqLoProgressBars.h"

#include <QLinearGradient>
#include <QPainter>
#include <limits>

namespace {
const QColor kTrack(QStringLiteral("#B2B2B2"));
const QColor kDone(QStringLiteral("#FC9C22"));
const QColor kDoneEnd(QStringLiteral("#F8630F"));
constexpr qreal kRadius = 4.0;

int ClampToInt(qint64 value)
{
    return static_cast<int>(qBound<qint64>(std::numeric_limits<int>::min(), value, std::numeric_limits<int>::max()));
}
} // namespace

TqLoProgressBarBase::TqLoProgressBarBase(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
}

void TqLoProgressBarBase::SetMaximum64(qint64 maximum)
{
    m_maximum = maximum;
    setMaximum(ClampToInt(maximum));
}

void TqLoProgressBarBase::SetValue64(qint64 value)
{
    m_value = value;
    setValue(ClampToInt(qMin(value, m_maximum)));
}

int TqLoProgressBarBase::DoneWidth() const
{
    if (m_maximum <= 0)
        return 0;
    const double share = qBound(0.0, static_cast<double>(m_value) / static_cast<double>(m_maximum), 1.0);
    return static_cast<int>(share * width());
}

void TqLoProgressBarBase::hideEvent(QHideEvent* event)
{
    QProgressBar::hideEvent(event);
    m_maximum = 0;
    m_value = 0;
    update();
}

void TqLoFileAccessProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), kTrack);
    if (Maximum64() > 0)
        painter.fillRect(QRect(0, 0, DoneWidth(), height()), kDone);
}

void TqLoAsyncOperateProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTrack);
    painter.drawRoundedRect(rect(), kRadius, kRadius);
    if (Maximum64() <= 0)
        return;
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setColorAt(0, kDone);
    gradient.setColorAt(1, kDoneEnd);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRect(0, 0, DoneWidth(), height()), kRadius, kRadius);
}
