#include "ZEVCustomPushButton.h"

#include <QStyleOptionButton>

ZEVCustomPushButton::ZEVCustomPushButton(QWidget* parent, int style)
    : ZEVCustomPushButton(QString(), parent, style)
{
}

ZEVCustomPushButton::ZEVCustomPushButton(const QString& text, QWidget* parent, int style)
    : QPushButton(text, parent),
      ZEVCustomObject(this, QString(), cSelectorName(style))
{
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

void ZEVCustomPushButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    cDrawWidget(TypeButton, rect(), &opt);
}
