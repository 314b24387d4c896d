#pragma once
// The preview's histogram windows over the image view, in their least form
// until the histogram windows land: nothing is shown, so there is nothing
// to hide.
#include <QObject>
#include <QWidget>

class TqLoHisrogramGrphic : public QObject
{
    Q_OBJECT
public:
    explicit TqLoHisrogramGrphic(QWidget* view) : QObject(view) {}

    void HideAll() {}
};
