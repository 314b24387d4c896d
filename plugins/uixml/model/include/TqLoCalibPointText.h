#pragma once
// The camera's calibration-point text: one point per line, its values
// separated by commas or runs of spaces. Reading keeps the first line's
// layout as a pattern ("*" for each number) so that a written text looks
// like the one read.
#include <QList>
#include <QString>
#include <QStringList>

namespace TqLoParseUIXml {

// Five placeholders separated by 4, 4, 6 and 6 spaces, then 5 spaces and a
// carriage return.
QString DefaultCalibPointLine();

// The rows of a text, values kept as text. Stops at the first empty line;
// lines with neither a comma nor a space are skipped. *lineTemplate becomes
// the first line's pattern, or the default when that line holds no number.
QList<QStringList> ParseCalibPointRows(const QString& text, QString* lineTemplate);

// One line per row from the pattern: each value takes the next "*", values
// beyond the placeholders are dropped, placeholders left over read
// "0.000000"; every line ends in "\n".
QString BuildCalibPointText(const QList<QStringList>& rows, const QString& lineTemplate);

// Calibration and model files are named by letters, digits and underscores only: the
// file name up to its first "." is checked, an empty one passes.
bool IsPlainFileName(const QString& path);

} // namespace TqLoParseUIXml
