// Building the scheme manager page: its widgets and threads, their look and
// their connections.
#include "SchemeManagerWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "SchemeListRefreshThread.h"
#include "SchemeListWidget.h"
#include "SchemeLook.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoFileAccessThread.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"

namespace {
const QString kRefreshIcon = QStringLiteral(":/Client/TqSmartCamClient/icon_popup_shuaxin_%1.png");
} // namespace

bool SchemeManagerWidget::InitUi()
{
    ZEVCustomTitleBar* title = cTitleBar();
    title->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    title->cSetBackgroundColor(QStringLiteral("#4A4F5C"));
    title->cSetAttributeValue(QStringLiteral("LeftIconMargin"), QStringLiteral("20"));
    title->cSetAttributeValue(QStringLiteral("RightIconMargin"), QStringLiteral("20"));
    title->cSetTitleHeight(40);
    title->cSetTitleFontSize(14);
    cSetButtons(0);
    cSetEnableButtonBar(false);
    if (!CreateWidgets())
        return false;
    LayoutWidgets();
    StyleButtons();
    return ConnectSignals();
}

bool SchemeManagerWidget::CreateWidgets()
{
    auto* body = SchemeLook::MakeBody(this);
    m_layout = new QVBoxLayout(body);
    m_header = new ZEVCustomWidget(body);
    m_buttonRow = new QHBoxLayout(m_header);
    m_btnCreate = new ZEVCustomPushButton(m_header);
    m_btnImport = new ZEVCustomPushButton(m_header);
    m_btnRefresh = new ZEVCustomPushButton(m_header);
    m_list = new SchemeListWidget(m_cameraId, m_multiCamera, body);
    m_fileThread = new TqLoFileAccessThread(m_cameraId, this);
    m_fileTimer = new QTimer(this);
    m_refreshThread = new SchemeListRefreshThread(m_cameraId, this);
    m_progress = new TqLoProgressWidget(this);
    m_asyncThread = new TqLoAsyncOperateThread(m_cameraId, this);
    cSetCentralWidget(body);
    return true;
}

void SchemeManagerWidget::LayoutWidgets()
{
    m_layout->setContentsMargins(20, 9, 20, 20);
    m_layout->setSpacing(0);
    m_header->setFixedHeight(62);
    m_header->cSetBackgroundColor(SchemeLook::kPanel);
    m_buttonRow->setContentsMargins(0, 0, 0, 0);
    m_buttonRow->setSpacing(12);
    m_buttonRow->addWidget(m_btnCreate);
    m_buttonRow->addWidget(m_btnImport);
    m_buttonRow->addWidget(m_btnRefresh);
    m_buttonRow->addStretch();
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->cSetBorderWidth(0);
    m_list->cSetBackgroundColor(SchemeLook::kPanel);
    m_layout->addWidget(m_header);
    m_layout->addWidget(m_list);
    m_layout->addStretch();
}

void SchemeManagerWidget::StyleButtons()
{
    m_btnCreate->cSetStyleSelector(QStringLiteral("LO_Btn_Orangle_Main"));
    m_btnCreate->setFixedSize(103, 32);
    m_btnImport->cSetStyleSelector(QStringLiteral("LO_Btn_Orangle_Sub"));
    m_btnImport->setFixedSize(103, 32);
    m_btnRefresh->setFixedSize(32, 32);
    SchemeLook::StyleOutlined(m_btnImport);
    SchemeLook::StyleOutlined(m_btnRefresh);
    m_btnRefresh->cSetBackgroundImage(kRefreshIcon.arg(QStringLiteral("normal")), 0);
    m_btnRefresh->cSetBackgroundImage(kRefreshIcon.arg(QStringLiteral("click")), 1);
    m_btnRefresh->cSetBackgroundImage(kRefreshIcon.arg(QStringLiteral("click")), 2);
    m_btnRefresh->cSetBackgroundImage(kRefreshIcon.arg(QStringLiteral("disable")), 3);
    m_btnCreate->cSetControlClickEvent(true);
}

bool SchemeManagerWidget::ConnectSignals()
{
    return connect(m_btnCreate, &QPushButton::clicked, this, &SchemeManagerWidget::OnCreateScheme)
        && connect(m_btnImport, &QPushButton::clicked, this, &SchemeManagerWidget::OnImportScheme)
        && connect(m_btnRefresh, &QPushButton::clicked, this, &SchemeManagerWidget::SigUpdateScheme)
        && connect(m_list, &SchemeListWidget::SigSwitchScheme, this, &SchemeManagerWidget::OnSigSwitchScheme)
        && connect(m_list, &SchemeListWidget::SigEditScheme, this, &SchemeManagerWidget::OnSigEditScheme)
        && connect(m_list, &SchemeListWidget::SigCopyScheme, this, &SchemeManagerWidget::OnCopyScheme)
        && connect(m_list, &SchemeListWidget::SigSetSchemeSwitchParams, this,
                   &SchemeManagerWidget::OnSetSchemeSwitchParams)
        && connect(m_list, &SchemeListWidget::SigExportScheme, this, &SchemeManagerWidget::OnExportScheme)
        && connect(m_fileThread, &TqLoFileAccessThread::SigFileAccessThreadEnd, this,
                   &SchemeManagerWidget::OnFileAccessThreadEnd)
        && connect(m_fileTimer, &QTimer::timeout, this, &SchemeManagerWidget::OnUpdateFileAccessProgress)
        && connect(m_refreshThread, &SchemeListRefreshThread::SigCreateScheme, this,
                   &SchemeManagerWidget::OnSigCreateScheme)
        && connect(m_refreshThread, &SchemeListRefreshThread::SigUpdateScheme, this,
                   &SchemeManagerWidget::OnSigUpdateScheme)
        && connect(m_refreshThread, &SchemeListRefreshThread::SigDelScheme, this, &SchemeManagerWidget::OnSigDelScheme)
        && connect(m_refreshThread, &SchemeListRefreshThread::SigClearAllScheme, this,
                   &SchemeManagerWidget::OnSigClearAllScheme)
        && connect(m_refreshThread, &SchemeListRefreshThread::SigClearSchemeList, this,
                   &SchemeManagerWidget::OnSigClearSchemeList)
        && connect(m_refreshThread, &SchemeListRefreshThread::SigSchemeListRefreshThreadEnd, this,
                   &SchemeManagerWidget::OnSigSchemeListRefreshThreadEnd)
        && connect(m_asyncThread, &TqLoAsyncOperateThread::SigAsyncProgress, this,
                   &SchemeManagerWidget::OnSigAsyncProgress)
        && connect(m_asyncThread, &TqLoAsyncOperateThread::SigEndAsyncOperate, this,
                   &SchemeManagerWidget::OnSigEndAsyncOperate);
}

void SchemeManagerWidget::ApplyMultiCameraFlag()
{
    m_btnCreate->setVisible(m_multiCamera != 1);
    m_btnImport->setVisible(m_multiCamera != 1);
}

void SchemeManagerWidget::RetranslateUi()
{
    m_btnCreate->setText(tr("Create"));
    m_btnImport->setText(tr("Import"));
    cTitleBar()->cSetTitleText(tr("Project Management"));
}
