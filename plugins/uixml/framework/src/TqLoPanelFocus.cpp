// The focus actions: a lens position set or stepped, and the focus commands
// (automatic, fine, one-key). Each runs as a counted worker behind the
// loading dialog and then follows the lens, mirroring its position in the
// panel, until it settles or a minute passes without a move.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>

#include "OxaCamDefine.h"
#include "TqLoControlInterface.h"
#include "TqLoLiveDevices.h"
#include "TqLoModelState.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoSummaryParamWidget.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZevTools.h"

using namespace TqLoParseUIXml;

namespace {

constexpr qint64 kWatchLimitMs = 60000;
// Status-0 polls that end the watch after the position stopped changing.
constexpr int kSettledPolls = 4;

QString FocusLoadingText(Node* node)
{
    return node && !node->strLoadingText.isEmpty()
               ? node->strLoadingText
               : QCoreApplication::translate("TqLoSummaryParamWidgetPrivate", "Feature Setting...");
}

} // namespace

void TqLoSummaryParamWidgetPrivate::StartFocusPositionWrite(Node* node, int nAction)
{
    ZEVCustomLoadingDialog::showLoading(FocusLoadingText(node), kPanelLoadingId);
    futureWrite = StartWorker([this, node, nAction] { FocusPositionProc(node, nAction); });
}

void TqLoSummaryParamWidgetPrivate::StartFocusCommand(Node* node, int nAction)
{
    ZEVCustomLoadingDialog::showLoading(FocusLoadingText(node), kPanelLoadingId);
    futureWrite = StartWorker([this, node, nAction] { FocusCommandProc(node, nAction); });
}

void TqLoSummaryParamWidgetPrivate::FocusPositionProc(Node* node, int nAction)
{
    QMutexLocker moduleLock(GetModuleMutex(nModuleId));
    if (!DeviceGuard() || !node)
        return;
    Node* position = node->listChildren.size() >= 2 ? node->listChildren.at(1) : nullptr;
    bool ok = true;
    if (position) {
        // The slider's edit, if any, ends here: the module's mutex keeps
        // reads off until it is written.
        qint64 p = (position->pValue ? position->pValue->takeEdit() : position->value()).toLongLong();
        {
            QMutexLocker step(GetDeviceMutex(pDevice));
            pDevice->SetCurrentModule(nModuleId);
            OXA_STRUCT_INTVALUE stepValue{};
            if ((nAction == PARAM_ACTION_FOCUS_POSITION_ADD || nAction == PARAM_ACTION_FOCUS_POSITION_REDUCE) &&
                DeviceGuard() &&
                pDevice->GetIntegerNodeValue(GetFocusStepNodeName().toLocal8Bit().constData(), &stepValue, true)) {
                p += nAction == PARAM_ACTION_FOCUS_POSITION_ADD ? stepValue.nCurValue : -stepValue.nCurValue;
                if (position->pValue)
                    position->pValue->assign(p);
                emit pPanel->sigUpdated(position);
            }
            ok = DeviceGuard() && pDevice->SetIntegerNodeValue(position->strParamName.toLocal8Bit().constData(), p);
        }
        if (ok)
            WatchFocusMotion(QString(), p);
    }
    EndFocusAction(node, position, ok);
}

void TqLoSummaryParamWidgetPrivate::FocusCommandProc(Node* node, int nAction)
{
    if (!DeviceGuard() || !node)
        return;
    const QString statusNode = node->mapAttributes.value(QStringLiteral("ui_param_linkage_name"));
    const QList<Node*>& children = node->listChildren;
    Node* command = node;
    if (nAction == PARAM_ACTION_FOCUS_COMMAND)
        command = children.value(0);
    else if (nAction == PARAM_ACTION_FOCUS_COMMAND_2 && children.size() >= 2)
        command = children.value(children.size() == 2 ? 1 : 2);
    bool ok = true;
    if (command) {
        {
            QMutexLocker step(GetDeviceMutex(pDevice));
            pDevice->SetCurrentModule(nModuleId);
            ok = DeviceGuard() && pDevice->SetCommandNodeValue(command->strParamName.toLocal8Bit().constData());
        }
        if (ok)
            WatchFocusMotion(statusNode, -1);
    }
    EndFocusAction(node, command, ok);
}

void TqLoSummaryParamWidgetPrivate::EndFocusAction(Node* actionNode, Node* written, bool ok)
{
    // A panel that detaches meanwhile hides the dialog itself.
    if (!DeviceGuard())
        return;
    if (written)
        UpdateRelatedNodes(written, true, true);
    emit pPanel->sigParamAction(PARAM_ACTION_NODE_WRITE_DONE, actionNode);
    if (ok || !written || !DeviceGuard())
        return;
    const bool chinese = TQRInterface::language(false) == QLatin1String("CH");
    PostWarning(tr("Set \"%1\" Failed : ").arg(chinese ? written->strDisplayNameCn : written->strDisplayNameEn) +
                pDevice->GetLastErrorString());
}

void TqLoSummaryParamWidgetPrivate::WatchFocusMotion(const QString& statusNode, qint64 target)
{
    QString positionName;
    QString companionName;
    GetFocusNodeNames(&positionName, &companionName);
    Node* position = positionName.isEmpty() ? nullptr : FindNodeByName(positionName);
    Node* companion = companionName.isEmpty() ? nullptr : FindNodeByName(companionName);
    if (!position || !companion)
        return;
    QElapsedTimer steady;
    steady.start();
    const std::function<qint64()> clock = fnFocusClock ? fnFocusClock : [&steady] { return steady.elapsed(); };
    const QByteArray positionKey = positionName.toLocal8Bit();
    const QByteArray companionKey = companionName.toLocal8Bit();
    const QByteArray statusKey = statusNode.toLocal8Bit();
    qint64 last = -2;
    int countdown = kSettledPolls;
    qint64 changedAt = clock();
    while (DeviceGuard()) {
        QMutexLocker step(GetDeviceMutex(pDevice));
        pDevice->SetCurrentModule(nModuleId);
        OXA_STRUCT_INTVALUE record{};
        if (!DeviceGuard() || !pDevice->GetIntegerNodeValue(positionKey.constData(), &record, true))
            return;
        if (record.nCurValue != last) {
            last = record.nCurValue;
            countdown = kSettledPolls;
            changedAt = clock();
            position->SetDeviceValue(&record);
            OXA_STRUCT_INTVALUE other{};
            if (!statusNode.isEmpty() && DeviceGuard() &&
                pDevice->GetIntegerNodeValue(companionKey.constData(), &other, true))
                companion->SetDeviceValue(&other);
            emit pPanel->sigUpdated(position);
        } else {
            OXA_STRUCT_INTVALUE status{};
            if (!statusNode.isEmpty() && DeviceGuard() &&
                pDevice->GetIntegerNodeValue(statusKey.constData(), &status, true)) {
                if (status.nCurValue == 0 && countdown-- <= 0)
                    return;
            } else if (last == target) {
                return;
            }
            if (clock() - changedAt > kWatchLimitMs)
                return;
        }
        step.unlock();
        if (!PauseWorker(nFocusPollMs))
            return;
    }
}
