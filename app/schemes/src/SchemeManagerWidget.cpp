#include "SchemeManagerWidget.h"

#include <QDir>
#include <QEvent>
#include <new>

#include "AsyncOperateType.h"
#include "ListenRegistry.h"
#include "OxaLog.h"
#include "SchemeListRefreshThread.h"
#include "SchemeListWidget.h"
#include "SchemeNameDialogs.h"
#include "SchemeNames.h"
#include "SchemeSwitchCfgWidget.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoFileAccessThread.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustom.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSaveDoneHintDlg.h"
#include "ZevTools.h"
#include "ZevToolsDialogs.h"

namespace {
constexpr int kFileProgressMs = 200;

TqLoControlInterface* FindManagedCamera(int cameraId)
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    return registry ? registry->FindControl(cameraId) : nullptr;
}

QByteArray LastError(TqLoControlInterface* control)
{
    return control ? control->GetLastErrorString().toLocal8Bit() : QByteArray("no camera");
}
} // namespace

SchemeManagerWidget::SchemeManagerWidget(int cameraId, int multiCamera, QWidget* parent)
    : ZEVCustomMainWindow(parent), m_multiCamera(multiCamera), m_cameraId(cameraId)
{
    RegisterSchemeMetaTypes();
    if (!InitUi())
        throw std::bad_alloc();
    RetranslateUi();
    ApplyMultiCameraFlag();
    ListenRegistry::GetInstance()->Register(this, 1);
}

SchemeManagerWidget::~SchemeManagerWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

void SchemeManagerWidget::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void SchemeManagerWidget::showEvent(QShowEvent* event)
{
    ZEVCustomMainWindow::showEvent(event);
    emit SigWidgetVisible(true);
}

void SchemeManagerWidget::hideEvent(QHideEvent* event)
{
    ZEVCustomMainWindow::hideEvent(event);
    emit SigWidgetVisible(false);
}

bool SchemeManagerWidget::StartRefreshThread()
{
    if (!m_refreshThread)
        return false;
    m_refreshThread->start(QThread::InheritPriority);
    return true;
}

QStringList SchemeManagerWidget::GetSchemeNames() const
{
    return m_list ? m_list->GetSchemeNames() : QStringList();
}

void SchemeManagerWidget::notify(int msg, void*)
{
    if (msg != NOTIFY_CAMERA_LOGGED_OUT)
        return;
    close();
    // A dialog whose OK handling is on the stack closes when it returns.
    if (m_switchDialog)
        m_switchDialog->CloseWhenIdle();
    if (m_copyDialog)
        m_copyDialog->CloseWhenIdle();
    m_switchDialog = nullptr;
    m_copyDialog = nullptr;
}

void SchemeManagerWidget::Fail(const QString& text)
{
    ZEVCustomMessageBox::error(this, text, tr("Prompt"), 1);
}

void SchemeManagerWidget::StartAsyncOperation(int type)
{
    m_asyncThread->SetOperateType(type);
    m_asyncThread->start(QThread::InheritPriority);
    m_progress->Start(type);
    m_progress->exec();
}

void SchemeManagerWidget::OnCreateScheme()
{
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_STOP_FOR_DEVICE_OPERATION, nullptr);
    TqLoControlInterface* control = FindManagedCamera(m_cameraId);
    // Without a camera no operation could report its end.
    if (!control || !control->CreateProject()) {
        LOTQR_LOG(oxalog::Error, "Create Solution Fail %s", LastError(control).constData());
        Fail(tr("Creating project failed."));
        return;
    }
    StartAsyncOperation(ASYNC_OP_CREATE_LOHEME);
}

void SchemeManagerWidget::StartFileJob(int type, const QString& localPath, const QString& schemeName)
{
    const int importMode = type == FILE_ACCESS_IMPORT_LOHEME ? 1 : 0;
    m_fileThread->SetParam(type, localPath, schemeName);
    if (type == FILE_ACCESS_EXPORT_LOHEME)
        m_fileThread->GetExportSchemeSize();
    m_fileThread->start(QThread::InheritPriority);
    if (!m_fileProgress)
        m_fileProgress = new TqLoFileAccessProgressWidget(importMode, this);
    else
        m_fileProgress->SetMode(importMode);
    m_fileTimer->start(kFileProgressMs);
    m_fileProgress->exec();
}

