#include "TqLoJudgeLimits.h"

#include <QDoubleValidator>

#include <algorithm>
#include <cmath>

#include "OxaLog.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomSpinBox.h"

namespace JudgeLimits {

namespace {
double RangeOf(bool decimal) { return decimal ? kDecimalMax : double(kIntegerMax); }
} // namespace

double Value(const QString& text, bool decimal)
{
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    if (!number || std::isnan(value))
        return 0.0;
    return std::clamp(value, -RangeOf(decimal), RangeOf(decimal));
}

QString Held(const QString& text, bool decimal)
{
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    if (text.isEmpty() || (number && std::isfinite(value) && std::abs(value) <= RangeOf(decimal)))
        return text;
    const double held = Value(text, decimal);
    const QString kept = decimal ? DecimalText(held) : QString::number(int(held));
    LOTQR_LOG(oxalog::Warn, "Limit \"%s\" is no number the box holds: %s kept", text.left(64).toUtf8().constData(),
              kept.toUtf8().constData());
    return kept;
}

ZEVCustomLineEdit* CreateDecimalEdit(QWidget* parent, int style, QSize size, const QString& text,
                                     const QString& tipPattern)
{
    auto* edit = new ZEVCustomLineEdit(parent, style);
    edit->setFixedSize(size);
    edit->setToolTip(tipPattern.arg(QString::number(-kDecimalMax, 'g', 6), QString::number(kDecimalMax, 'g', 6)));
    auto* validator = new QDoubleValidator(edit);
    validator->setDecimals(2);
    edit->setValidator(validator);
    edit->setText(text);
    return edit;
}

ZEVCustomDoubleSpinBox* CreateIntegerSpinBox(QWidget* parent, int style, QSize size, double value,
                                             const QString& tipPattern)
{
    auto* box = new ZEVCustomDoubleSpinBox(parent, style);
    box->setFixedSize(size);
    box->setRange(-kIntegerMax, kIntegerMax);
    box->setValue(value);
    const QString low = QString::number(double(-kIntegerMax), 'g', 6);
    const QString high = QString::number(double(kIntegerMax), 'g', 6);
    box->setToolTip(tipPattern.arg(low, high).arg(1));
    return box;
}

bool Commit(const QObject* sender, const Controls& boxes, QString* low, QString* high)
{
    const bool isLow = sender && (sender == boxes.lowEdit || sender == boxes.lowSpinBox);
    const bool isHigh = sender && (sender == boxes.highEdit || sender == boxes.highSpinBox);
    if (!isLow && !isHigh)
        return false;
    QString& limit = isLow ? *low : *high;
    const QString before = limit;
    bool crossed = false;
    const double other = Value(isLow ? *high : *low, boxes.lowEdit != nullptr);
    if (boxes.lowEdit) {
        ZEVCustomLineEdit* edit = isLow ? boxes.lowEdit : boxes.highEdit;
        double value = edit->text().toDouble();
        value = isLow ? std::max(value, -kDecimalMax) : std::min(value, kDecimalMax);
        crossed = isLow ? value > other : other > value;
        limit = DecimalText(crossed ? Value(limit, true) : value);
        edit->setText(limit);
    } else {
        // Whole limits compare whole: "1000.00" is 1000.
        ZEVCustomDoubleSpinBox* box = isLow ? boxes.lowSpinBox : boxes.highSpinBox;
        const double clamped = std::clamp(box->value(), double(-kIntegerMax), double(kIntegerMax));
        const int value = int(std::trunc(clamped));
        const int bound = int(other);
        crossed = isLow ? value > bound : value < bound;
        const int kept = crossed ? int(Value(limit, false)) : value;
        limit = QString::number(kept);
        box->setValue(kept);
    }
    return !crossed && limit != before;
}

} // namespace JudgeLimits
