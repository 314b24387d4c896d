#include "TQRFirmwareUpdateWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include "ITqLoListen.h"
#include "ListenRegistry.h"
#include "TQRFirmwareUpdateThread.h"
#include "ZEVCustomFolderSelectWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMessageBox.h"
#include "ZevToolsDialogs.h"

namespace {

constexpr int kFirmwareTitleControls = 4;
constexpr int kProgressTitleControls = 0;
constexpr int kStretchEdges = 203;
constexpr int kErrorIcon = 2;
constexpr int kMessageIcon = 0;

QString NoteText()
{
    return QCoreApplication::translate(
        "TQRFirmwareUpdateWidget",
        "During the upgrade, do not disconnect from the camera or cut off power for the camera.");
}

QString TitleText()
{
    return QCoreApplication::translate("TQRFirmwareUpdateWidget", "Firmware Upgrade");
}

} // namespace

// --- TQRFirmwareUpdateProgressDialog ---------------------------------------------------

TQRFirmwareUpdateProgressDialog::TQRFirmwareUpdateProgressDialog(QWidget* parent) : ZEVCustomMainWindow(parent)
{
    InitUi();
}

bool TQRFirmwareUpdateProgressDialog::InitUi()
{
    auto* body = new QWidget(this);
    m_bar = new QProgressBar(body);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setFixedHeight(25);
    m_note = new ZEVCustomLabel(body);
    m_note->cSetFontSize(12);
    m_note->cSetFontColor(QStringLiteral("#999999"));
    m_note->setFixedHeight(32);
    m_note->setWordWrap(true);
    m_note->setText(NoteText());
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);
    column->addSpacing(10);
    column->addWidget(m_bar);
    column->addSpacing(15);
    column->addWidget(m_note);
    column->addSpacing(10);
    cSetCentralWidget(body);
    cEnableDefualtShadow(true);
    cSetEnableButtonBar(false);
    cTitleBar()->cSetTitleText(TitleText());
    cTitleBar()->cSetTitleControls(kProgressTitleControls);
    setFixedWidth(418);
    setFixedHeight(120 + cTitleBar()->sizeHint().height());
    return true;
}

void TQRFirmwareUpdateProgressDialog::OnUpdateProgress(int nProgress)
{
    m_bar->setValue(nProgress);
}

// --- TQRFirmwareUpdateWidget -----------------------------------------------------------

TQRFirmwareUpdateWidget::TQRFirmwareUpdateWidget(QWidget* parent)
    : ZEVCustomMainWindow(parent), m_thread(std::make_unique<TQRFirmwareUpdateThread>())
{
    if (!InitUi() || !InitLayout() || !InitConnect())
        return;
    setObjectName(QStringLiteral("TQRFirmwareUpdateWidget"));
    setFixedSize(418, 268);
    cSetBackgroundColor(QStringLiteral("#F2F3F5"));
    cEnableDefualtShadow(true);
    cSetEnableButtonBar(true);
    cSetStrechEdges(kStretchEdges);
    cTitleBar()->cSetTitleControls(kFirmwareTitleControls);
    cTitleBar()->cSetTitleHeight(40);
}

// The thread is waited for before the widgets it reports to go.
TQRFirmwareUpdateWidget::~TQRFirmwareUpdateWidget()
{
    m_thread.reset();
}

bool TQRFirmwareUpdateWidget::InitUi()
{
    // The label takes what its text needs (at least 84), the field the rest.
    m_fileLabel = new ZEVCustomLabel(this);
    m_fileLabel->setFixedHeight(32);
    m_fileLabel->setMinimumWidth(84);
    m_path = new ZEVCustomFolderSelectWidget(this);
    m_path->cSetSelfBrowse(false);
    m_path->setFixedHeight(32);
    m_path->setMinimumWidth(200);
    m_note = new ZEVCustomLabel(this);
    m_note->setFixedSize(338, 32);
    m_note->setWordWrap(true);
    for (ZEVCustomLabel* label : {m_fileLabel, m_note}) {
        label->cSetFontSize(14);
        label->cSetFontColor(QStringLiteral("#666666"));
    }
    RetranslateUi();
    return true;
}

