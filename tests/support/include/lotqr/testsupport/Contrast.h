#pragma once
// Contrast of colours as the web's accessibility guidelines reckon it, and
// of a text in a picture of the screen, for tests of what an operator can
// read: 4.5 for text, 3 for icons and other graphics.
#include <QColor>
#include <QImage>
#include <QRect>

class QWidget;

namespace lotqr::test {

// (L1 + 0.05) / (L2 + 0.05) of the two colours' relative luminances, the
// lighter's above: 1 for one colour, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// The contrast of the ink in a picture of a text or icon on a plain ground:
// the commonest colour is the ground, the pixel that stands out most from it
// the ink. Smoothed edges only lower what a pixel shows, so the ink's own
// colour wins wherever a stroke is a pixel wide.
double InkContrast(const QImage& picture);

// The part of its window's picture that a widget covers, drawn with
// everything behind it (a transparent widget's ground is its parents').
QImage ShotInWindow(const QWidget* widget);

} // namespace lotqr::test
