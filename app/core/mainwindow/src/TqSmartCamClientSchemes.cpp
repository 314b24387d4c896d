// Scheme save, save-as and rename of the main window, and its reactions to
// the scheme manager, the central window and switching by digital input.
#include "TqSmartCamClient.h"

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "AsyncOperateType.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "OxaLog.h"
#include "SchemeManagerWidget.h"
#include "SchemeNameDialogs.h"
#include "SchemeNames.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoCentralWindow.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"
#include "TqLoControlPluginInterface.h"
#include "TqLoLabelEdit.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSaveDoneHintDlg.h"
#include "ZevTools.h"

namespace {
const QString& kUntitled = SchemeNames::Untitled();
} // namespace

void TqSmartCamClient::RunAsyncOperation(int type)
{
    if (m_asyncThread) {
        m_asyncThread->SetOperateType(type);
        m_asyncThread->start(QThread::InheritPriority);
    }
    if (m_progress) {
        m_progress->Start(type);
        m_progress->exec();
    }
}

void TqSmartCamClient::OnBtnRename()
{
    m_nameEditor->SetEditVisible(true);
    OnSigEditVisible(true);
}

void TqSmartCamClient::OnBtnReturn()
{
    m_nameEditor->SetEditVisible(false);
    OnSigEditVisible(false);
    TurnToSchemeRunWidget(true);
}

bool TqSmartCamClient::OnBtnSave()
{
    m_nameEditor->SetEditVisible(false);
    OnSigEditVisible(false);
    return SaveScheme();
}

void TqSmartCamClient::OnSigRunScheme()
{
    if (!OnBtnSave())
        return;
    m_nameEditor->SetEditVisible(false);
    OnSigEditVisible(false);
    TurnToSchemeRunWidget(true);
}

bool TqSmartCamClient::ExecSchemeNamingDialog(const QString& proposed)
{
    SchemeNamingWidget dialog(this);
    if (!dialog.InitUi())
        return false;
    dialog.SetSchemeName(proposed);
    dialog.SetExistingSchemeNames(m_schemeManager ? m_schemeManager->GetSchemeNames() : QStringList());
    if (dialog.exec() != 1)
        return false;
    m_newSchemeName = dialog.GetSchemeName();
    return true;
}

bool TqSmartCamClient::SaveScheme()
{
    m_newSchemeName = m_nameEditor->GetText();
    // Without a name nothing is saved: Done must not leave the wizard as if
    // the edits were kept.
    if (m_newSchemeName == kUntitled && !ExecSchemeNamingDialog(m_nameEditor->GetText()))
        return false;
    TqLoControlInterface* control = CameraControl();
    if (!control)
        return true;
    bool flag = false;
    if (!control->SaveProject(SchemeNameBuffer(m_newSchemeName).bytes, &flag)) {
        LOTQR_LOG(oxalog::Error, "Save project Fail %s", control->GetLastErrorString().toLocal8Bit().constData());
        ZEVCustomMessageBox::error(this, tr("Saving project failed."), tr("Prompt"));
        return false;
    }
    RunAsyncOperation(ASYNC_OP_SAVE_LOHEME);
    // Only the camera's confirmation counts as saved.
    return m_asyncThread && m_asyncThread->IsExecuted();
}

void TqSmartCamClient::OnBtnSaveAs()
{
    m_nameEditor->SetEditVisible(false);
    OnSigEditVisible(false);
    SchemeSaveAsWidget dialog(this);
    if (!dialog.InitUi())
        return;
    dialog.SetSchemeName(m_schemeName);
    dialog.SetExistingSchemeNames(m_schemeManager ? m_schemeManager->GetSchemeNames() : QStringList());
    if (dialog.exec() != 1)
        return;
    TqLoControlInterface* control = CameraControl();
    if (!control)
        return;
    if (!control->SaveProjectAs(SchemeNameBuffer(dialog.GetSchemeName()).bytes)) {
        LOTQR_LOG(oxalog::Error, "SaveAs project Fail %s", control->GetLastErrorString().toLocal8Bit().constData());
        ZEVCustomMessageBox::error(this, tr("Saving as failed."), tr("Prompt"));
        return;
    }
    RunAsyncOperation(ASYNC_OP_SAVE_AS_LOHEME);
}

void TqSmartCamClient::OnSigEditVisible(bool bVisible)
{
    m_btnRename->setVisible(!bVisible);
    if (bVisible) {
        m_nameEditor->SetFixedWidth(kNameEditorWidth);
        return;
    }
    const QString name = m_nameEditor->GetText();
    const QString current = m_schemeName;
    FitNameEditor(name);
    const QString title = tr("Prompt");
    if (name.isEmpty()) {
        ZEVCustomMessageBox::error(this, tr("Project name can't be empty"), title);
        m_nameEditor->SetText(current);
        return;
    }
    const int bytes = name.toUtf8().size();
    const QString tooLong = tr("Project name size is larger than %1").arg(kSchemeNameBytes);
    const QString unsupported = tr("Project name is not supported by camera.");
    if (current == kUntitled) {
        // Nothing on the camera to rename: the name waits for the next save.
        if (bytes <= kSchemeNameBytes && SchemeNames::PassesRule(name))
            return;
        ZEVCustomMessageBox::error(this, bytes > kSchemeNameBytes ? tooLong : unsupported, title);
        m_nameEditor->SetText(kUntitled);
        return;
    }
    if (name == kUntitled) {
        ZEVCustomMessageBox::error(this, tr("Project name can't be named as Untitled"), title);
        m_nameEditor->SetText(current);
        return;
    }
    if (name == current)
        return;
    if (bytes > kSchemeNameBytes || !SchemeNames::PassesRule(name)) {
        ZEVCustomMessageBox::error(this, bytes > kSchemeNameBytes ? tooLong : unsupported, title);
        m_nameEditor->SetText(current);
        return;
    }
    TqLoControlInterface* control = CameraControl();
    if (!control)
        return;
    if (control->RenameProject(SchemeNameBuffer(current).bytes, SchemeNameBuffer(name).bytes)) {
        RunAsyncOperation(ASYNC_OP_RENAME_LOHEME);
        return;
    }
    m_nameEditor->SetText(current);
    LOTQR_LOG(oxalog::Error, "Renname project Fail %s", control->GetLastErrorString().toLocal8Bit().constData());
    ZEVCustomMessageBox::error(this, tr("Renaming project failed."), title);
}

