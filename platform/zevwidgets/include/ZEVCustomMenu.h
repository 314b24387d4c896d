#pragma once
// Menu themed through its style selector (e.g. "LO_Menu_DarkBlack").
#include <QMenu>

#include "ZEVCustomObject.h"

class ZEVCustomMenu : public QMenu, public ZEVCustomObject
{
    Q_OBJECT
    Q_PROPERTY(QString zevSelector READ cStyleSelector)
    Q_PROPERTY(QString LanguageString READ cLanguageString)
public:
    explicit ZEVCustomMenu(QWidget* parent = nullptr, int style = 0);
    ZEVCustomMenu(const QString& title, QWidget* parent = nullptr, int style = 0);

protected:
    bool event(QEvent* event) override;
};
