#pragma once
// The operation management window, in its least form until the records
// subsystem lands.
#include "ZEVCustomMainWindow.h"

class TqLoRunningMgrWindow : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    TqLoRunningMgrWindow(int, QWidget* parent = nullptr);
};
