#include "TqLoMultiLoginDlg.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "LoginWindowLook.h"
#include "TqLoLoginOptWidget.h"
#include "ZEVCustomLineEditWithIcon.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomPushButton.h"

TqLoMultiLoginDlg::TqLoMultiLoginDlg(QWidget* parent)
    : ZEVCustomMainWindow(parent), m_close(loginlook::MakeCloseButton(this)), m_panel(new TqLoLoginOptWidget(1, this))
{
    cSetButtons(0);
    cSetEnableButtonBar(false);
    cEnableDefualtShadow(true);
    cSetTitleVisible(false);
    setFixedSize(505, 604);

    auto* body = loginlook::MakeDarkBody(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(20, 10, 20, 10);
    column->setSpacing(0);
    column->addLayout(loginlook::CloseButtonRow(m_close));
    column->addWidget(m_panel);
    cSetCentralWidget(body);

    const auto reported = [this](long) {
        m_loginDone = true;
        accept();
    };
    connect(m_panel, &TqLoLoginOptWidget::SigLogin, this, reported);
    connect(m_panel, &TqLoLoginOptWidget::SigLogout, this, reported);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
    // The close button comes first in the focus chain: as a dialog's button
    // it would take Return and close a login the operator meant to make.
    m_close->setAutoDefault(false);
}

void TqLoMultiLoginDlg::StartLogin(const OXA_STRUCT_DEVICE_INFO* record)
{
    m_loginDone = false;
    m_panel->SetDeviceInfo(record, true);
    m_panel->PasswordField()->setFocus(); // what the operator types next
}

bool TqLoMultiLoginDlg::RunLogins(const QMap<int, LOGIN_REQUEST>& requests, const QString& loadingText)
{
    m_loginDone = false;
    // Shown before the thread starts: a login that ends before the wait
    // below first looks would otherwise never show its text.
    if (!loadingText.isEmpty())
        ZEVCustomLoadingDialog::showLoading(loadingText, 0);
    m_panel->LoginCameras(requests, QString());
    WaitForLoginThread(loadingText);
    ZEVCustomLoadingDialog::hideLoading(0);
    m_loginDone = m_panel->GetLoginResult();
    return m_loginDone;
}

bool TqLoMultiLoginDlg::ExecLogout(const QList<int>& cameraIds, const QString& loadingText)
{
    m_loginDone = false;
    ZEVCustomLoadingDialog::showLoading(loadingText, 0);
    QCoreApplication::processEvents();
    m_panel->LogoutCameras(cameraIds, QString());
    WaitForLoginThread(QString());
    ZEVCustomLoadingDialog::hideLoading(0);
    m_loginDone = m_panel->GetLoginResult();
    return m_loginDone;
}

void TqLoMultiLoginDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_panel->OnLoginBtnClicked();
        event->accept();
        return;
    }
    ZEVCustomMainWindow::keyPressEvent(event);
}

void TqLoMultiLoginDlg::WaitForLoginThread(const QString& keepShowing)
{
    // The thread's end posts its signals to this thread; the tick only
    // bounds a wait that began just after the last of them was handled.
    QTimer tick;
    tick.start(20);
    while (m_panel->IsLoginThreadRunning()) {
        if (!keepShowing.isEmpty() && !ZEVCustomLoadingDialog::isLoading(0))
            ZEVCustomLoadingDialog::showLoading(keepShowing, 0);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // What the batch signalled is delivered before the caller reads it.
    QCoreApplication::processEvents();
}
