#include "ZEVCustomWidget.h"

#include <QStyleOption>

ZEVCustomWidget::ZEVCustomWidget(QWidget* parent, int style)
    : ZEVCustomWidget(parent, cSelectorName(style))
{
}

ZEVCustomWidget::ZEVCustomWidget(QWidget* parent, const QString& selector)
    : QWidget(parent), ZEVCustomObject(this, QString(), selector, StartHeld)
{
    // Panels only take the hover look when a style asks for it.
    setAttribute(Qt::WA_Hover, false);
    // Applied once the panel is one: from the base's constructor its style
    // would be looked up as a plain QWidget's.
    cReleaseApply();
}

bool ZEVCustomWidget::event(QEvent* event)
{
    cWidgetEvent(event);
    return QWidget::event(event);
}

void ZEVCustomWidget::paintEvent(QPaintEvent*)
{
    QStyleOption opt;
    opt.initFrom(this);
    cDrawWidget(TypePanel, rect(), &opt);
}
