#include "SmartCamClientStartup.h"

#include <QApplication>

#include "TqSmartCamClient.h"

SmartCamClientStartup::SmartCamClientStartup() : m_window(std::make_unique<TqSmartCamClient>()) {}

SmartCamClientStartup::~SmartCamClientStartup() = default;

bool SmartCamClientStartup::Init()
{
    if (!m_window->Init())
        return false;
    BindProgramEnd(m_window.get());
    return true;
}

void SmartCamClientStartup::BindProgramEnd(TqSmartCamClient* window)
{
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(window, &TqSmartCamClient::SigClosed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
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
