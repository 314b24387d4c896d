#include "ZEVCustomTabCombo.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

#include "ZEVCustomComboBox.h"

ZEVCustomTabCombo::ZEVCustomTabCombo(QWidget* parent, int style)
    : ZEVCustomWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_combo = new ZEVCustomComboBox(this, style);
    layout->addWidget(m_combo);
    connect(m_combo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        if (index >= 0)
            emit sigValueChanged(m_combo->itemData(index).toLongLong());
    });
}

void ZEVCustomTabCombo::cSetTabComboInfo(const QMap<qint64, QString>& entries)
{
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        m_combo->addItem(it.value(), it.key());
}

void ZEVCustomTabCombo::cSetCurrentValue(qint64 value)
{
    const QSignalBlocker block(m_combo);
    m_combo->setCurrentIndex(m_combo->findData(value));
}

qint64 ZEVCustomTabCombo::cCurrentValue() const
{
    return m_combo->currentIndex() < 0 ? -1 : m_combo->currentData().toLongLong();
}
