#include "LoginWindowLook.h"

#include <QHBoxLayout>
#include <QLinearGradient>

#include "ZEVCustom.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"

namespace loginlook {

ZEVCustomPushButton* MakeCloseButton(QWidget* parent)
{
    auto* close = new ZEVCustomPushButton(parent, 0);
    close->setFixedSize(32, 32);
    close->cSetBorderWidth(0);
    close->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_popup_close_normal.png"),
                               ZEVCustom::Normal);
    for (int status : {ZEVCustom::Hover, ZEVCustom::Pressed})
        close->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_popup_close_click.png"), status);
    return close;
}

ZEVCustomWidget* MakeDarkBody(QWidget* parent)
{
    auto* body = new ZEVCustomWidget(parent);
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setColorAt(0, QColor(QStringLiteral("#2C2D33")));
    gradient.setColorAt(1, QColor(QStringLiteral("#1E2028")));
    body->cSetBackgroundColor(ZEVCustom::gradient2String(gradient));
    return body;
}

QHBoxLayout* CloseButtonRow(ZEVCustomPushButton* close)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 12, 12, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(close);
    return row;
}

} // namespace loginlook
