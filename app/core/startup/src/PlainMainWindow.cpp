#include "PlainMainWindow.h"

#include <QLabel>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ZevTools.h"

PlainMainWindow::PlainMainWindow() = default;

PlainMainWindow::~PlainMainWindow()
{
    if (GetMainWindow() == &m_window)
        SetMainWindow(nullptr);
}

bool PlainMainWindow::Init()
{
    if (TQRInterface::language(false) == QLatin1String("ENG"))
        RemoveTranslators();
    else
        LoadTranslators();
    m_window.setWindowTitle(TQRInterface::appName() + QLatin1Char(' ') + TQRInterface::curExeVersion());
    m_window.setCentralWidget(new QLabel(&m_window));
    m_window.resize(1280, 800);
    SetMainWindow(&m_window);
    return true;
}

// There is no multi-camera view yet: the window is shown either way.
void PlainMainWindow::OpenMultiCameraView() { m_window.show(); }

void PlainMainWindow::ShowWithLoginWindow() { m_window.show(); }