void SchemeManagerWidget::OnImportScheme()
{
    const QString path = TQRInterface::getOpenFileName(this, tr("Select Project File"), QString(),
                                                       tr("Project File") + QStringLiteral("(*.losln *.zip)"));
    if (path.isEmpty() || !(path.endsWith(QLatin1String(".zip")) || path.endsWith(QLatin1String(".losln"))))
        return;
    StartFileJob(FILE_ACCESS_IMPORT_LOHEME, path, QString());
}

void SchemeManagerWidget::OnExportScheme(QString strSchemeName)
{
    const QString path = ZEVCustom::getSaveFileName(this, tr("Save File"), QString(),
                                                    TQRInterface::safeFileName(strSchemeName),
                                                    tr("Project File") + QStringLiteral("(*.losln)"),
                                                    QStringLiteral("losln"), QStringList());
    if (path.isEmpty())
        return;
    m_exportPath = path;
    StartFileJob(FILE_ACCESS_EXPORT_LOHEME, path, strSchemeName);
}

void SchemeManagerWidget::OnUpdateFileAccessProgress()
{
    TqLoControlInterface* control = FindManagedCamera(m_cameraId);
    if (!control || !m_fileProgress)
        return;
    qint64 total = 0;
    qint64 done = 0;
    if (!control->GetFileAccessProgress(&total, &done)) {
        LOTQR_LOG(oxalog::Error, "GetFileAccessProgress Failed");
        return;
    }
    LOTQR_LOG(oxalog::Debug, " GetFileAccessProgress Total %lld Cur %lld", static_cast<long long>(total),
              static_cast<long long>(done));
    m_fileProgress->SetMaximum(total);
    m_fileProgress->SetValue(done);
}

void SchemeManagerWidget::OnFileAccessThreadEnd(int nThreadType, bool bResult, QString strError)
{
    Q_UNUSED(strError);
    if (m_fileProgress) {
        m_fileProgress->SetMaximum(0);
        m_fileProgress->SetValue(0);
        m_fileProgress->close();
    }
    m_fileTimer->stop();
    if (nThreadType == FILE_ACCESS_IMPORT_LOHEME) {
        if (bResult)
            StartAsyncOperation(ASYNC_OP_IMPORT_LOHEME);
        else
            Fail(tr("Importing project file failed."));
    } else if (nThreadType == FILE_ACCESS_EXPORT_LOHEME) {
        if (!bResult) {
            Fail(tr("Exporting failed."));
            return;
        }
        ZEVCustomSaveDoneHintDlg hint(this);
        hint.SetMsgText(tr("Project exported."), QDir::toNativeSeparators(m_exportPath));
        hint.exec();
    }
}

void SchemeManagerWidget::OnCopyScheme(QString strSchemeName)
{
    auto* dialog = new SchemeCopyWidget(this);
    m_copyDialog = dialog;
    dialog->SetSourceName(strSchemeName);
    dialog->SetExistingSchemeNames(GetSchemeNames());
    if (!connect(dialog, &SchemeCopyWidget::SigCopyScheme, this, &SchemeManagerWidget::OnSigCopyScheme)) {
        delete dialog;
        return;
    }
    dialog->exec();
    m_copyDialog = nullptr;
}

void SchemeManagerWidget::OnSigCopyScheme(QString strSchemeName, QString strDstSchemeName)
{
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_STOP_FOR_DEVICE_OPERATION, nullptr);
    const SchemeNameBuffer source(strSchemeName);
    const SchemeNameBuffer target(strDstSchemeName);
    TqLoControlInterface* control = FindManagedCamera(m_cameraId);
    if (!control || !control->CopyProject(source.bytes, target.bytes)) {
        LOTQR_LOG(oxalog::Error, "Copy Solution Fail %s", LastError(control).constData());
        Fail(tr("Copying project failed."));
        return;
    }
    StartAsyncOperation(ASYNC_OP_COPY_LOHEME);
}

void SchemeManagerWidget::OnSigSwitchScheme(QString strSchemeName)
{
    m_editAfterSwitch = false;
    StartSwitchScheme(strSchemeName);
    hide();
}

void SchemeManagerWidget::StartSwitchScheme(const QString& name)
{
    TqLoControlInterface* control = FindManagedCamera(m_cameraId);
    if (!control)
        return;
    int cameraId = m_cameraId;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_SWITCH_STARTED, &cameraId);
    if (!control->LoadProject(SchemeNameBuffer(name).bytes)) {
        LOTQR_LOG(oxalog::Error, "Switch Solution Fail %s", LastError(control).constData());
        Fail(tr("Switching project failed."));
        return;
    }
    m_switchTarget = name;
    StartAsyncOperation(ASYNC_OP_SWITCH_LOHEME);
}

