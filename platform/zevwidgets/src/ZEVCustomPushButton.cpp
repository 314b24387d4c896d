#include "ZEVCustomPushButton.h"

#include <QCursor>
#include <QPointer>
#include <QStyleOptionButton>

ZEVCustomPushButton::ZEVCustomPushButton(QWidget* parent, int style)
    : ZEVCustomPushButton(QString(), parent, style)
{
}

ZEVCustomPushButton::ZEVCustomPushButton(const QString& text, QWidget* parent, int style)
    : QPushButton(text, parent),
      ZEVCustomObject(this, QString(), cSelectorName(style), StartHeld)
{
    // Applied once the button is one: from the base's constructor its style
    // would be looked up as a plain QPushButton's.
    cReleaseApply();
}

bool ZEVCustomPushButton::event(QEvent* event)
{
    cWidgetEvent(event);
    return QPushButton::event(event);
}

void ZEVCustomPushButton::cSetIcon(const QString& path, int status)
{
    if (status == 0)
        setIcon(path.isEmpty() ? QIcon() : QIcon(path));
    cSetAttributeValue(QStringLiteral("Icon"), path, status);
}

void ZEVCustomPushButton::cSetIconAlign(Qt::Alignment align)
{
    cSetAttributeValue(QStringLiteral("IconAlignment"), QString::number(int(align)), 0);
}

void ZEVCustomPushButton::cSetControlClickEvent(bool enable)
{
    m_clickEvent = enable;
    if (enable)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

QSize ZEVCustomPushButton::sizeHint() const
{
    const QSize base = QPushButton::sizeHint();
    const bool hasIcon = !icon().isNull() || !cAttributeValue(QStringLiteral("Icon")).isEmpty();
    const int iconWidth = hasIcon ? iconSize().width() : 0;
    const int spacing = hasIcon && !text().isEmpty() ? 6 : 0;
    // The drawing keeps 8 pixels free on each side.
    const int width = 16 + iconWidth + spacing + textWidth();
    return QSize(qMax(base.width(), width), base.height());
}

int ZEVCustomPushButton::textWidth() const
{
    const QString t = text();
    const QFont f = cFont(0);
    if (m_measuredWidth < 0 || t != m_measuredText || f != m_measuredFont) {
        m_measuredWidth = QFontMetrics(f).horizontalAdvance(t);
        m_measuredText = t;
        m_measuredFont = f;
    }
    return m_measuredWidth;
}

QSize ZEVCustomPushButton::minimumSizeHint() const
{
    // Each is asked once: Qt's minimum is this button's size hint again, and
    // the hint measures the text.
    const QSize qtMinimum = QPushButton::minimumSizeHint();
    return QSize(qMin(qtMinimum.width(), sizeHint().width()), qtMinimum.height());
}

void ZEVCustomPushButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    cDrawWidget(TypeButton, rect(), &opt);
}

void ZEVCustomPushButton::mouseReleaseEvent(QMouseEvent* event)
{
    QPointer<ZEVCustomPushButton> self(this);
    QPushButton::mouseReleaseEvent(event); // the click may run a modal dialog
    if (self)
        cSyncHoverState();
}

void ZEVCustomPushButton::cSyncHoverState()
{
    if (rect().contains(mapFromGlobal(QCursor::pos())))
        return;
    // Qt may have cleared the state already without painting the button again.
    setAttribute(Qt::WA_UnderMouse, false);
    update();
}
