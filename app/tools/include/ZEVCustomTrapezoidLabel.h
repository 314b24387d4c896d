#pragma once
// The OK/NG counter of an existence card: two slanted halves, the OK count
// in green on the left and the NG count in red on the right.
#include "ZEVCustomWidget.h"

class ZEVCustomTrapezoidLabel : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit ZEVCustomTrapezoidLabel(QWidget* parent = nullptr);

    void SetCounts(int nOkNum, int nNgNum);
    int OkCount() const { return m_okNum; }
    int NgCount() const { return m_ngNum; }

    // Larger numbers are drawn smaller; above 99999999 the text stops there.
    static int NumberPixelSize(int number);
    static QString NumberText(int number);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_okNum = 0;
    int m_ngNum = 0;
};