void SchemeManagerWidget::OnSigEditScheme(QString strSchemeName, bool bIsNeedSwitch)
{
    if (!bIsNeedSwitch) {
        emit SigEditScheme();
        hide();
        return;
    }
    if (ZEVCustomMessageBox::information(this, tr("Switch to the project and edit it?"), tr("Prompt"), 3)
        != ZEVCustomMessageBox::Ok)
        return;
    m_editAfterSwitch = true;
    StartSwitchScheme(strSchemeName);
}

void SchemeManagerWidget::OnSetSchemeSwitchParams(QString strSchemeName, SCHEME_SWITCH_PARAMS stSwitchParams)
{
    auto* dialog = new SchemeSwitchCfgWidget(m_cameraId, strSchemeName, stSwitchParams, this);
    m_switchDialog = dialog;
    if (!connect(dialog, &SchemeSwitchCfgWidget::SigUpdateSchemeSwitchParams, this,
                 &SchemeManagerWidget::OnSigUpdateSchemeSwitchParams)) {
        delete dialog;
        return;
    }
    dialog->exec();
    m_switchDialog = nullptr;
}

void SchemeManagerWidget::OnSigUpdateSchemeSwitchParams(QString strSchemeName, QVariant oVar)
{
    if (m_list)
        m_list->SetSchemeSwitchParams(strSchemeName, oVar.value<SCHEME_SWITCH_PARAMS>());
}

void SchemeManagerWidget::OnSigAsyncProgress(qlonglong nProgress)
{
    m_progress->SetProgress(nProgress);
}

void SchemeManagerWidget::OnSigEndAsyncOperate(int nThreadType, QString strInfo, bool bResult)
{
    m_progress->SetProgress(0);
    m_progress->close();
    switch (nThreadType) {
    case ASYNC_OP_SWITCH_LOHEME:
        if (bResult) {
            LOTQR_LOG(oxalog::Debug, "LoadScheme Progress End");
            m_list->SetCurrentScheme(m_switchTarget);
            emit SigSwitchScheme(m_editAfterSwitch);
            if (m_editAfterSwitch)
                hide();
            return;
        }
        Fail(strInfo);
        // The camera may run neither scheme now: the owner reads it again.
        if (strInfo == TqLoAsyncOperateThread::tr("Switch Project Failed And Back Failed")) {
            emit SigSwitchScheme(m_editAfterSwitch);
            StartRefreshThread();
        }
        return;
    case ASYNC_OP_CREATE_LOHEME:
        if (!bResult) {
            Fail(strInfo);
            return;
        }
        LOTQR_LOG(oxalog::Debug, "CreateScheme Progress End");
        emit SigCreateScheme();
        hide();
        return;
    case ASYNC_OP_IMPORT_LOHEME:
        if (bResult)
            StartRefreshThread();
        else
            Fail(tr("Importing project failed."));
        return;
    case ASYNC_OP_COPY_LOHEME:
        if (!bResult) {
            Fail(strInfo);
            return;
        }
        LOTQR_LOG(oxalog::Debug, "CopyScheme Progress End");
        StartRefreshThread();
        emit SigUpdateRunInfo();
        return;
    default:
        return;
    }
}

void SchemeManagerWidget::OnSigCreateScheme(QVariant varSchemeInfo)
{
    if (!m_list)
        return;
    m_list->AddOrUpdateScheme(varSchemeInfo.value<SCHEME_INFO>());
    emit SigUpdateRunInfo();
}

void SchemeManagerWidget::OnSigUpdateScheme(QVariant varSchemeInfo)
{
    if (m_list)
        m_list->AddOrUpdateScheme(varSchemeInfo.value<SCHEME_INFO>());
}

void SchemeManagerWidget::OnSigDelScheme(QString strSchemeName)
{
    if (m_list)
        m_list->RemoveScheme(strSchemeName);
}

void SchemeManagerWidget::OnSigClearAllScheme()
{
    if (m_list)
        m_list->ClearAllSchemes();
}

void SchemeManagerWidget::OnSigClearSchemeList()
{
    if (m_list)
        m_list->ClearSchemeList();
}

void SchemeManagerWidget::OnSigSchemeListRefreshThreadEnd(QString strCurSchemeName)
{
    if (m_list && !strCurSchemeName.isEmpty())
        m_list->SetCurrentScheme(strCurSchemeName);
}
