#pragma once
// The camera-log page of the operation management window, in its least form:
// an empty page until the camera's logs are listed.
#include <QWidget>

class TqLoDeviceLogWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TqLoDeviceLogWidget(QWidget* parent = nullptr) : QWidget(parent) {}
};
