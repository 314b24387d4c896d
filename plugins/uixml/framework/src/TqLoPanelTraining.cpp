// The panel's training operations. The anomaly-detection and template
// training editors leave an operation code and its operand in their value;
// the write worker carries it out here and re-reads what it changed. The
// anomaly training itself runs as a counted worker of its own behind the
// loading dialog.
#include <QCoreApplication>
#include <QMutexLocker>

#include "OxaCamDefine.h"
#include "TqLoControlInterface.h"
#include "TqLoHistogramDocuments.h"
#include "TqLoLiveDevices.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoSummaryParamWidget.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "TqLoTrainingValues.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZevTools.h"

using namespace TqLoParseUIXml;

namespace {

// Anomaly-detection operations; the NG one of a pair is the OK one plus 5.
enum AnomalyOperation {
    kImportLocalImages = 1,
    kImportDeviceImages = 2,
    kDeleteImage = 3,
    kDeleteImageClass = 4,
    kRunTestImage = 5,
    kNgOffset = 5,
    kImportModel = 11,
    kExportModel = 12,
    kDeleteModel = 13,
    kEndTestRun = 14,
};

const char kExternRunMode[] = "ExternAlgoRunMode";
const char kAnomalyModelNode[] = "LOTQR_CUSTOM_AnomalyDetectModel";
// Rows the panel hides while a model is built.
const char* const kModelBuiltHidden[] = {"AnomalyDetectSaveImgEnable", "AnomalyDetectCellMode",
                                         "AnomalyDetectCellSize", "AnomalyDetectStartTrain"};
const char kCombinedOperation[] = "ColorrecognitionCombinedOperation";
const char kTemplateModelName[] = "ColorrecognitionModelName";

// A label or sample operand: "<operation>_<label id>_<rest>".
bool SplitLabelOperand(const QString& operand, QStringList* parts)
{
    *parts = operand.split(QLatin1Char('_'), Qt::KeepEmptyParts);
    return parts->size() > 2;
}

} // namespace

// --- Anomaly detection ------------------------------------------------------------------

QString TqLoSummaryParamWidgetPrivate::WriteAnomalyDetect(Node* node)
{
    auto* v = node ? node->valueAs<AbnormalDetectParamValue>() : nullptr;
    if (!v)
        return QString();
    v->nResult = 0;
    if (!DeviceGuard())
        return QString();
    const int op = v->nPendingOp;
    v->nPendingOp = 0;
    const bool okClass = op >= kImportLocalImages && op <= kRunTestImage;
    bool ok = false;
    bool notify = true;
    QString error;
    switch (op) {
    case kImportLocalImages:
    case kImportLocalImages + kNgOffset: {
        // Every file is tried: one refusal does not cost the others.
        const QStringList paths = v->listLocalImages;
        v->listLocalImages.clear();
        for (const QString& path : paths)
            if (DeviceGuard() && pDevice->ImportTrainImage(okClass, true, path))
                ok = true;
        break;
    }
    case kImportDeviceImages:
    case kImportDeviceImages + kNgOffset: {
        const QStringList names = v->listDeviceImages;
        v->listDeviceImages.clear();
        for (const QString& name : names) {
            if (!DeviceGuard() || !pDevice->ImportTrainImage(okClass, false, name))
                break;
            ok = true;
        }
        break;
    }
    case kDeleteImage:
    case kDeleteImage + kNgOffset:
        ok = pDevice->DeleteAnomalyTrainImage(v->strOperand);
        if (ok)
            RemoveTrainImage(okClass, v->strOperand, v);
        break;
    case kDeleteImageClass:
    case kDeleteImageClass + kNgOffset:
        ok = pDevice->SetAnomalyDelTrainImgType(okClass);
        if (ok && okClass) {
            v->listOkImages.clear();
            v->mapOkBoxes.clear();
        } else if (ok) {
            v->listNgImages.clear();
            v->mapNgBoxes.clear();
        }
        break;
    case kRunTestImage:
    case kRunTestImage + kNgOffset:
        ok = pDevice->RunExternImage(v->strImageDir + v->strOperand);
        // The run's own error, before the reset below replaces it.
        if (!ok)
            error = pDevice->GetLastErrorString();
        if (DeviceGuard())
            pDevice->SetIntegerNodeValue(kExternRunMode, 0);
        break;
    case kImportModel:
        ok = pDevice->ImportDlModel(v->strOperand);
        break;
    case kExportModel:
        if (pDevice->ExportDlModel(v->strModelName, v->strOperand))
            return QString();
        return tr("Failed to export model.");
    case kDeleteModel:
        ok = pDevice->DeleteAnomalyModel(v->strModelName);
        break;
    case kEndTestRun:
        ok = pDevice->SetIntegerNodeValue(kExternRunMode, 0);
        notify = false;
        break;
    default:
        break;
    }
    if (!ok) {
        if (!DeviceGuard())
            return QString();
        return error.isEmpty() ? pDevice->GetLastErrorString() : error;
    }
    switch (op) {
    case kImportLocalImages:
    case kImportLocalImages + kNgOffset:
    case kImportDeviceImages:
    case kImportDeviceImages + kNgOffset:
        ReadAnomalyDetect(node, false);
        v->nResult = 1;
        break;
    case kRunTestImage:
    case kRunTestImage + kNgOffset:
        ReadAnomalyDetect(node, false);
        v->nResult = 2;
        break;
    case kImportModel:
    case kDeleteModel:
        ReadAnomalyDetect(node, false);
        v->bModelBuilt = op == kImportModel;
        v->nResult = 1;
        break;
    case kEndTestRun:
        break;
    default:
        v->nResult = 1;
        break;
    }
    if (notify)
        emit pPanel->sigUpdated(node);
    return QString();
}

