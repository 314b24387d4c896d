#include "ZEVCustomWidget.h"

#include <QStyleOption>

ZEVCustomWidget::ZEVCustomWidget(QWidget* parent, int style)
    : ZEVCustomWidget(parent, cSelectorName(style))
{
}

ZEVCustomWidget::ZEVCustomWidget(QWidget* parent, const QString& selector)
    : QWidget(parent), ZEVCustomObject(this, QString(), selector)
{
    // Panels only take the hover look when a style asks for it.
    setAttribute(Qt::WA_Hover, false);
}

void ZEVCustomWidget::paintEvent(QPaintEvent*)
{
    QStyleOption opt;
    opt.initFrom(this);
    cDrawWidget(TypePanel, rect(), &opt);
}
