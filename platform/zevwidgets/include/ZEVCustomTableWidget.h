#pragma once
#include <QTableWidget>

#include "ZEVCustomObject.h"

class ZEVCustomTableWidget : public QTableWidget, public ZEVCustomObject
{
    Q_OBJECT
public:
    explicit ZEVCustomTableWidget(QWidget* parent = nullptr, int style = 0);
    ZEVCustomTableWidget(int rows, int columns, QWidget* parent = nullptr, int style = 0);
};
