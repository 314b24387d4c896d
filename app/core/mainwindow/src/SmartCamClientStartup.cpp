#include "SmartCamClientStartup.h"

#include "TqSmartCamClient.h"

SmartCamClientStartup::SmartCamClientStartup() : m_window(std::make_unique<TqSmartCamClient>()) {}

SmartCamClientStartup::~SmartCamClientStartup() = default;

bool SmartCamClientStartup::Init()
{
    return m_window->Init();
}

void SmartCamClientStartup::OpenMultiCameraView()
{
    m_window->OnMultiCameraClicked();
}

void SmartCamClientStartup::ShowWithLoginWindow()
{
    m_window->show();
    m_window->ShowLoginWindow();
}
