// The title bar's Save Image button: start and stop recording the current
// camera's result pictures through the control plugin's recording tool.
#include "AppGlobals.h"
#include "CSaveImageInfoDlg.h"
#include "QPrevTitleBar.h"
#include "SaveImageTool.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"

namespace {
const QString kSaveNormal = QStringLiteral(":/Client/Button/saveImgBtn.png");
const QString kSaveSelected = QStringLiteral(":/Client/Button/saveImgBtn_sel.png");
const QString kSaveDisabled = QStringLiteral(":/Client/Button/saveImgBtn_dis.png");
} // namespace

void QPrevTitleBar::OnSaveBtnClicked()
{
    TqLoControlPluginInterface* tool = SaveImageTool();
    if (!tool)
        return;
    const int cameraId = GetCurrentCameraId();
    if (tool->GetSaveImageDeviceID() == cameraId) {
        // Stop taking frames, and wait while the ones received are converted.
        tool->StopSaveImage(cameraId, true);
        UpdateSaveButton();
        CSaveImageInfoDlg progress(cameraId, this);
        progress.exec();
        UpdateSaveButton();
        return;
    }
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(-1) : nullptr;
    // A start refused while a recording runs shows in the button's state;
    // one refused with nothing recording (a folder that cannot be written)
    // would otherwise leave the click without any answer.
    const bool refused = control && !control->StartSaveImage() && tool->GetSaveImageDeviceID() < 0;
    UpdateSaveButton();
    if (refused)
        ZEVCustomMessageBox::error(
            this, tr("Saving images could not start. Check that the folder set in \"Path Setting\" can be written."),
            tr("Prompt"));
}

void QPrevTitleBar::UpdateSaveButton()
{
    TqLoControlPluginInterface* tool = m_mode == 0 ? SaveImageTool() : nullptr;
    if (!tool)
        return;
    const int saving = tool->GetSaveImageDeviceID();
    if (saving == GetCurrentCameraId()) {
        m_btnSave->cSetBackgroundImage(kSaveSelected, 0);
        m_btnSave->cSetBackgroundImage(kSaveSelected, 1);
        m_btnSave->cSetBackgroundImage(kSaveNormal, 2);
        m_btnSave->setEnabled(true);
    } else {
        m_btnSave->cSetBackgroundImage(kSaveNormal, 0);
        m_btnSave->cSetBackgroundImage(kSaveSelected, 1);
        m_btnSave->cSetBackgroundImage(kSaveDisabled, 3);
        m_btnSave->setEnabled(saving < 0);
    }
    m_btnSave->update();
}
