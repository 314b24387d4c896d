// The panel's write path: a changed node is written once after a pause (or
// at once behind a loading dialog or the file-progress widget) by a worker
// that holds the module's mutex, re-reads what the write may have changed
// and reports back to the GUI thread.
#include <QDebug>
#include <QMutexLocker>
#include <QTimer>

#include "OxaLog.h"
#include "TqLoControlInterface.h"
#include "TqLoDeviceValues.h"
#include "TqLoLiveDevices.h"
#include "TqLoLogicValues.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"
#include "TqLoProgressWidgets.h"
#include "TqLoSummaryParamWidget.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZevTools.h"

using namespace TqLoParseUIXml;

namespace {

constexpr int kBooleanPauseMs = 300;
constexpr int kOtherPauseMs = 600;
// What the device takes of a string at most, its terminating zero included.
constexpr int kStringBuffer = 1024;

const QLatin1String kTriggerMode("TriggerMode");
const QLatin1String kFtpLinkCheck("FtpLinkCheck");
const QLatin1String kFixtureEnable("BaseimageSubFixtureEnable");
const QLatin1String kColorMatchRoiSelect("ColormatchRoiCustomSelect");

} // namespace

void TqLoSummaryParamWidgetPrivate::SetWritePending(Node* node, bool bPending)
{
    QMutexLocker lock(&mutexPending);
    if (bPending)
        setPendingWrites.insert(node);
    else
        setPendingWrites.remove(node);
}

void TqLoSummaryParamWidgetPrivate::WriteNodeValue(Node* node)
{
    if (!DeviceGuard() || !node)
        return;
    SetWritePending(node, true);
    if (node->bWaitForFinish) {
        ZEVCustomLoadingDialog::showLoading(node->strLoadingText.isEmpty() ? tr("Feature Setting...")
                                                                           : node->strLoadingText,
                                            kPanelLoadingId);
    } else if (node->bShowFileProgress) {
        TqLoProgressEasyWidget::StartProgress(pTopWindow, pDevice);
    } else if (node->bDelayedWrite) {
        GetWriteTimer(node)->start();
        return;
    }
    futureWrite = StartWorker([this, node] { setOneParamValueProc(node); });
}

QTimer* TqLoSummaryParamWidgetPrivate::GetWriteTimer(Node* node)
{
    QTimer*& timer = mapWriteTimers[node];
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setInterval(node->nType == NODE_TYPE_BOOLEAN ? kBooleanPauseMs : kOtherPauseMs);
        connect(timer, &QTimer::timeout, this, &TqLoSummaryParamWidgetPrivate::OnWriteTimeout);
    }
    return timer;
}

void TqLoSummaryParamWidgetPrivate::OnWriteTimeout()
{
    Node* node = mapWriteTimers.key(qobject_cast<QTimer*>(sender()), nullptr);
    if (node && !bStop)
        futureWrite = StartWorker([this, node] { setOneParamValueProc(node); });
}

