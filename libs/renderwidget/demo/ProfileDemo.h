#pragma once
// The demo's profile view: a synthetic laser-line profile on the plot, in
// the dark style, with a region rectangle that the mouse can edit.
#include <QVector>

class QWidget;

// A laser line over a part with a raised pad and a groove, in micrometres.
void LaserLineProfile(QVector<double>* x, QVector<double>* z);

QWidget* MakeProfileDemo(QWidget* parent);
// Rests the mouse on the rectangle's corner, so the shot shows its handles,
// the value tip and the marker.
void HoverProfileForTheShot(QWidget* demo);
