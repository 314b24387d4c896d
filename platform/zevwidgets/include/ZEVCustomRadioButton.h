#pragma once
#include <QRadioButton>

#include "ZEVCustomObject.h"

class ZEVCustomRadioButton : public QRadioButton, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit ZEVCustomRadioButton(QWidget* parent = nullptr, int style = 0);
    ZEVCustomRadioButton(const QString& text, QWidget* parent = nullptr, int style = 0);

protected:
    bool event(QEvent* event) override;
};