bool TqLoSummaryParamWidgetPrivate::WriteByType(Node* node, const QVariant& value, bool* check, QString* error)
{
    const QByteArray name = node->strParamName.toLocal8Bit();
    const char* n = name.constData();
    switch (node->nType) {
    case NODE_TYPE_INTEGER:
        return pDevice->SetIntegerNodeValue(n, value.toLongLong());
    case NODE_TYPE_BOOLEAN:
        return pDevice->SetBoolNodeValue(n, value.toBool());
    case NODE_TYPE_FLOAT:
        // The stored number, not its two-decimal display text: a minimum of
        // 0.123 must not become 0.12 on the way.
        return pDevice->SetFloatNodeValue(n, float(value.toDouble()));
    case NODE_TYPE_STRING: {
        auto* v = node->valueAs<StringParamValue>();
        if (!v)
            return true;
        const int limit = v->nMaxLength > 0 ? qMin(v->nMaxLength, kStringBuffer) : kStringBuffer;
        QByteArray buffer(kStringBuffer, '\0');
        TQRInterface::string2Char(value.toString(), buffer.data(), limit, "UTF-8");
        return pDevice->SetStringNodeValue(n, buffer.constData());
    }
    case NODE_TYPE_COMMAND:
        return pDevice->SetCommandNodeValue(n);
    case NODE_TYPE_ENUMERATION: {
        const bool ok = pDevice->SetEnumNodeValue(n, unsigned(value.toLongLong()));
        if (ok && node->strParamName == kColorMatchRoiSelect) {
            bColorMatchRoiDefault = value.toLongLong() == 0;
            if (value.toLongLong() == 0 && DeviceGuard()) {
                pDevice->SetModelRoi(pDevice->GetModuleRoi());
                if (pThumbnailNode) {
                    ReadThumbnail();
                    emit pPanel->sigUpdated(pThumbnailNode);
                }
            }
        }
        return ok;
    }
    case NODE_TYPE_HIST_EDIT: {
        auto* h = node->valueAs<HistDataParamValue>();
        const auto lines = value.value<HistDataParamValue::Write>();
        if (!h || lines.nMode != 1)
            return true;
        bool ok = pDevice->SetIntegerNodeValue(h->strFirstSetNode.toLocal8Bit().constData(), lines.nFirst);
        if (!h->strSecondSetNode.isEmpty() && lines.nSecond >= 0)
            ok = pDevice->SetIntegerNodeValue(h->strSecondSetNode.toLocal8Bit().constData(), lines.nSecond);
        return ok;
    }
    case NODE_TYPE_SUB_SOURCE: {
        auto* v = node->valueAs<SubSourceParamValue>();
        if (!v)
            return true;
        const QString text = value.toString();
        if (!v->bAutoMode) {
            // "<module id> <module name>.<output>"
            const int source = text.section(QLatin1Char(' '), 0, 0).toInt();
            const QByteArray output = text.section(QLatin1Char('.'), 1).toLocal8Bit();
            pDevice->SubscribeModule(nModuleId, n, source, output.constData());
        }
        const bool ok = pDevice->SetStringNodeValue(n, text.toUtf8().constData());
        if (ok) {
            SetWritePending(node, false);
            ReadNodeValue(node, false);
            emit pPanel->sigUpdated(node);
        }
        return ok;
    }
    case NODE_TYPE_LOGIC_JUDGE:
    case NODE_TYPE_CONDITION_JUDGE: {
        auto* v = node->valueAs<OperatorJudgeParamValue>();
        return v && pDevice->setOperatorExitedEditList(nModuleId, &v->nJudgeMode, &v->listRows);
    }
    case NODE_TYPE_COMBINATION_JUDGE: {
        auto* v = node->valueAs<CombinationJudgeParamValue>();
        return v && pDevice->setCombinationJudgeExitedEditList(nModuleId, v->jsonJudge);
    }
    case NODE_TYPE_REG_EXP_RULE: {
        auto* v = node->valueAs<RegExpRuleEditParamValue>();
        if (!v || !pDevice->SetRegExpRule(nModuleId, value.toString()))
            return false;
        QString kept;
        const bool ok = pDevice->GetRegExpRule(nModuleId, &kept);
        // An edit made meanwhile keeps its rules for its own write.
        ParamValue::applyRead(v, [&] {
            v->strRulesXml = ok ? kept : QString();
            return true;
        });
        emit pPanel->sigUpdated(node);
        return ok;
    }
    case NODE_TYPE_ROI:
        *error = WriteRoi(node, value);
        return true;
    case NODE_TYPE_IMAGE_ROI:
        return WriteImageRoi(node, value);
    case NODE_TYPE_LIGHT:
        return WriteLight(node, value);
    case NODE_TYPE_VAR_CALC:
        *error = WriteVarCalc(node);
        return error->isEmpty();
    case NODE_TYPE_SCRIPT:
        *error = WriteScript(node);
        return error->isEmpty();
    case NODE_TYPE_AREA_FOCUS:
        return WriteAreaFocus(node, value);
    case NODE_TYPE_MODEL_LIST:
        return WriteModelList(node);
    case NODE_TYPE_ANOMALY_DETECT:
        // Its own text is the warning; no generic one is added.
        *error = WriteAnomalyDetect(node);
        *check = false;
        return error->isEmpty();
    case NODE_TYPE_TEMPLATE_TRAIN: {
        const bool ok = WriteTemplateTrain(node);
        if (ok)
            emit pPanel->sigUpdated(node);
        return ok;
    }
    default:
        return true;
    }
}