void TqSmartCamClient::OnSigAsyncProgress(qlonglong nProgress)
{
    if (m_progress)
        m_progress->SetProgress(nProgress);
}

void TqSmartCamClient::OnSigEndAsyncOperate(int nThreadType, QString strInfo, bool bResult)
{
    if (m_progress) {
        m_progress->SetProgress(0);
        m_progress->close();
    }
    const QString title = tr("Prompt");
    switch (nThreadType) {
    case ASYNC_OP_SAVE_LOHEME:
        LOTQR_LOG(oxalog::Debug, "SaveScheme Progress End");
        if (bResult) {
            if (m_central && m_central->IsEditAtFirstStep()) {
                LOTQR_LOG(oxalog::Debug, "Recover Camera Img");
                ListenRegistry::GetInstance()->Broadcast(NOTIFY_ASYNC_OPERATION_ENDED, nullptr);
            }
            m_schemeName = m_newSchemeName;
            m_btnSaveAs->setEnabled(true);
        } else {
            ZEVCustomMessageBox::error(this, strInfo, title);
        }
        m_nameEditor->SetText(m_schemeName);
        break;
    case ASYNC_OP_SAVE_AS_LOHEME:
        LOTQR_LOG(oxalog::Debug, "SaveAsScheme Progress End");
        if (bResult) {
            if (TqLoControlInterface* control = CameraControl()) {
                m_schemeName = control->GetCurrentSolutionName();
                m_nameEditor->SetText(m_schemeName);
            }
            ZEVCustomMessageBox::information(this, tr("Saved."), title);
        } else {
            ZEVCustomMessageBox::error(this, strInfo, title);
        }
        break;
    case ASYNC_OP_RENAME_LOHEME:
        LOTQR_LOG(oxalog::Debug, "RenameScheme Progress End");
        if (bResult) {
            m_schemeName = m_nameEditor->GetText();
        } else {
            m_nameEditor->SetText(m_schemeName);
            ZEVCustomMessageBox::error(this, strInfo, title);
        }
        break;
    default:
        break;
    }
}

void TqSmartCamClient::OnSigCreateScheme()
{
    SetPluginsControl();
    UpdateTestImageRenderMode(CameraControl());
    m_central->RefreshRunInfo();
    if (ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin()) {
        toolBox->DeleteAddToolDialog();
        toolBox->CloseToolEditDialog();
    }
    TurnToSchemeEditWidget(true);
}

void TqSmartCamClient::OnSigEditScheme()
{
    if (GetRunState() == RUN_MODE_CONTINUOUS
        && ZEVCustomMessageBox::ask(this, tr("Before editing the project or the tools, the running of the project will stop. Continue?"),
                                    QString(), 3) != ZEVCustomMessageBox::Ok)
        return;
    TqLoControlPluginInterface* plugin = ControlPlugin();
    if (plugin && plugin->GetSaveImageDeviceID() == GetCurrentCameraId()) {
        plugin->StopSaveImage(GetCurrentCameraId(), 1);
        ListenRegistry::GetInstance()->Broadcast(NOTIFY_STOP_RUN_FOR_EDIT, nullptr);
    }
    TurnToSchemeEditWidget(false);
}

void TqSmartCamClient::OnSigUpdateRunInfo()
{
    if (m_central)
        m_central->RefreshRunInfo();
}

void TqSmartCamClient::OnUpdateScheme()
{
    if (m_schemeManager)
        m_schemeManager->StartRefreshThread();
}

void TqSmartCamClient::OnSigSwitchScheme(bool bIsNeedEdit)
{
    SetPluginsControl();
    UpdateIfModuleStatus();
    if (TqLoControlInterface* control = CameraControl()) {
        m_schemeName = control->GetCurrentSolutionName();
        UpdateTestImageRenderMode(control);
    }
    m_central->RefreshRunInfo();
    if (m_schemeManager && m_schemeManager->isVisible())
        m_schemeManager->StartRefreshThread();
    if (bIsNeedEdit)
        TurnToSchemeEditWidget(false);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_SWITCHED, nullptr);
}

void TqSmartCamClient::OnSchemeSwitching()
{
    if (m_schemeSwitching)
        return;
    ZEVCustomLoadingDialog::showLoading(tr("Scheme switching..."));
    m_schemeSwitching = true;
}

void TqSmartCamClient::OnSchemeSwitched(bool bOK)
{
    if (!m_schemeSwitching)
        return;
    TurnToSchemeRunWidget(true);
    ZEVCustomLoadingDialog::hideLoading();
    m_schemeSwitching = false;
    if (!bOK) {
        ZEVCustomMessageBox::error(this, tr("Scheme Switch failed."), tr("Prompt"));
        return;
    }
    ZEVCustomSaveDoneHintDlg hint(this, QString(), QString());
    hint.SetLinkButtonVisible(false);
    hint.SetMsgText(tr("Scheme Switch Success."), QString());
    hint.exec();
    OnSigSwitchScheme(false);
}
