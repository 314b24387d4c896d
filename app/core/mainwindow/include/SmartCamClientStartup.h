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

private:
    std::unique_ptr<TqSmartCamClient> m_window;
};
