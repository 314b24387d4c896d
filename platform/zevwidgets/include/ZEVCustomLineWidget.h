#pragma once
// A one-pixel separator line.
#include "ZEVCustomWidget.h"

class ZEVCustomLineWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    enum LineType { VerticalLine = 0, HorizontalLine = 1 };

    explicit ZEVCustomLineWidget(QWidget* parent = nullptr, int type = HorizontalLine);
    void cSetLineType(int type);
    int cLineType() const { return m_type; }

private:
    int m_type = HorizontalLine;
};
