#include "TqLoROIInfoWidget.h"

#include <QMovie>
#include <QVBoxLayout>
#include <new>

#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"

TqLoROIInfoWidget::TqLoROIInfoWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    if (!InitUi() || !InitLayout() || !InitConnections())
        throw std::bad_alloc();
    setFixedSize(260, 180);
}

bool TqLoROIInfoWidget::InitUi()
{
    m_btnClose = new ZEVCustomPushButton(this);
    m_picture = new ZEVCustomLabel(this);
    m_movie = new QMovie(this);
    m_btnClose->setFixedSize(24, 24);
    m_btnClose->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_topbar_close_normal.png"), 0);
    m_btnClose->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_topbar_close_click.png"), 1);
    m_btnClose->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/icon_topbar_close_click.png"), 2);
    m_picture->setFixedSize(260, 180);
    m_movie->setCacheMode(QMovie::CacheAll);
    m_picture->setMovie(m_movie);
    return true;
}

bool TqLoROIInfoWidget::InitLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_picture);
    m_btnClose->move(228, 16);
    m_btnClose->raise();
    return true;
}

bool TqLoROIInfoWidget::InitConnections()
{
    return connect(m_btnClose, &QPushButton::clicked, this, &TqLoROIInfoWidget::OnSigBtnClose)
        && connect(m_movie, &QMovie::frameChanged, this, &TqLoROIInfoWidget::OnFrameChanged);
}

void TqLoROIInfoWidget::SetMovieFile(const QString& path)
{
    if (m_movie->state() == QMovie::Running)
        m_movie->stop();
    m_movie->setFileName(path);
    m_frameCount = m_movie->frameCount();
}

void TqLoROIInfoWidget::StartMovie()
{
    m_movie->start();
}

void TqLoROIInfoWidget::OnFrameChanged(int frameNumber)
{
    // Each animation plays once.
    if (frameNumber != m_frameCount - 1)
        return;
    m_movie->stop();
    close();
}

void TqLoROIInfoWidget::OnSigBtnClose()
{
    if (m_movie->state() == QMovie::Running)
        m_movie->stop();
    close();
}
