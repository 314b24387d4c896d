#pragma once
// Looks the run view's widgets share: the house font and the diagonal
// gradients they are painted with.
#include <QFont>
#include <QLinearGradient>

#include "ZEVCustom.h"

namespace runview {

inline QFont HouseFont(int pixelSize, int weight)
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

// A gradient from (0, 0) to (1, 1), as the widget library takes it.
inline QString DiagonalGradient(const QString& from, const QString& to)
{
    QLinearGradient gradient(0, 0, 1, 1);
    gradient.setColorAt(0, QColor(from));
    gradient.setColorAt(1, QColor(to));
    return ZEVCustom::gradient2String(gradient);
}

} // namespace runview
