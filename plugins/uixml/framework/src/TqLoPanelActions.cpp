// What the panel does for an editor's or a worker's action, and the hand-on
// to the host's callback, always on the GUI thread.
#include <QMutexLocker>
#include <QPointer>

#include "TqLoControlInterface.h"
#include "TqLoLiveDevices.h"
#include "TqLoOneParamWidget.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoProgressWidgets.h"
#include "TqLoRegionValues.h"
#include "TqLoSummaryParamWidget.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomMessageBox.h"

using namespace TqLoParseUIXml;

namespace {

// The one message box any panel shows; a detaching panel closes it.
QPointer<ZEVCustomMessageBox>& CurrentMessageBox()
{
    static QPointer<ZEVCustomMessageBox> box;
    return box;
}

} // namespace

void CloseCurrentMessageBox()
{
    // Closing ends its exec; the panel that runs it deletes it then, once.
    if (ZEVCustomMessageBox* box = CurrentMessageBox())
        box->close();
}

void TqLoSummaryParamWidgetPrivate::SetMessageText(const QString& text)
{
    QMutexLocker lock(&mutexPending);
    pMessageNode->strDisplayName = text;
    listMessageTexts << text;
}

QString TqLoSummaryParamWidgetPrivate::TakeMessageText()
{
    QMutexLocker lock(&mutexPending);
    return listMessageTexts.isEmpty() ? pMessageNode->strDisplayName : listMessageTexts.takeFirst();
}

void TqLoSummaryParamWidgetPrivate::PostWarning(const QString& text)
{
    SetMessageText(text);
    emit pPanel->sigParamAction(PARAM_ACTION_SHOW_WARNING, pMessageNode);
}

bool TqLoSummaryParamWidgetPrivate::ReadNodeLocked(Node* node, bool bUpdateAccess)
{
    if (!DeviceGuard())
        return false;
    QMutexLocker moduleLock(GetModuleMutex(nModuleId));
    if (!DeviceGuard())
        return false;
    QMutexLocker step(GetDeviceMutex(pDevice));
    pDevice->SetCurrentModule(nModuleId);
    return ReadNodeValue(node, bUpdateAccess);
}

bool TqLoSummaryParamWidgetPrivate::ShowMessage(int hintStyle)
{
    // Its text, taken now: a later worker may put another there.
    const QString text = TakeMessageText();
    QPointer<TqLoSummaryParamWidgetPrivate> alive = this;
    QPointer<ZEVCustomMessageBox> box = new ZEVCustomMessageBox(pTopWindow);
    CurrentMessageBox() = box;
    box->cSetHintStyle(hintStyle);
    if (DeviceGuard()) {
        box->cSetText(text);
        box->cEndSetParameter();
        box->exec();
    }
    // The panel may have been destroyed inside exec (its Detach closed the
    // box); the box goes once either way.
    delete box.data();
    CurrentMessageBox() = nullptr;
    return !alive.isNull();
}

void TqLoSummaryParamWidgetPrivate::EnableOtherEditors(bool bEnable, Node* node)
{
    for (TqLoOneParamWidget* editor : qAsConst(listEditors))
        if (!editor->ContainsNode(node))
            editor->SetParamEnabled(bEnable);
}

