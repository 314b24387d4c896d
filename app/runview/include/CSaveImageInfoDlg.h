#pragma once
// The "Saving Status" dialog of image recording, in its least form.
#include "ZEVCustomMainWindow.h"

class CSaveImageInfoDlg : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    // cameraId -1: all cameras.
    CSaveImageInfoDlg(int cameraId, QWidget* parent = nullptr);
};
