#pragma once
// One line of text that may be longer than its label: the text elided to
// the label's width (again after each resize), whole in its tooltip.
class QString;
class QWidget;
class ZEVCustomLabel;

// A tooltip that is already the text is not set again (each set is an event).
void ShowElided(ZEVCustomLabel* label, const QString& text);
// A hidden label for such a line of plain text in `colour`, one line high,
// as wide as its layout makes it whatever the text.
ZEVCustomLabel* NewElidedLine(QWidget* parent, int pixelSize, const QString& colour);
