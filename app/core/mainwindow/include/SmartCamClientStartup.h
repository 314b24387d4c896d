#pragma once
// What start-up drives of the single-camera main window.
#include <memory>

#include "LotqrStartup.h"

class TqSmartCamClient;

class SmartCamClientStartup : public StartupMainWindow
{
public:
    SmartCamClientStartup();
    ~SmartCamClientStartup() override;

    bool Init() override;
    void OpenMultiCameraView() override;
    void ShowWithLoginWindow() override;

    TqSmartCamClient* Window() const { return m_window.get(); }

    // The program ends when the main window's close has finished, and only
    // then: closing any other window (the multi-camera view, a dialog while
    // the main window is hidden) never quits it.
    static void BindProgramEnd(TqSmartCamClient* window);

private:
    std::unique_ptr<TqSmartCamClient> m_window;
};
