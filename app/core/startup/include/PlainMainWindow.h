#pragma once
// Stand-in for the single-camera main window until that window exists: a
// plain top-level window that loads the translations like the real one.
#include <QMainWindow>

#include "LotqrStartup.h"

class PlainMainWindow : public StartupMainWindow
{
public:
    PlainMainWindow();
    ~PlainMainWindow() override;
    bool Init() override;
    void OpenMultiCameraView() override;
    void ShowWithLoginWindow() override;

    QMainWindow* Window() { return &m_window; }

private:
    QMainWindow m_window;
};
