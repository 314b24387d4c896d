#pragma once
// The software-log page of the operation management window, in its least
// form: an empty page until the client's logs are listed.
#include <QWidget>

class TqLoClientLogWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TqLoClientLogWidget(QWidget* parent = nullptr) : QWidget(parent) {}
};
