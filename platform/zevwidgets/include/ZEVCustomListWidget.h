#pragma once
#include <QListWidget>

#include "ZEVCustomObject.h"

class ZEVCustomListWidget : public QListWidget, public ZEVCustomObject
{
    Q_OBJECT
public:
    explicit ZEVCustomListWidget(QWidget* parent = nullptr, int style = 0);
};
