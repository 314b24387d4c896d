#include "ElidedText.h"

#include "ZEVCustomLabel.h"

void ShowElided(ZEVCustomLabel* label, const QString& text)
{
    label->cDisplayElidedText(text);
    if (label->toolTip() != text)
        label->setToolTip(text);
}

ZEVCustomLabel* NewElidedLine(QWidget* parent, int pixelSize, const QString& colour)
{
    auto* label = new ZEVCustomLabel(parent);
    label->cSetFontColor(colour);
    label->cSetFontSize(pixelSize);
    label->setFixedHeight(pixelSize + 6);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->hide();
    return label;
}
