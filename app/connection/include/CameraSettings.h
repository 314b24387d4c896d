#pragma once
// The camera settings dialog, in its least form until the connection
// subsystem lands: it hosts the IO settings widget as its page 1.
#include "ZEVCustomMainWindow.h"

class QStackedWidget;

class CameraSettings : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    CameraSettings(QWidget* ioSettingWidget, QWidget* parent = nullptr);
    ~CameraSettings() override;

    // 0 to 3; page 1 is the IO page.
    void SetCurrentPage(int page);
    int CurrentPage() const;

private:
    QStackedWidget* m_pages;
    QWidget* m_ioWidget;
};