bool TQRFirmwareUpdateWidget::InitLayout()
{
    auto* body = new QWidget(this);
    m_rowLayout = new QHBoxLayout;
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    m_rowLayout->addWidget(m_fileLabel);
    m_rowLayout->addSpacing(20);
    m_rowLayout->addWidget(m_path, 1);
    m_mainLayout = new QVBoxLayout(body);
    m_mainLayout->setContentsMargins(40, 52, 40, 43);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addLayout(m_rowLayout);
    m_mainLayout->addSpacing(20);
    m_mainLayout->addWidget(m_note);
    cSetCentralWidget(body);
    return true;
}

bool TQRFirmwareUpdateWidget::InitConnect()
{
    return connect(m_path, &ZEVCustomFolderSelectWidget::cSigSearchClicked, this,
                   &TQRFirmwareUpdateWidget::OnFileSelectBtn)
        && connect(m_thread.get(), &TQRFirmwareUpdateThread::SigEndUpdate, this, &TQRFirmwareUpdateWidget::OnEndThread,
                   Qt::QueuedConnection)
        && connect(m_thread.get(), &TQRFirmwareUpdateThread::SigUpdateInfo, this, &TQRFirmwareUpdateWidget::OnShowMsg,
                   Qt::QueuedConnection);
}

void TQRFirmwareUpdateWidget::RetranslateUi()
{
    cTitleBar()->cSetTitleText(TitleText());
    m_fileLabel->setText(tr("Upgrade Files:"));
    m_note->setText(NoteText());
}

void TQRFirmwareUpdateWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange && m_fileLabel && m_note)
        RetranslateUi();
    ZEVCustomMainWindow::changeEvent(event);
}

void TQRFirmwareUpdateWidget::cOnOKClicked()
{
    OnBtnUpdate();
}

void TQRFirmwareUpdateWidget::OnBtnUpdate()
{
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_STOP_FOR_DEVICE_OPERATION, nullptr);
    const QString path = m_path->cFolder();
    if (path.isEmpty()) {
        ZEVCustomMessageBox::simple(this, tr("Select the upgrade file."), QString(), tr("Error"), kErrorIcon, false);
        return;
    }
    if (m_thread->isRunning())
        return;
    m_path->setEnabled(false);
    // The progress dialog listens before the thread starts: a camera that
    // answers at once would otherwise report its progress to nobody.
    if (!m_progress) {
        m_progress = new TQRFirmwareUpdateProgressDialog(this);
        connect(m_thread.get(), &TQRFirmwareUpdateThread::SigUpdateProgress, m_progress,
                &TQRFirmwareUpdateProgressDialog::OnUpdateProgress, Qt::QueuedConnection);
    }
    m_progress->OnUpdateProgress(0);
    m_thread->SetFilePath(path);
    m_thread->start();
    hide();
    m_progress->exec();
}

void TQRFirmwareUpdateWidget::OnShowMsg(QString strContent, QString strDetail, bool bFailed)
{
    const QString title = bFailed ? tr("Error") : tr("Prompt");
    if (strDetail.isEmpty())
        ZEVCustomMessageBox::simple(this, strContent, QString(), title, kMessageIcon, true);
    else
        ZEVCustomMessageBox::simple(this, strDetail, strContent, title, kMessageIcon, true);
    if (m_progress)
        m_progress->close();
}

void TQRFirmwareUpdateWidget::OnEndThread()
{
    if (!m_path)
        return;
    m_path->setEnabled(true);
    emit sigLogout();
}

void TQRFirmwareUpdateWidget::OnFileSelectBtn()
{
    const QString path =
        TQRInterface::getOpenFileName(this, tr("Select Upgrade File"), QString(), QStringLiteral("File(*.dav *.bin)"),
                                      nullptr, QFileDialog::Options());
    if (!path.isEmpty())
        m_path->cSetFolder(path);
}
