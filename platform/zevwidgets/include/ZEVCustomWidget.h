#pragma once
// Panel base: a QWidget painting its styled background and border.
#include <QWidget>

#include "ZEVCustomObject.h"

class ZEVCustomWidget : public QWidget, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit ZEVCustomWidget(QWidget* parent = nullptr, int style = 0);
    ZEVCustomWidget(QWidget* parent, const QString& selector);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