bool TqLoSummaryParamWidgetPrivate::ReadAnomalyDetect(Node* node, bool bNotify)
{
    auto* v = node ? node->valueAs<AbnormalDetectParamValue>() : nullptr;
    if (!v)
        return true;
    if (bNotify)
        v->nResult = 1;
    if (!DeviceGuard())
        return false;
    QString modelName;
    int maxLength = 0;
    if (pDevice->GetStringNodeValue("AnomalyDetectModelName", &modelName, &maxLength, true))
        v->strModelName = modelName;
    const bool wasBuilt = v->bModelBuilt;
    bool built = wasBuilt;
    if (DeviceGuard() && pDevice->GetBoolNodeValue("AnomalyDetectModelBuildType", &built, 1))
        v->bModelBuilt = built;
    const bool changed = v->bModelBuilt != wasBuilt;

    if (v->bModelBuilt) {
        v->listOkImages.clear();
        v->listNgImages.clear();
        v->mapOkBoxes.clear();
        v->mapNgBoxes.clear();
        OXA_STRUCT_INTVALUE count{};
        if (DeviceGuard() && pDevice->GetIntegerNodeValue("AnomalyDetectTrainOkNum", &count, true))
            v->nTrainOkNum = count.nCurValue;
        if (DeviceGuard() && pDevice->GetIntegerNodeValue("AnomalyDetectTrainNgNum", &count, true))
            v->nTrainNgNum = count.nCurValue;
        for (const char* name : kModelBuiltHidden) {
            Node* hidden = FindNodeByName(QLatin1String(name));
            if (hidden && !listHiddenNodes.contains(hidden))
                listHiddenNodes << hidden;
        }
        if (changed) {
            for (Node* hidden : qAsConst(listHiddenNodes)) {
                ReadNodeValue(hidden, true);
                emit pPanel->sigUpdated(hidden);
            }
        }
        return true;
    }

    QList<Node*> shownAgain;
    shownAgain.swap(listHiddenNodes);
    if (changed) {
        for (Node* n : qAsConst(shownAgain)) {
            ReadNodeValue(n, true);
            emit pPanel->sigUpdated(n);
        }
    }
    if (!DeviceGuard())
        return false;
    // Only entries the list adds are fetched; the others keep their pictures.
    const int okKnown = v->listOkImages.size();
    const int ngKnown = v->listNgImages.size();
    LoadTrainImageList(pDevice->GetAlgoPrivate(), v);
    for (auto [list, known] : {std::make_pair(&v->listOkImages, okKnown), std::make_pair(&v->listNgImages, ngKnown)}) {
        for (int i = known; i < list->size(); ++i) {
            if (!DeviceGuard())
                return false;
            AbnormalDetectParamValue::ImageData& entry = (*list)[i];
            pDevice->GetTrainImageUtf8(v->strImageDir + entry.strName, &entry.image);
        }
    }
    if (bNotify)
        emit pPanel->sigUpdated(node);
    return true;
}

