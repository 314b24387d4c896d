#include "COKRateLabel.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPen>
#include <QStyle>

#include <cmath>

namespace {

// Text sizes and places of one division; rectangles are inclusive pixel
// ranges, -1 standing for the widget's right or bottom edge.
struct RingLook {
    int numberSize;
    int numberTop, numberBottom;
    int captionSize;
    int captionLeft, captionRight, captionTop, captionBottom;
    Qt::Alignment captionAlign;
};

bool RingLookOf(int division, RingLook* look)
{
    switch (division) {
    case 1: *look = {40, 107, 141, 16, 0, -1, 160, 180, Qt::AlignCenter}; return true;
    case 2: *look = {25, 61, 83, 12, 0, -1, 101, 117, Qt::AlignCenter}; return true;
    case 4: *look = {18, 51, 68, 12, 0, -1, 73, 88, Qt::AlignCenter}; return true;
    case 6: *look = {18, 0, 17, 12, 0, 99, 0, -1, Qt::AlignLeft | Qt::AlignVCenter}; return true;
    default: return false;
    }
}

QString RingPicture(int division)
{
    switch (division) {
    case 1: return QStringLiteral(":/Client/MultiCamera/picture_chenggonglv_one.png");
    case 2: return QStringLiteral(":/Client/MultiCamera/picture_chenggonglv_two.png");
    case 4: return QStringLiteral(":/Client/MultiCamera/picture_chenggonglv_four.png");
    default: return QString();
    }
}

} // namespace

COKRateLabel::COKRateLabel(int nDivision, QWidget* parent)
    : ZEVCustomWidget(parent), m_division(nDivision), m_rateText(QStringLiteral("0"))
{
    const QString picture = RingPicture(nDivision);
    if (!picture.isEmpty()) {
        m_picture.load(picture);
        setFixedSize(m_picture.size());
    } else if (nDivision == 6) {
        setFixedSize(156, 24);
    }
}

double COKRateLabel::Rate(quint64 total, quint64 ng)
{
    return ng >= total ? 0.0 : double(total - ng) / double(total);
}

QString COKRateLabel::FormatRate(quint64 total, quint64 ng)
{
    if (ng >= total)
        return QStringLiteral("0");
    if (ng == 0)
        return QStringLiteral("100");
    const auto hundredths = qint64(std::floor(double(total - ng) / double(total) * 10000.0));
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

void COKRateLabel::SetValue(quint64 total, quint64 ng)
{
    m_rateText = FormatRate(total, ng);
    m_rate = Rate(total, ng);
    update();
}

void COKRateLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor green(QStringLiteral("#0ABF3D"));
    if (!m_picture.isNull()) {
        painter.drawImage(rect(), m_picture);
        // The rate as the green part of the ring's track, clockwise from the
        // top (the picture's ring: radius 45 %, line 6 % of its side).
        const double side = qMin(width(), height());
        const double radius = side * 0.45;
        const QRectF ring(width() / 2.0 - radius, height() / 2.0 - radius, 2 * radius, 2 * radius);
        const int span = int(std::lround(m_rate * 360 * 16));
        if (span > 0) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(green, side * 0.06, Qt::SolidLine, Qt::RoundCap));
            painter.drawArc(ring, 90 * 16, -span);
            painter.setRenderHint(QPainter::Antialiasing, false);
        }
    }
    RingLook look;
    if (!RingLookOf(m_division, &look))
        return;
    const int right = width() - 1;
    const int bottom = height() - 1;

    QFont number(ZEVCustom::globalFontFamily());
    number.setWeight(75);
    number.setPixelSize(look.numberSize);
    QFont percent = number;
    percent.setPixelSize(18);
    QFont caption(ZEVCustom::globalFontFamily());
    caption.setWeight(50);
    caption.setPixelSize(look.captionSize);

    const int w = QFontMetrics(number).horizontalAdvance(m_rateText);
    QRect numberRect;
    if (m_division == 6) {
        numberRect = QRect(QPoint(width() - w - 40, look.numberTop), QPoint(width() - 21, look.numberBottom));
    } else {
        // The number and the percent sign together sit about the middle.
        const int a = (width() - 1 - w - 19) / 2 + 3;
        numberRect = QRect(QPoint(a, look.numberTop), QPoint(a + w - 1, look.numberBottom));
    }
    const QRect captionRect(QPoint(look.captionLeft, look.captionTop),
                            QPoint(look.captionRight < 0 ? right : look.captionRight,
                                   look.captionBottom < 0 ? bottom : look.captionBottom));
    const int n = numberRect.right();
    const int b = numberRect.bottom();
    const QRect percentRect(QPoint(n, b - 15), QPoint(n + 19, b - 1));

    painter.setPen(green);
    if (numberRect.isValid()) {
        painter.setFont(number);
        style()->drawItemText(&painter, numberRect, Qt::AlignRight | Qt::AlignVCenter, palette(), true, m_rateText);
    }
    if (percentRect.isValid()) {
        painter.setFont(percent);
        style()->drawItemText(&painter, percentRect, Qt::AlignRight | Qt::AlignVCenter, palette(), true,
                              QStringLiteral("%"));
    }
    if (captionRect.isValid()) {
        painter.setPen(QColor(255, 255, 255, 166));
        painter.setFont(caption);
        style()->drawItemText(&painter, captionRect, look.captionAlign, palette(), true,
                              QCoreApplication::translate("TqLoMultiOneRender", "OK Rate"));
    }
}
