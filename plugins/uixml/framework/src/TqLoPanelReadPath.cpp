// The panel's read path: the read worker (a first full read, then polling
// while shown), single-node reads with their access state, and the refresh
// of the editors on the GUI thread.
#include <QDebug>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QMutexLocker>
#include <QtConcurrent>

#include <memory>

#include "OxaCamDefine.h"
#include "TqLoControlInterface.h"
#include "TqLoLiveDevices.h"
#include "TqLoOneParamWidget.h"
#include "TqLoParamGroupBox.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"
#include "TqLoSummaryParamWidget.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZEVCustomPushButton.h"

using namespace TqLoParseUIXml;

namespace {

constexpr int kPollPeriodMs = 3000;
constexpr int kSleepStepMs = 5;

// Whether the panels' loading dialog is shown, for workers: the dialog's
// own state may be read on the GUI thread only.
class LoadingWatch : public QObject
{
public:
    std::atomic<bool> bShown{false};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            bShown = true;
        else if (event->type() == QEvent::Hide)
            bShown = false;
        return QObject::eventFilter(watched, event);
    }
};

LoadingWatch& Watch()
{
    static LoadingWatch watch;
    return watch;
}

} // namespace

void WatchPanelLoading()
{
    static bool installed = false;
    if (installed)
        return;
    if (ZEVCustomLoadingDialog* dialog = ZEVCustomLoadingDialog::loadingDialog(kPanelLoadingId)) {
        Watch().bShown = dialog->isVisible();
        dialog->installEventFilter(&Watch());
        installed = true;
    }
}

bool PanelLoadingShown()
{
    return Watch().bShown;
}

bool TqLoSummaryParamWidgetPrivate::DeviceGuard() const
{
    return !bStop && pDevice && IsLiveDevice(pDevice);
}

bool TqLoSummaryParamWidgetPrivate::ReadGoesOn() const
{
    return !bStopRead && DeviceGuard();
}

bool TqLoSummaryParamWidgetPrivate::IsWritePending(Node* node) const
{
    QMutexLocker lock(&mutexPending);
    return setPendingWrites.contains(node);
}

void TqLoSummaryParamWidgetPrivate::ReloadAllNodes()
{
    if (!DeviceGuard())
        return;
    pDevice->InvalidateNodes();
    // Only the read worker is stopped: a write worker in flight must not
    // see the panel stopping and give up its write.
    if (futureRead.isRunning()) {
        bStopRead = true;
        WakeReadWorker();
        futureRead.waitForFinished();
        bStopRead = false;
    }
    // A hidden panel reads nothing: its worker starts when the panel is shown.
    if (!bShown) {
        bFirstPassDone = false;
        bReadWhenShown = true;
        return;
    }
    futureRead = StartWorker([this] { ReadAllNodesProc(); });
}

void TqLoSummaryParamWidgetPrivate::OnPanelShown()
{
    bShown = true;
    if (!bReadWhenShown) {
        WakeReadWorker();
        return;
    }
    bReadWhenShown = false;
    if (DeviceGuard())
        futureRead = StartWorker([this] { ReadAllNodesProc(); });
}

void TqLoSummaryParamWidgetPrivate::ReadAllNodesProc()
{
    bFirstPassDone = false;
    QMutex* moduleMutex = GetModuleMutex(nModuleId);
    {
        QMutexLocker lock(moduleMutex);
        for (TqLoOneParamWidget* editor : qAsConst(listEditors))
            if (Node* n = editor->GetNode(); n && n->pValue)
                n->pValue->bLocked = false;
    }
    bool anyPolled = false;
    while (ReadGoesOn()) {
        QElapsedTimer pass;
        pass.start();
        QList<Node*> snapshot;
        {
            QMutexLocker lock(moduleMutex);
            snapshot = listNodes;
        }
        bool complete = true;
        for (Node* node : qAsConst(snapshot)) {
            if (!ReadGoesOn())
                return;
            if (PanelLoadingShown()) {
                anyPolled = anyPolled || node->bPolling;
                complete = false;
                break;
            }
            if (!bFirstPassDone || node->bPolling) {
                QMutexLocker lock(moduleMutex);
                if (!bShown) {
                    complete = false;
                    anyPolled = anyPolled || node->bPolling;
                    break;
                }
                if (!ReadGoesOn())
                    return;
                QMutexLocker step(GetDeviceMutex(pDevice));
                pDevice->SetCurrentModule(nModuleId);
                if (node->pValue)
                    node->pValue->buildDescription();
                ReadNodeValue(node, true);
                if (node->pValue && node->pValue->updateDescription()) {
                    UpdateRelatedNodes(node, bFirstPassDone, false);
                    if (bFirstPassDone)
                        emit pPanel->sigUpdated(node);
                }
            }
            anyPolled = anyPolled || node->bPolling;
        }
        // Stopped during the last node: a pass that a reload cut short is
        // not reported (the new worker reports its own).
        if (!ReadGoesOn())
            return;
        if (complete) {
            if (!bFirstPassDone) {
                emit pPanel->sigUpdated(nullptr);
                bFirstPassDone = true;
            }
            if (!anyPolled)
                return;
        } else if (bFirstPassDone && !anyPolled) {
            return;
        }
        if (bFirstPassDone) {
            while (ReadGoesOn() && pass.elapsed() < kPollPeriodMs)
                PauseReadWorker(int(kPollPeriodMs - pass.elapsed()));
        } else {
            PauseReadWorker(kSleepStepMs);
        }
    }
}

