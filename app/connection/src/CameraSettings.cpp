#include "CameraSettings.h"

#include <QLabel>
#include <QStackedWidget>

CameraSettings::CameraSettings(QWidget* ioSettingWidget, QWidget* parent)
    : ZEVCustomMainWindow(parent), m_pages(new QStackedWidget(this)), m_ioWidget(ioSettingWidget)
{
    cTitleBar()->cSetTitleText(tr("Camera Settings"));
    for (int page = 0; page < 4; ++page) {
        if (page == 1 && ioSettingWidget)
            m_pages->addWidget(ioSettingWidget);
        else
            m_pages->addWidget(new QLabel(m_pages));
    }
    cSetCentralWidget(m_pages);
}

CameraSettings::~CameraSettings()
{
    // The IO widget belongs to its plugin and outlives this dialog.
    if (m_ioWidget) {
        m_pages->removeWidget(m_ioWidget);
        m_ioWidget->setParent(nullptr);
        m_ioWidget->hide();
    }
}

void CameraSettings::SetCurrentPage(int page)
{
    if (page >= 0 && page < m_pages->count())
        m_pages->setCurrentIndex(page);
}

int CameraSettings::CurrentPage() const
{
    return m_pages->currentIndex();
}
