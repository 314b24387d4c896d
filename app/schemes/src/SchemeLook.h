#pragma once
// The look the scheme pages share: their light panels on the dark style,
// the accent colour and the outlined buttons.
#include <QString>

#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"

namespace SchemeLook {

inline const QString kAccent = QStringLiteral("#F76900");
inline const QString kPanel = QStringLiteral("#FFFFFF");
inline const QString kLabelText = QStringLiteral("#333333");

// The body of a scheme page or dialog: a light panel for its dark texts.
inline ZEVCustomWidget* MakeBody(QWidget* parent)
{
    auto* body = new ZEVCustomWidget(parent);
    body->cSetBackgroundColor(kPanel);
    body->cSetBorderWidth(0);
    return body;
}

// White with a grey border, orange when pointed at or pressed.
inline void StyleOutlined(ZEVCustomPushButton* button)
{
    button->cSetBorderWidth(1);
    for (int status : {0, 1, 2})
        button->cSetBackgroundColor(kPanel, status);
    button->cSetBackgroundColor(QStringLiteral("#8CC4C7CC"), 3);
    button->cSetBorderColor(QStringLiteral("#D4D4D4"), ZEVCustom::EdgeAll, 0);
    button->cSetBorderColor(kAccent, ZEVCustom::EdgeAll, 1);
    button->cSetBorderColor(kAccent, ZEVCustom::EdgeAll, 2);
    button->cSetBorderColor(QStringLiteral("#C4C7CC"), ZEVCustom::EdgeAll, 3);
    button->cSetFontColor(QStringLiteral("#131313"), 0);
    button->cSetFontColor(kAccent, 1);
    button->cSetFontColor(kAccent, 2);
    button->cSetFontColor(QStringLiteral("#7F131313"), 3);
    button->cSetControlClickEvent(true);
}

} // namespace SchemeLook