QString TqLoSummaryParamWidgetPrivate::FailureText(Node* node)
{
    if (node->strParamName == kFixtureEnable && !pDevice->CheckBaseImageExist())
        return tr("Please set one base image before set fixture enable.");
    const bool chinese = TQRInterface::language(false) == QLatin1String("CH");
    QString name = chinese ? node->strDisplayNameCn : node->strDisplayNameEn;
    if (name.isEmpty() && node->pParent)
        name = chinese ? node->pParent->strDisplayNameCn : node->pParent->strDisplayNameEn;
    return tr("Set \"%1\" Failed : ").arg(name) + pDevice->GetLastErrorString();
}

void TqLoSummaryParamWidgetPrivate::setOneParamValueProc(Node* node)
{
    QMutexLocker moduleLock(GetModuleMutex(nModuleId));
    if (!DeviceGuard() || !node || node->strParamName.isEmpty())
        return;
    QMutexLocker step(GetDeviceMutex(pDevice));
    pDevice->SetCurrentModule(nModuleId);
    qDebug() << "LOTQR setOneParamValue";
    // Taken under the values' lock: from here the pending mark keeps reads off.
    // What the write sends comes from this copy, not from the value.
    const QVariant value = node->pValue ? node->pValue->takeEdit() : node->value();
    if (fnWriteTaken)
        fnWriteTaken(node);
    QString error;
    QString info;
    if (!DeviceGuard())
        return;
    const bool trigger = node->strParamName == kTriggerMode;
    if (trigger)
        pDevice->StopRun();
    if (!DeviceGuard())
        return;

    if (node->nType == NODE_TYPE_HIST_EDIT) {
        if (node->valueAs<HistDataParamValue>() && value.value<HistDataParamValue::Write>().nMode == 0) {
            SetWritePending(node, false);
            emit pPanel->sigParamAction(PARAM_ACTION_NODE_READ_DONE, node);
            return;
        }
    }
    bool check = true;
    const bool ok = WriteByType(node, value, &check, &error);
    SetWritePending(node, false);
    if (node->nType == NODE_TYPE_AREA_FOCUS && !node->valueAs<AreaFocusParamValue>())
        return;

    if (ok && check) {
        // A template write keeps its result in the value, which a re-read clears.
        if (PanelLoadingShown() && node->nType != NODE_TYPE_TEMPLATE_TRAIN) {
            ReadNodeValue(node, false);
            emit pPanel->sigUpdated(node);
        }
    } else if (!ok && check) {
        if (!DeviceGuard())
            return;
        if (error.isEmpty())
            error = FailureText(node);
        ReadNodeValue(node, false);
        emit pPanel->sigUpdated(node);
        // The value is left out: it may be a secret.
        LOTQR_LOG(5, "Set param[%s] value failed:[%s]", node->strParamName.toLocal8Bit().constData(),
                  error.toLocal8Bit().constData());
    }
    UpdateRelatedNodes(node, true, true);
    if (!DeviceGuard())
        return;
    if (trigger)
        pDevice->StartContinuousRun();
    if (pDevice->IsBaseImageRunning() && DeviceGuard())
        pDevice->RunBaseImageMode();
    if (ok) {
        if (node->strParamName == kFtpLinkCheck)
            info = tr("Connected success!");
        RefreshHistogramsAfterWrite(node);
        RefreshColorFeatureAfterWrite(node);
    }
    RefreshOutlineAfterWrite(node, ok);
    emit pPanel->sigParamAction(PARAM_ACTION_NODE_WRITE_DONE, node);
    if (!error.isEmpty()) {
        SetMessageText(error);
        emit pPanel->sigParamAction(PARAM_ACTION_SHOW_WARNING, pMessageNode);
    }
    if (!info.isEmpty()) {
        SetMessageText(info);
        emit pPanel->sigParamAction(PARAM_ACTION_SHOW_INFO, pMessageNode);
    }
}
