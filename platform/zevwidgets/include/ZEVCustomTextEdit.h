#pragma once
#include <QTextEdit>

#include "ZEVCustomObject.h"

class ZEVCustomTextEdit : public QTextEdit, public ZEVCustomObject
{
    Q_OBJECT
public:
    explicit ZEVCustomTextEdit(QWidget* parent = nullptr, int style = 0);
};
