#pragma once
// Check box; sigStateChanged reports changes the user made (clicks and keys),
// not those made by setChecked or setCheckState.
#include <QCheckBox>

#include "ZEVCustomObject.h"

class ZEVCustomCheckBox : public QCheckBox, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit ZEVCustomCheckBox(QWidget* parent = nullptr, int style = 0);
    ZEVCustomCheckBox(const QString& text, QWidget* parent = nullptr, int style = 0);

signals:
    void sigStateChanged(int state);

protected:
    bool event(QEvent* event) override;
};
