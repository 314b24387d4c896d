#pragma once
#include <QListWidget>

#include "ZEVCustomObject.h"

class ZEVCustomListWidget : public QListWidget, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit ZEVCustomListWidget(QWidget* parent = nullptr, int style = 0);

protected:
    bool event(QEvent* event) override;
};
