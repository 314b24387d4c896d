#pragma once
// A choice among entries keyed by 64-bit values. sigValueChanged reports the
// user's choice; the setters emit nothing.
#include <QMap>

#include "ZEVCustomWidget.h"

class ZEVCustomComboBox;

class ZEVCustomTabCombo : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit ZEVCustomTabCombo(QWidget* parent = nullptr, int style = 0);

    void cSetTabComboInfo(const QMap<qint64, QString>& entries);
    void cSetCurrentValue(qint64 value);
    // The current entry's value, or -1 when there is none.
    qint64 cCurrentValue() const;
    ZEVCustomComboBox* cComboBox() const { return m_combo; }

signals:
    void sigValueChanged(qint64 value);

private:
    ZEVCustomComboBox* m_combo;
};