void TqLoSummaryParamWidgetPrivate::StartTraining(Node* node)
{
    const QString text = node && !node->strLoadingText.isEmpty() ? node->strLoadingText : tr("Feature Setting...");
    ZEVCustomLoadingDialog::showLoading(text, kPanelLoadingId);
    futureWrite = StartWorker([this, node] { TrainProc(node); });
}

void TqLoSummaryParamWidgetPrivate::TrainProc(Node* node)
{
    // The training may take long: the module's mutex is not held through
    // it, only each device step under the device's mutex. The node lookup
    // and the re-read take the module's mutex too, as Detach changes the
    // node list under it.
    if (!DeviceGuard() || !node)
        return;
    Node* model = nullptr;
    AbnormalDetectParamValue* v = nullptr;
    QStringList images;
    {
        QMutexLocker moduleLock(GetModuleMutex(nModuleId));
        if (!DeviceGuard())
            return;
        model = FindNodeByName(QLatin1String(kAnomalyModelNode));
        v = model ? model->valueAs<AbnormalDetectParamValue>() : nullptr;
        if (v) {
            for (const auto& entry : qAsConst(v->listOkImages))
                images << v->strImageDir + entry.strName;
            for (const auto& entry : qAsConst(v->listNgImages))
                images << v->strImageDir + entry.strName;
        }
    }
    if (v) {
        for (const QString& image : qAsConst(images)) {
            QMutexLocker step(GetDeviceMutex(pDevice));
            if (!DeviceGuard())
                return;
            pDevice->SetCurrentModule(nModuleId);
            pDevice->RunExternImage(image);
        }
        bool ok = false;
        {
            QMutexLocker step(GetDeviceMutex(pDevice));
            if (!DeviceGuard())
                return;
            pDevice->SetCurrentModule(nModuleId);
            ok = pDevice->SetCommandNodeValue(node->strParamName.toLocal8Bit().constData());
        }
        if (ok) {
            QMutexLocker moduleLock(GetModuleMutex(nModuleId));
            QMutexLocker step(GetDeviceMutex(pDevice));
            if (!DeviceGuard())
                return;
            pDevice->SetCurrentModule(nModuleId);
            ReadAnomalyDetect(model, false);
            v->nResult = 1;
            emit pPanel->sigUpdated(model);
        } else {
            if (!DeviceGuard())
                return;
            PostWarning(FailureText(node));
        }
        QMutexLocker step(GetDeviceMutex(pDevice));
        if (!DeviceGuard())
            return;
        pDevice->SetCurrentModule(nModuleId);
        pDevice->SetIntegerNodeValue(kExternRunMode, 0);
        if (ok && DeviceGuard() && pDevice->IsBaseImageRunning() && DeviceGuard())
            pDevice->RunBaseImageMode();
    }
    if (DeviceGuard())
        emit pPanel->sigParamAction(PARAM_ACTION_NODE_WRITE_DONE, node);
}

// --- Colour template training ------------------------------------------------------------

