#include "ZEVCustomTrapezoidLabel.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygon>

#include "ToolListSupport.h"

namespace {

QLinearGradient Fade(const char* bottom, const char* top)
{
    QLinearGradient gradient(0, 1, 0, 0);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, QColor(QLatin1String(bottom)));
    gradient.setColorAt(1, QColor(QLatin1String(top)));
    return gradient;
}

} // namespace

ZEVCustomTrapezoidLabel::ZEVCustomTrapezoidLabel(QWidget* parent) : ZEVCustomWidget(parent)
{
    setFixedSize(183, 75);
}

void ZEVCustomTrapezoidLabel::SetCounts(int nOkNum, int nNgNum)
{
    m_okNum = nOkNum;
    m_ngNum = nNgNum;
    update();
}

int ZEVCustomTrapezoidLabel::NumberPixelSize(int number)
{
    if (number < 100000)
        return 24;
    if (number < 1000000)
        return 20;
    if (number < 10000000)
        return 17;
    return 15;
}

QString ZEVCustomTrapezoidLabel::NumberText(int number)
{
    return QString::number(number > 99999999 ? 99999999 : number);
}

void ZEVCustomTrapezoidLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        cLanguageChange();
    ZEVCustomWidget::changeEvent(event);
}

void ZEVCustomTrapezoidLabel::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Fade("#190D9D1B", "#FF004D05"));
        painter.drawPolygon(QPolygon({QPoint(0, 0), QPoint(97, 0), QPoint(83, 75), QPoint(0, 75)}));
        painter.setBrush(Fade("#1E874952", "#FA004D05"));
        painter.drawPolygon(QPolygon({QPoint(100, 0), QPoint(183, 0), QPoint(183, 75), QPoint(86, 75)}));

        const auto side = [&](const char* pen, const QString& caption, int number, int left, Qt::Alignment align) {
            painter.setPen(QColor(QLatin1String(pen)));
            painter.setFont(ToolCardFont(11, 50));
            painter.drawText(QRect(QPoint(left, 11), QPoint(left + 77, 25)), int(align | Qt::AlignVCenter), caption);
            painter.setFont(ToolCardFont(NumberPixelSize(number), 75));
            painter.drawText(QRect(QPoint(left, 30), QPoint(left + 77, 56)), int(align | Qt::AlignVCenter),
                             NumberText(number));
        };
        side("#05E305", tr("OK Num"), m_okNum, 8, Qt::AlignLeft);
        side("#DD273D", tr("NG Num"), m_ngNum, 94, Qt::AlignRight);
    }
    ZEVCustomWidget::paintEvent(event);
}
