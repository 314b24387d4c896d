#pragma once
// The communication settings dialog, in its least form until the
// communication settings subsystem lands.
#include "ZEVCustomMainWindow.h"

class CommunicationSettingDlg : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    explicit CommunicationSettingDlg(QWidget* parent = nullptr);
};
