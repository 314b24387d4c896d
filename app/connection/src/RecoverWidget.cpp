#include "RecoverWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "AppGlobals.h"
#include "AsyncOperateType.h"
#include "ITqLoListen.h"
#include "ListenRegistry.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVPasswordLineEdit.h"

namespace {

constexpr int kRecoverTitleControls = 4;
constexpr int kRecoverWarningButtons = 3;
constexpr int kMessageButtons = 1;
constexpr int kRecoverEditStyle = 2;

} // namespace

RecoverWidget::RecoverWidget(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    if (!InitUi() || !InitLayout() || !InitConnect())
        return;
    setFixedSize(418, 268);
    cSetEnableButtonBar(true);
    cTitleBar()->cSetTitleControls(kRecoverTitleControls);
}

bool RecoverWidget::InitUi()
{
    m_note = new ZEVCustomLabel(this);
    m_note->setFixedWidth(370);
    m_note->cSetFontSize(14);
    m_note->cSetFontColor(QStringLiteral("#969696"));
    m_note->setWordWrap(true);
    m_passwordLabel = new ZEVCustomLabel(this);
    m_passwordLabel->setFixedSize(84, 32);
    m_passwordLabel->cSetFontSize(14);
    m_passwordLabel->cSetFontColor(QStringLiteral("#666666"));
    // The field admits only the camera's password characters, 15 at most.
    m_password = new ZEVPasswordLineEdit(this, kRecoverEditStyle);
    m_password->setFixedSize(234, 32);
    m_progress = new TqLoProgressWidget(this);
    m_async = new TqLoAsyncOperateThread(-1, this);
    RetranslateUi();
    return true;
}

bool RecoverWidget::InitLayout()
{
    auto* body = new QWidget(this);
    auto* noteRow = new QHBoxLayout;
    noteRow->setContentsMargins(0, 0, 0, 0);
    noteRow->addWidget(m_note);
    auto* passwordRow = new QHBoxLayout;
    passwordRow->setContentsMargins(16, 32, 16, 0);
    passwordRow->setSpacing(0);
    passwordRow->addWidget(m_passwordLabel);
    passwordRow->addSpacing(20);
    passwordRow->addWidget(m_password);
    passwordRow->addStretch();
    m_mainLayout = new QVBoxLayout(body);
    m_mainLayout->setContentsMargins(24, 16, 24, 52);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addLayout(noteRow);
    m_mainLayout->addLayout(passwordRow);
    m_mainLayout->addStretch();
    cSetCentralWidget(body);
    return true;
}

bool RecoverWidget::InitConnect()
{
    return connect(m_async, &TqLoAsyncOperateThread::SigAsyncProgress, this, &RecoverWidget::OnSigAsyncProgress,
                   Qt::QueuedConnection)
        && connect(m_async, &TqLoAsyncOperateThread::SigEndAsyncOperate, this, &RecoverWidget::OnSigEndAsyncOperate,
                   Qt::QueuedConnection);
}

void RecoverWidget::RetranslateUi()
{
    m_note->setText(tr("After you recover the camera, the project will be deleted and you need to connect to the "
                       "camera again."));
    cTitleBar()->cSetTitleText(tr("Factory Reset"));
    m_passwordLabel->setText(tr("Password"));
}

void RecoverWidget::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange && m_note)
        RetranslateUi();
}

void RecoverWidget::Warn(const QString& text)
{
    ZEVCustomMessageBox::warning(this, text, tr("Alarm"), kRecoverWarningButtons, QString());
}

void RecoverWidget::cOnOKClicked()
{
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_STOP_FOR_DEVICE_OPERATION, nullptr);
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(-1) : nullptr;
    if (!control || !m_password || m_async->isRunning())
        return;
    QByteArray password = m_password->text().toLocal8Bit();
    const bool accepted = control->CheckLoginPassword(password.constData());
    const bool reset = accepted && control->ResetDevice(password.constData());
    password.fill('\0');
    if (!reset) {
        m_password->clear();
        Warn(accepted ? tr("Resetting failed.") : tr("The input password is incorrect."));
        return;
    }
    m_async->SetOperateType(ASYNC_OP_RECOVER_DEVICE);
    m_async->start();
    m_progress->Start(ASYNC_OP_RECOVER_DEVICE);
    m_progress->exec();
}

void RecoverWidget::OnSigAsyncProgress(qlonglong nProgress)
{
    m_progress->SetProgress(nProgress);
}

void RecoverWidget::OnSigEndAsyncOperate(int nThreadType, QString strInfo, bool bResult)
{
    m_progress->SetProgress(0);
    m_progress->close();
    if (nThreadType != ASYNC_OP_RECOVER_DEVICE)
        return;
    if (!bResult) {
        ZEVCustomMessageBox::error(this, strInfo, tr("Prompt"), kMessageButtons, QString());
        return;
    }
    // The dialog goes first; the message then stands over the main window.
    m_password->clear();
    close();
    emit sigLogout();
    ZEVCustomMessageBox::information(GetMainWindow(), tr("Recover success! Please login again"), tr("Prompt"),
                                     kMessageButtons, QString(), false);
}