bool TqLoSummaryParamWidgetPrivate::WriteTemplateTrain(Node* node)
{
    auto* v = node && pDevice ? node->valueAs<TemplateTrainParamValue>() : nullptr;
    if (!v || !DeviceGuard())
        return false;
    // A label travels in varResult; known by name to whoever passes it on.
    static const int labelType =
        qRegisterMetaType<TemplateTrainParamValue::LabelData>("TqLoParseUIXml::TemplateTrainParamValue::LabelData");
    Q_UNUSED(labelType);
    bool ok = true;
    QStringList parts;
    QString name;
    int maxLength = 0;
    switch (v->nPendingOp) {
    case TEMPLATE_OP_IMPORT_MODEL:
        ok = pDevice->ImportModel(nModuleId, v->strOperand) &&
             pDevice->GetStringNodeValue(kTemplateModelName, &v->strModelName, &maxLength, true) &&
             ReadTemplateTrain(node);
        break;
    case TEMPLATE_OP_EXPORT_MODEL:
        ok = pDevice->ExportModel(nModuleId, v->strModelName, v->strOperand);
        break;
    case TEMPLATE_OP_DELETE_MODEL:
        ok = pDevice->SetQStringNodeValue("ColorrecognitionDeleteModelName", v->strOperand) &&
             ReadTemplateTrain(node);
        break;
    case TEMPLATE_OP_ADD_IMAGES:
        // One refused file does not stop the others.
        v->listUploadedImages.clear();
        for (const QString& path : qAsConst(v->listUploadPaths)) {
            TemplateTrainParamValue::TrainImage image;
            const bool uploaded =
                DeviceGuard() && pDevice->UploadTrainImage(path) &&
                pDevice->GetStringNodeValue("ColorrecognitionLastUploadImgName", &image.strImageName, &maxLength,
                                            true) &&
                pDevice->GetTrainImage(v->strImgFilePath + image.strImageName, &image.image);
            if (uploaded)
                v->listUploadedImages << image;
            else
                ok = false;
        }
        break;
    case TEMPLATE_OP_DELETE_IMAGE:
        ok = pDevice->SetQStringNodeValue("ColorrecognitionDeleteImageName", v->strOperand);
        v->varResult = v->strOperand;
        break;
    case TEMPLATE_OP_SET_ROI:
    case TEMPLATE_OP_CLEAR_ROI:
        ok = pDevice->SetModelRoi(QString::fromLatin1(v->strRoiText.toLatin1()));
        break;
    case TEMPLATE_OP_ADD_SAMPLE: {
        ok = false;
        QImage image;
        if (SplitLabelOperand(v->strOperand, &parts) &&
            pDevice->SetQStringNodeValue(kCombinedOperation, v->strOperand) &&
            pDevice->GetStringNodeValue("ColorrecognitionLastGeneSampleName", &name, &maxLength, true) &&
            name.contains(QLatin1Char('.')) && pDevice->GetTrainImage(v->strSampleFilePath + name, &image)) {
            TemplateTrainParamValue::LabelData label;
            label.nLabelId = parts.at(1).toInt();
            label.listSamples << TemplateTrainParamValue::SampleData{name.section(QLatin1Char('.'), 0, 0).toInt(),
                                                                     name, image};
            v->varResult = QVariant::fromValue(label);
            ok = true;
        }
        break;
    }
    case TEMPLATE_OP_ADD_LABEL_WITH_SAMPLE:
    case TEMPLATE_OP_ADD_LABEL:
    case TEMPLATE_OP_RENAME_LABEL:
        ok = SplitLabelOperand(v->strOperand, &parts) &&
             pDevice->SetQStringNodeValue(kCombinedOperation, v->strOperand);
        if (ok) {
            TemplateTrainParamValue::LabelData label;
            label.nLabelId = parts.at(1).toInt();
            // The whole rest: a label name may hold "_" itself.
            label.strLabelName = v->strOperand.section(QLatin1Char('_'), 2);
            v->varResult = QVariant::fromValue(label);
        }
        break;
    case TEMPLATE_OP_DELETE_LABEL:
    case TEMPLATE_OP_DELETE_SAMPLE:
        ok = pDevice->SetIntegerNodeValue(v->nPendingOp == TEMPLATE_OP_DELETE_LABEL ? "ColorrecognitionDeleteLabelId"
                                                                         : "ColorrecognitionDeleteSampleId",
                                          v->strOperand.toLongLong());
        if (ok)
            v->varResult = v->strOperand;
        break;
    case TEMPLATE_OP_GENERATE_MODEL:
    case TEMPLATE_OP_CANCEL_MODEL:
        ok = pDevice->SetIntegerNodeValue(v->nPendingOp == TEMPLATE_OP_GENERATE_MODEL ? "ColorrecognitionGenerateModel"
                                                                          : "ColorrecognitionCancelModel",
                                          v->strOperand.toLongLong()) &&
             ReadTemplateTrain(node);
        break;
    case TEMPLATE_OP_RELOAD:
        ok = ReadTemplateTrain(node);
        break;
    default:
        break;
    }
    // A device lost on the way leaves the last result as it was.
    if (!DeviceGuard())
        return false;
    v->bLastResult = ok;
    return ok;
}

bool TqLoSummaryParamWidgetPrivate::ReadTemplateTrain(Node* node)
{
    auto* v = node && pDevice ? node->valueAs<TemplateTrainParamValue>() : nullptr;
    if (!v)
        return false;
    v->Clear();
    if (!DeviceGuard())
        return false;
    QJsonObject document;
    if (!pDevice->GetTemplateTrainLabelData(nModuleId, &document) || document.isEmpty())
        return false;
    const bool read = ReadTemplateTrainDocument(document, v, [this](const QString& path, QImage* out) {
        return DeviceGuard() && pDevice->GetTrainImage(path, out);
    });
    if (!read || !DeviceGuard())
        return false;
    int maxLength = 0;
    return pDevice->GetStringNodeValue(kTemplateModelName, &v->strModelName, &maxLength, true);
}
