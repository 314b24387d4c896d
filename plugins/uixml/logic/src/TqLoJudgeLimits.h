#pragma once
// The limits a judgement's condition may take: decimal ones (a "float"
// output) with two decimals within +-999999999, whole ones within +-100000;
// their boxes, and how a limit typed into a box is clamped, checked against
// the other one and kept. Shared by the condition judgement's rows and the
// combination judgement's ranges.
#include <QSize>
#include <QString>

class QObject;
class QWidget;
class ZEVCustomDoubleSpinBox;
class ZEVCustomLineEdit;

namespace JudgeLimits {

constexpr double kDecimalMax = 999999999.0;
constexpr int kIntegerMax = 100000;

// The text of a decimal limit: two decimals.
inline QString DecimalText(double value) { return QString::number(value, 'f', 2); }

// A limit text of the camera's as a box of its kind reads it: a number within
// the box's range as it is, one beyond it ("1e300", "inf", "3e9" in a whole
// box) clamped to the range; "nan" and a text that is no number read as 0.
double Value(const QString& text, bool decimal);
// The text a box keeps for the camera's limit: the camera's own when it reads
// as itself; otherwise the value the box holds, and a log line. Never cast
// beyond the range.
QString Held(const QString& text, bool decimal);

// A decimal limit's box (two decimals at most, "Min:-1e+09; Max:1e+09" from
// the translated pattern) and a whole limit's ("Min:-100000; Max:100000;
// Step Value:1").
ZEVCustomLineEdit* CreateDecimalEdit(QWidget* parent, int style, QSize size, const QString& text,
                                     const QString& tipPattern);
ZEVCustomDoubleSpinBox* CreateIntegerSpinBox(QWidget* parent, int style, QSize size, double value,
                                             const QString& tipPattern);

// A row's pair of limit boxes: the two edits or the two spin boxes.
struct Controls {
    ZEVCustomLineEdit* lowEdit = nullptr;
    ZEVCustomLineEdit* highEdit = nullptr;
    ZEVCustomDoubleSpinBox* lowSpinBox = nullptr;
    ZEVCustomDoubleSpinBox* highSpinBox = nullptr;
};

// The box `sender` committed: its limit clamped at the outer end, refused
// when it crosses the other one (the box shows the kept limit again), else
// kept; either way the limit is written in its form (two decimals, or a
// whole number). True when a taken limit changed the text.
bool Commit(const QObject* sender, const Controls& boxes, QString* low, QString* high);

} // namespace JudgeLimits