void TqLoSummaryParamWidgetPrivate::PauseReadWorker(int ms)
{
    QMutexLocker lock(&mutexWake);
    const quint64 seen = nWakes;
    const QDeadlineTimer deadline(ms);
    while (!bStop && !bStopRead && nWakes == seen && !deadline.hasExpired())
        condWake.wait(&mutexWake, deadline);
}

bool TqLoSummaryParamWidgetPrivate::PauseWorker(int ms)
{
    {
        QMutexLocker lock(&mutexWake);
        const QDeadlineTimer deadline(ms);
        while (!bStop && !deadline.hasExpired())
            condWake.wait(&mutexWake, deadline);
    }
    return DeviceGuard();
}

void TqLoSummaryParamWidgetPrivate::WakeReadWorker()
{
    QMutexLocker lock(&mutexWake);
    ++nWakes;
    condWake.wakeAll();
}

bool TqLoSummaryParamWidgetPrivate::TakeNodeFromDevice(Node* node)
{
    const QByteArray name = node->strParamName.toLocal8Bit();
    const char* n = name.constData();
    switch (node->nType) {
    case NODE_TYPE_INTEGER: {
        OXA_STRUCT_INTVALUE r{};
        return pDevice->GetIntegerNodeValue(n, &r, true) && StoreRead(node, [&] { node->SetDeviceValue(&r); });
    }
    case NODE_TYPE_BOOLEAN: {
        bool b = false;
        return pDevice->GetBoolNodeValue(n, &b, 1) && StoreRead(node, [&] {
                   if (node->pValue)
                       node->pValue->assign(b);
               });
    }
    case NODE_TYPE_FLOAT: {
        OXA_STRUCT_FLOATVALUE r{};
        return pDevice->GetFloatNodeValue(n, &r, 1) && StoreRead(node, [&] { node->SetDeviceValue(&r); });
    }
    case NODE_TYPE_SUB_SOURCE:
        return ReadSubSource(node);
    case NODE_TYPE_STRING: {
        auto* v = node->valueAs<StringParamValue>();
        if (!v)
            return false;
        QString text;
        int maxLength = 0;
        return pDevice->GetStringNodeValue(n, &text, &maxLength, true) && StoreRead(node, [&] {
                   v->strValue = text;
                   v->nMaxLength = maxLength;
               });
    }
    case NODE_TYPE_ENUMERATION: {
        auto r = std::make_unique<OXA_STRUCT_ENUMVALUE>();
        if (!pDevice->GetEnumNodeValue(n, r.get(), 1) || !StoreRead(node, [&] { node->SetDeviceValue(r.get()); }))
            return false;
        if (auto* e = node->valueAs<EnumParamValue>()) {
            ReadEnumEntryStates(e);
            if (node->strParamName == QLatin1String("ColormatchRoiCustomSelect"))
                bColorMatchRoiDefault = e->nValue == 0;
        }
        return true;
    }
    case NODE_TYPE_IMAGE_ROI: {
        bool mirror = false;
        if (!pDevice->GetBoolNodeValue("MirrorXEnable", &mirror, 1))
            return false;
        auto* v = node->valueAs<ImageROIParamValue>();
        return !v || StoreRead(node, [&] { v->bMirrorX = mirror; });
    }
    case NODE_TYPE_THUMBNAIL:
        pThumbnailNode = node;
        ReadThumbnail();
        return false;
    case NODE_TYPE_LIGHT:
        return ReadLight(node);
    case NODE_TYPE_LOGIC_JUDGE:
    case NODE_TYPE_CONDITION_JUDGE:
    case NODE_TYPE_COMBINATION_JUDGE:
        return ReadJudge(node);
    case NODE_TYPE_VAR_CALC:
        return ReadVarCalc(node);
    case NODE_TYPE_SCRIPT:
        return ReadScript(node);
    case NODE_TYPE_REG_EXP_RULE:
        return ReadRegExpRule(node);
    case NODE_TYPE_ANOMALY_DETECT:
        return ReadAnomalyDetect(node, true);
    case NODE_TYPE_TEMPLATE_TRAIN:
        return ReadTemplateTrain(node);
    case NODE_TYPE_MODEL_LIST:
        return ReadModelList(node);
    case NODE_TYPE_NONE:
    case NODE_TYPE_COMMAND:
    case NODE_TYPE_HIST_EDIT:
    case NODE_TYPE_COLOR_FEATURE:
    case NODE_TYPE_EDIT_CALIB_POINT:
    case NODE_TYPE_AREA_FOCUS:
        return true;
    default:
        // Regions, histograms and colour features are read on request;
        // models have readers of their own.
        return false;
    }
}

