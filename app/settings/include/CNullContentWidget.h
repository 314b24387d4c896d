#pragma once
// The placeholder page while a list has nothing to show: a picture with
// "Content is null" under it, centred.
#include "ZEVCustomWidget.h"

class CNullContentWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit CNullContentWidget(QWidget* parent = nullptr);

    static QString PicturePath();
    static QString Text();

protected:
    void paintEvent(QPaintEvent* event) override;
};
