#include "TqLoJudgeLimits.h"

#include <QDoubleValidator>

#include <algorithm>
#include <cmath>

#include "ZEVCustomLineEdit.h"
#include "ZEVCustomSpinBox.h"

namespace JudgeLimits {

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
    const double other = (isLow ? *high : *low).toDouble();
    if (boxes.lowEdit) {
        ZEVCustomLineEdit* edit = isLow ? boxes.lowEdit : boxes.highEdit;
        double value = edit->text().toDouble();
        value = isLow ? std::max(value, -kDecimalMax) : std::min(value, kDecimalMax);
        crossed = isLow ? value > other : other > value;
        limit = DecimalText(crossed ? limit.toDouble() : value);
        edit->setText(limit);
    } else {
        // Whole limits compare whole: "1000.00" is 1000.
        ZEVCustomDoubleSpinBox* box = isLow ? boxes.lowSpinBox : boxes.highSpinBox;
        const double clamped = std::clamp(box->value(), double(-kIntegerMax), double(kIntegerMax));
        const int value = int(std::trunc(clamped));
        const int bound = int(other);
        crossed = isLow ? value > bound : value < bound;
        const int kept = crossed ? int(limit.toDouble()) : value;
        limit = QString::number(kept);
        box->setValue(kept);
    }
    return !crossed && limit != before;
}

} // namespace JudgeLimits