bool TqLoSummaryParamWidgetPrivate::StoreRead(Node* node, const std::function<void()>& store)
{
    // A value read while an edit of the node waits for its write, or after
    // a detach, is not taken: it would put back what the editor replaced.
    return ParamValue::applyRead(node->pValue.get(), [&] {
        if (IsWritePending(node) || !DeviceGuard())
            return false;
        store();
        return true;
    });
}

bool TqLoSummaryParamWidgetPrivate::ReadNodeValue(Node* node, bool bUpdateAccess)
{
    if (!DeviceGuard() || !node || node->strParamName.isEmpty())
        return false;
    if (IsWritePending(node) || !node->bReadFromDevice)
        return false;
    if (listHiddenNodes.contains(node)) {
        if (node->pValue)
            node->pValue->bVisible = false;
        return true;
    }
    const bool read = TakeNodeFromDevice(node);
    if (bUpdateAccess)
        UpdateNodeAccess(node);
    if (!DeviceGuard())
        return false;
    if (read)
        return true;
    qDebug().noquote() << "read of" << node->strParamName << "failed:" << pDevice->GetLastErrorString();
    return false;
}

void TqLoSummaryParamWidgetPrivate::UpdateNodeAccess(Node* node)
{
    ParamValue* v = node->pValue.get();
    if (!v)
        return;
    v->bLocked = false;
    v->bVisible = true;
    if (!DeviceGuard())
        return;
    int mode = 0;
    if (pDevice->GetNodeAccessMode(node->strParamName.toLocal8Bit().constData(), &mode)) {
        if (mode == 3) {
            v->bLocked = true;
        } else if (mode != 2 && mode != 4) {
            v->bVisible = false;
            return;
        }
    }
    if (!ReadFlagNode(node->strImplementedNode, true)) {
        if (DeviceGuard())
            v->bVisible = false;
        return;
    }
    if (!ReadFlagNode(node->strAvailableNode, true)) {
        if (DeviceGuard())
            v->bVisible = false;
        return;
    }
    v->bLocked = ReadFlagNode(node->strLockedNode, false);
}

bool TqLoSummaryParamWidgetPrivate::ReadFlagNode(const QString& name, bool bDefault)
{
    if (name.isEmpty())
        return bDefault;
    if (!DeviceGuard())
        return false;
    OXA_STRUCT_INTVALUE r{};
    return pDevice->GetIntegerNodeValue(name.toLocal8Bit().constData(), &r, true) && r.nCurValue != 0;
}

void TqLoSummaryParamWidgetPrivate::ReadEnumEntryStates(EnumParamValue* value)
{
    // An empty name passes; a failing guard or read fails.
    auto reads = [this](const QString& name, auto pass) {
        if (name.isEmpty())
            return true;
        if (!DeviceGuard())
            return false;
        OXA_STRUCT_INTVALUE r{};
        return pDevice->GetIntegerNodeValue(name.toLocal8Bit().constData(), &r, true) && pass(r.nCurValue);
    };
    for (EnumEntryInfo& entry : value->listEntries) {
        entry.bOffered = false;
        entry.bOffered = reads(entry.pIsAvailable, [](qint64 v) { return v > 0; }) &&
                         reads(entry.pIsImplemented, [](qint64 v) { return v > 0; }) &&
                         reads(entry.pIsLocked, [](qint64 v) { return v <= 0; });
    }
}

void TqLoSummaryParamWidgetPrivate::UpdateRelatedNodes(Node* node, bool bEmit, bool bRereadRelations)
{
    for (Node* r : listNodes) {
        Node* reported = nullptr;
        if (bRereadRelations && node->listRelationNames.contains(r->strParamName)) {
            ReadNodeValue(r, true);
            reported = r;
        } else if (node->listRelationTargets.contains(r->strParamName)) {
            if (r->pValue && node->pValue)
                r->pValue->bVisible = node->pValue->isEqual(node->varRelationValue);
            reported = r;
        } else if (!node->listLinkedNodes.isEmpty()) {
            if (node->listLinkedNodes.contains(r)) {
                r->varLinkedValue = node->value();
                reported = r;
            } else if (r->pParent && node->listLinkedNodes.contains(r->pParent)) {
                r->pParent->varLinkedValue = node->value();
                reported = r->pParent;
            }
        }
        if (reported && bEmit)
            emit pPanel->sigUpdated(reported);
    }
}

void TqLoSummaryParamWidgetPrivate::OnNodeUpdated(Node* node)
{
    if (!DeviceGuard())
        return;
    for (TqLoOneParamWidget* editor : qAsConst(listEditors))
        if (!node || editor->ContainsNode(node))
            editor->UpdateWidget();
    bool advancedVisible = false;
    for (TqLoParamGroupBox* box : qAsConst(listGroupBoxes))
        if (box->UpdateVisibility(bAdvancedShown) && box->IsAdvanced())
            advancedVisible = true;
    if (pAdvancedLabel && pFoldButton) {
        pAdvancedLabel->setVisible(advancedVisible);
        pFoldButton->setVisible(advancedVisible);
    }
}
