#pragma once
#include <QTextEdit>

#include "ZEVCustomObject.h"

class ZEVCustomTextEdit : public QTextEdit, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit ZEVCustomTextEdit(QWidget* parent = nullptr, int style = 0);

protected:
    bool event(QEvent* event) override;
};
