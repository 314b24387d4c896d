#include "CNullContentWidget.h"

#include <QCoreApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "ZEVCustom.h"

namespace {
constexpr int kTextHeight = 20;
constexpr int kTextPixelSize = 14;
} // namespace

CNullContentWidget::CNullContentWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, QColor(QStringLiteral("#B3B3B3")));
    setPalette(palette);
}

QString CNullContentWidget::PicturePath()
{
    return QStringLiteral(":/Client/TqSmartCamClient/bg_Null_Content.png");
}

QString CNullContentWidget::Text()
{
    return QCoreApplication::translate("CommunicationSettingDlg", "Content is null");
}

void CNullContentWidget::paintEvent(QPaintEvent* event)
{
    ZEVCustomWidget::paintEvent(event);
    const QPixmap picture(PicturePath());
    const int x = (width() - picture.width()) / 2;
    const int y = (height() - picture.height() - kTextHeight) / 2;
    QPainter painter(this);
    painter.drawPixmap(x, y, picture);
    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(kTextPixelSize);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(x, y + picture.height(), picture.width(), kTextHeight), Qt::AlignCenter, Text());
}
