#pragma once
// The "Import Acquired Image" dialog over the images stored on the camera,
// in its least form until the records subsystem lands: it lists nothing, so
// nothing can be chosen.
#include <QStringList>

#include "ZEVCustomMainWindow.h"

class TqLoDeviceImgImportWidget : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    TqLoDeviceImgImportWidget(QWidget* parent, int mode) : ZEVCustomMainWindow(parent), m_mode(mode) {}

    QStringList GetSelectedImages() const { return {}; }

private:
    int m_mode;
};
