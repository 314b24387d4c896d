#include "TqLoLoginWindow.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "LoginWindowLook.h"
#include "TqLoDeviceOptWidget.h"
#include "TqLoLoginOptWidget.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"

TqLoLoginWindow::TqLoLoginWindow(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    if (!(InitUi() && InitLayout() && InitConnections()))
        return;
    cSetButtons(0);
    cSetEnableButtonBar(false);
    setFixedSize(900, 604);
    cSetTitleVisible(false);
    cSetBorderRadius(0);
    cSetBorderWidth(0);
    cSetBackgroundColor(QStringLiteral("rgba(0,0,0,0)"));
    // Enter belongs to the login panel: no button of the window may take it
    // as the dialog's default button.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
}

bool TqLoLoginWindow::InitUi()
{
    m_close = loginlook::MakeCloseButton(this);
    m_devicePanel = new TqLoDeviceOptWidget(0, this);
    m_loginPanel = new TqLoLoginOptWidget(0, this);
    m_devicePanel->setFixedWidth(392);
    return true;
}

bool TqLoLoginWindow::InitLayout()
{
    auto* left = new ZEVCustomWidget(this);
    left->setFixedWidth(392);
    left->cSetBackgroundImage(QStringLiteral(":/Client/TqSmartCamClient/bg_login_left.png"));
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(0);
    leftColumn->addWidget(m_devicePanel);

    auto* right = loginlook::MakeDarkBody(this);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->setSpacing(0);
    rightColumn->addLayout(loginlook::CloseButtonRow(m_close));
    rightColumn->addSpacing(32);
    rightColumn->addWidget(m_loginPanel);

    auto* central = new ZEVCustomWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(left);
    row->addWidget(right);
    cSetCentralWidget(central);
    return true;
}

bool TqLoLoginWindow::InitConnections()
{
    // The panels' signals carry ids of other widths: pointer-to-member
    // connections convert them.
    return connect(m_devicePanel, &TqLoDeviceOptWidget::SigChangedItem, this,
                   &TqLoLoginWindow::OnCurrentCameraChanged) &&
           connect(m_devicePanel, &TqLoDeviceOptWidget::SigUpdateCamera, this, &TqLoLoginWindow::OnUpdateCamera) &&
           connect(m_loginPanel, &TqLoLoginOptWidget::SigLogin, this, &TqLoLoginWindow::OnLogin) &&
           connect(m_loginPanel, &TqLoLoginOptWidget::SigLogout, this, &TqLoLoginWindow::OnLogout) &&
           connect(m_close, &QPushButton::clicked, this, &TqLoLoginWindow::OnCloseBtnClicked);
}

QString TqLoLoginWindow::GetCameraItemText(int cameraId) const
{
    return m_devicePanel ? m_devicePanel->GetCameraItemText(cameraId) : QString();
}

void TqLoLoginWindow::LogoutCameras(const QList<int>& cameraIds, const QString& loadingText)
{
    if (m_loginPanel)
        m_loginPanel->LogoutCameras(cameraIds, loadingText);
}

void TqLoLoginWindow::RetranslateUi()
{
    if (m_devicePanel)
        m_devicePanel->RetranslateUi();
    if (m_loginPanel)
        m_loginPanel->RetranslateUi();
}

void TqLoLoginWindow::UpdateDeviceState()
{
    if (!m_devicePanel)
        return;
    m_devicePanel->UpdateCameraItemIcons();
    OnCurrentCameraChanged(m_devicePanel->GetSelectedCameraId());
}

void TqLoLoginWindow::OnCurrentCameraChanged(int nCameraID)
{
    OXA_STRUCT_DEVICE_INFO record{};
    record.nDeviceID = -1;
    // A deleted selection (-1) leaves the panel with the camera it shows.
    if (m_devicePanel->GetCameraLoginRequest(nCameraID, &record))
        m_loginPanel->SetDeviceInfo(&record, true);
}

void TqLoLoginWindow::OnUpdateCamera(long lCamID)
{
    if (!m_devicePanel || lCamID != m_devicePanel->GetSelectedCameraId())
        return;
    OXA_STRUCT_DEVICE_INFO record{};
    if (m_devicePanel->GetCameraLoginRequest(int(lCamID), &record))
        m_loginPanel->SetDeviceInfo(&record, false);
}

void TqLoLoginWindow::OnLogin(int nCameraID)
{
    emit SigLogin(nCameraID);
    hide();
    m_devicePanel->SetCameraItemState(nCameraID, OXA_DEV_STATE_VS_CONNECTED);
}

void TqLoLoginWindow::OnLogout(int nCameraID)
{
    emit SigLogout(nCameraID);
    m_devicePanel->SetCameraItemState(nCameraID, OXA_DEV_STATE_VS_FREE);
    OnCurrentCameraChanged(nCameraID);
}

void TqLoLoginWindow::OnCloseBtnClicked()
{
    close();
}

void TqLoLoginWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        m_loginPanel->OnLoginBtnClicked();
    ZEVCustomMainWindow::keyPressEvent(event);
}

void TqLoLoginWindow::mousePressEvent(QMouseEvent* event)
{
    ZEVCustomMainWindow::mousePressEvent(event);
    m_dragging = true;
    m_pressPoint = event->globalPos();
    m_windowPosition = pos();
}

void TqLoLoginWindow::mouseMoveEvent(QMouseEvent* event)
{
    ZEVCustomMainWindow::mouseMoveEvent(event);
    if (m_dragging)
        move(m_windowPosition + (event->globalPos() - m_pressPoint));
}

void TqLoLoginWindow::mouseReleaseEvent(QMouseEvent* event)
{
    ZEVCustomMainWindow::mouseReleaseEvent(event);
    m_dragging = false;
}