void TqLoSummaryParamWidgetPrivate::OnParamAction(int nAction, Node* node)
{
    if (!DeviceGuard())
        return;
    switch (nAction) {
    case PARAM_ACTION_VALUE_CHANGED:
        WriteNodeValue(node);
        break;
    case PARAM_ACTION_RELOAD_NODE:
        ReadNodeLocked(node, false);
        emit pPanel->sigUpdated(node);
        break;
    case PARAM_ACTION_TEST_RUN_START:
        pPanel->SetEditorsEnabled(false, {node});
        break;
    case PARAM_ACTION_TEST_RUN_STOP:
        pPanel->SetEditorsEnabled(true, {});
        break;
    case PARAM_ACTION_ROI_EDIT_BEGIN:
        {
            QMutexLocker moduleLock(GetModuleMutex(nModuleId));
            QMutexLocker step(GetDeviceMutex(pDevice));
            pDevice->SetCurrentModule(nModuleId);
            ReadRoi(node);
        }
        pEditingRoiNode = node;
        break;
    case PARAM_ACTION_ROI_EDIT_END:
    case PARAM_ACTION_ROI_HIDE:
        pEditingRoiNode = nullptr;
        break;
    case PARAM_ACTION_ROI_RESET: {
        auto* region = node ? node->valueAs<ROIParamValue>() : nullptr;
        if (!region || !DeviceGuard())
            return;
        {
            QMutexLocker moduleLock(GetModuleMutex(nModuleId));
            QMutexLocker step(GetDeviceMutex(pDevice));
            pDevice->SetCurrentModule(nModuleId);
            const QString empty = QStringLiteral("{}");
            region->bModelRoi ? pDevice->SetModelRoi(empty) : pDevice->SetModuleRoi(empty);
        }
        pEditingRoiNode = nullptr;
        nAction = PARAM_ACTION_ROI_EDIT_END;
        break;
    }
    case PARAM_ACTION_HISTOGRAM_SHOW:
        // The host hears of the histogram once it is read.
        {
            QMutexLocker moduleLock(GetModuleMutex(nModuleId));
            QMutexLocker step(GetDeviceMutex(pDevice));
            ReadHistogram(node, true);
        }
        OnParamAction(PARAM_ACTION_HISTOGRAM_UPDATED, node);
        return;
    case PARAM_ACTION_COLOR_FEATURE_READ: {
        QMutexLocker moduleLock(GetModuleMutex(nModuleId));
        QMutexLocker step(GetDeviceMutex(pDevice));
        readColorFeatureParam(node);
        break;
    }
    case PARAM_ACTION_FOCUS_POSITION_SET:
    case PARAM_ACTION_FOCUS_POSITION_ADD:
    case PARAM_ACTION_FOCUS_POSITION_REDUCE:
        StartFocusPositionWrite(node, nAction);
        break;
    case PARAM_ACTION_FOCUS_COMMAND:
    case PARAM_ACTION_FOCUS_COMMAND_2:
    case PARAM_ACTION_ONE_KEY_ADJUST:
        StartFocusCommand(node, nAction);
        break;
    case PARAM_ACTION_TRAIN:
        StartTraining(node);
        break;
    case PARAM_ACTION_EXPORT_MATCH_CALIB:
        ExportMatchCalibData();
        break;
    case PARAM_ACTION_EDIT_CALIB_POINTS:
        if (!OpenCalibPointDialog(node))
            return;
        break;
    case PARAM_ACTION_EXPORT_BOARD_CALIB:
        ExportBoardCalibData();
        break;
    case PARAM_ACTION_ENABLE_OTHERS:
        EnableOtherEditors(true, node);
        break;
    case PARAM_ACTION_DISABLE_OTHERS:
        EnableOtherEditors(false, node);
        break;
    case PARAM_ACTION_SHOW_WARNING:
        if (!ShowMessage(ZEVCustomMessageBox::WarningHint))
            return;
        break;
    case PARAM_ACTION_NODE_READ_DONE:
        if (TqLoOneParamWidget* editor = FindWidgetByNode(node))
            editor->OnNodeRead();
        break;
    case PARAM_ACTION_NODE_WRITE_DONE:
        ZEVCustomLoadingDialog::hideLoading(kPanelLoadingId);
        TqLoProgressEasyWidget::StopProgress();
        if (TqLoOneParamWidget* editor = FindWidgetByNode(node))
            editor->OnNodeWritten();
        break;
    case PARAM_ACTION_SHOW_INFO:
        if (!ShowMessage(ZEVCustomMessageBox::InformationHint))
            return;
        break;
    default:
        break;
    }
    if (!DeviceGuard() || !pfnActionCallback)
        return;
    pfnActionCallback(nAction, node, pUserData, pDevice);
    if (!DeviceGuard())
        return;
    switch (nAction) {
    case PARAM_ACTION_IO_PARAM_OPTION:
        ReadNodeLocked(node, false);
        emit pPanel->sigUpdated(node);
        break;
    case PARAM_ACTION_IMAGE_FROM_CURRENT:
    case PARAM_ACTION_IMAGE_FROM_HISTORY:
    case PARAM_ACTION_IMAGE_FROM_PC:
        ReloadAllNodes();
        break;
    case PARAM_ACTION_IMAGE_FROM_CURRENT_FOR_TRAIN:
        StartWorker([this, node] { ReadNodeLocked(node, false); });
        break;
    default:
        break;
    }
}
