#pragma once
// The run-state badge of a multi-camera cell's title bar: "Not Running",
// "OK" or "NG" on a slanted tab in the state's colour, at least 70 wide and
// as wide as its text needs on one line.
#include <QFont>
#include <QString>

#include "ZEVCustomWidget.h"

class CRunStateWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    enum State { NotRunning = -1, Ok = 0, Ng = 1 };

    explicit CRunStateWidget(QWidget* parent = nullptr);

    // Values other than 0 and 1 show the "Not Running" look.
    void SetState(int state);
    int State() const { return m_state; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString Text() const;
    QFont TextFont() const;
    void FitText();

    int m_state = NotRunning;
};
