#include "ZEVCustomSwitchButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

ZEVCustomSwitchButton::ZEVCustomSwitchButton(QWidget* parent, int mode)
    : ZEVCustomWidget(parent), m_mode(mode)
{
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(24);
}

void ZEVCustomSwitchButton::cSetButtonNames(const QStringList& names)
{
    m_names = names;
    m_checked = names.isEmpty() ? -1 : 0;
    updateGeometry();
    update();
}

void ZEVCustomSwitchButton::cRenameButtons(const QStringList& names)
{
    // Another number of names is another set of segments: a segment without
    // a name would offer a choice that is no longer there.
    m_names = names;
    if (m_checked >= m_names.size())
        m_checked = m_names.isEmpty() ? -1 : 0;
    updateGeometry();
    update();
}

void ZEVCustomSwitchButton::cSetCheckIndex(int index)
{
    if (index < -1 || index >= m_names.size())
        return;
    m_checked = index;
    update();
}

QSize ZEVCustomSwitchButton::sizeHint() const
{
    const QFontMetrics fm(font());
    int widest = 0;
    for (const QString& n : m_names)
        widest = qMax(widest, fm.horizontalAdvance(n));
    return QSize(qMax(1, m_names.size()) * (widest + 24) + 4, 28);
}

QRect ZEVCustomSwitchButton::segment(int index) const
{
    const int n = qMax(1, m_names.size());
    const QRect inner = rect().adjusted(2, 2, -2, -2);
    const int left = inner.left() + index * inner.width() / n;
    const int right = inner.left() + (index + 1) * inner.width() / n;
    return QRect(left, inner.top(), right - left, inner.height());
}

void ZEVCustomSwitchButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = m_mode == 0 ? 4 : height() / 2.0;
    QPainterPath outer;
    outer.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(outer, QColor(0x1B, 0x1D, 0x22));
    p.setPen(QColor(0x3A, 0x3F, 0x47));
    p.drawPath(outer);
    for (int i = 0; i < m_names.size(); ++i) {
        const QRect r = segment(i);
        const bool on = i == m_checked;
        if (on) {
            QPainterPath seg;
            seg.addRoundedRect(QRectF(r), radius - 1, radius - 1);
            p.fillPath(seg, isEnabled() ? QColor(0xED, 0x7A, 0x13) : QColor(0x56, 0x5A, 0x66));
        }
        p.setPen(!isEnabled() ? QColor(0x66, 0x6A, 0x73) : on ? QColor(Qt::white) : QColor(0xC8, 0xCB, 0xD0));
        p.drawText(r, Qt::AlignCenter, fontMetrics().elidedText(m_names.at(i), Qt::ElideRight, r.width() - 4));
    }
}

void ZEVCustomSwitchButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    for (int i = 0; i < m_names.size(); ++i) {
        if (segment(i).contains(event->pos()) && i != m_checked) {
            m_checked = i;
            update();
            emit checkedChanged(i);
            return;
        }
    }
}
