// The write worker's writers of nodes that are more than one value:
// regions, the sensor's image region, the ring light, the variable
// calculation, the script and regional focusing; the refreshes after a
// write and the model thumbnail. They run under the module's mutex and give
// up as soon as the panel stops or the device goes.
#include <QCoreApplication>
#include <QDebug>
#include <QImage>

#include <optional>
#include <vector>

#include "CameraPicture.h"
#include "OxaCamDefine.h"
#include "TqLoControlInterface.h"
#include "TqLoDeviceValues.h"
#include "TqLoLogicValues.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionDocuments.h"
#include "TqLoRegionValues.h"
#include "TqLoSummaryParamWidget.h"
#include "TqLoSummaryParamWidgetPrivate.h"

using namespace TqLoParseUIXml;

namespace {

// A thumbnail larger than this is not the model picture the camera makes.
constexpr int kMaxThumbnailBytes = 32 * 1024 * 1024;

} // namespace

QString TqLoSummaryParamWidgetPrivate::WriteRoi(Node* node, const QVariant& taken)
{
    QString text;
    auto* region = node ? node->valueAs<ROIParamValue>() : nullptr;
    if (!region || !DeviceGuard())
        return text;
    const auto write = taken.value<ROIParamValue::Write>();
    const QString document = write.strDocument.isEmpty() ? QStringLiteral("{}") : write.strDocument;
    bool ok = false;
    if (!region->bModelRoi && !region->bStraw) {
        ok = pDevice->SetModuleRoi(document);
        if (ok && bColorMatchRoiDefault && DeviceGuard())
            pDevice->SetModelRoi(document);
    } else {
        ok = pDevice->SetModelRoi(document);
        if (!ok && region->bModelRoi) {
            text = QCoreApplication::translate("TqLoSummaryParamWidgetPrivate",
                                               "Not find feature points, Please reset ROI.");
            ReadRoi(node);
        } else if (ok && region->bModelRoi && region->bFeaturePoints && DeviceGuard()) {
            LoadFeaturePoints(pDevice->GetImageMask(), region);
        }
    }
    if (pThumbnailNode) {
        ReadThumbnail();
        emit pPanel->sigUpdated(pThumbnailNode);
    }
    if (ok) {
        if (region->bNeedBack) {
            ReadRoi(node);
            emit pPanel->sigParamAction(PARAM_ACTION_ROI_UPDATED, node);
        } else if (region->bModelRoi) {
            emit pPanel->sigParamAction(PARAM_ACTION_ROI_UPDATED, node);
        }
    } else if (region->bNeedBack) {
        // Shapes drawn meanwhile are newer than this failure; their own
        // write follows.
        ParamValue::applyRead(region, [region] {
            region->ClearShapes();
            region->listPendingRoiTypes.clear();
            return true;
        });
        emit pPanel->sigParamAction(PARAM_ACTION_ROI_EDIT_END, node);
    } else if (region->bModelRoi) {
        emit pPanel->sigParamAction(PARAM_ACTION_ROI_UPDATED, node);
    }
    const bool more = region->DropWrittenShape(write);
    if (!region->bStraw) {
        if (more) {
            emit pPanel->sigParamAction(PARAM_ACTION_ROI_SHAPE_SELECTED, node);
        } else {
            emit pPanel->sigParamAction(PARAM_ACTION_NODE_READ_DONE, node);
        }
    } else if (node == pEditingRoiNode) {
        emit pPanel->sigParamAction(PARAM_ACTION_ROI_SHAPE_SELECTED, node);
    }
    if (ok || !text.isEmpty() || !DeviceGuard())
        return text;
    return QCoreApplication::translate("TqLoSummaryParamWidgetPrivate", "Set ROI Failed.") +
           pDevice->GetLastErrorString();
}

bool TqLoSummaryParamWidgetPrivate::WriteImageRoi(Node* node, const QVariant& taken)
{
    if (!node || !node->valueAs<ImageROIParamValue>() || !DeviceGuard() || !pDevice->StopGrabbing())
        return false;
    const auto geometry = taken.value<ImageROIParamValue::Write>();
    // The camera checks each against the others' current values: the
    // offset goes first (to make room) and again after the size.
    const std::pair<const char*, qint64> writes[] = {
        {"OffsetX", geometry.nOffsetX}, {"Width", geometry.nWidth},   {"OffsetX", geometry.nOffsetX},
        {"OffsetY", geometry.nOffsetY}, {"Height", geometry.nHeight}, {"OffsetY", geometry.nOffsetY}};
    for (const auto& [name, value] : writes) {
        if (!DeviceGuard())
            return false;
        pDevice->SetIntegerNodeValue(name, value);
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!PauseWorker(nRestartPauseMs))
            return false;
        if (pDevice->StartGrabbing())
            return true;
    }
    return false;
}

bool TqLoSummaryParamWidgetPrivate::WriteLight(Node* node, const QVariant& taken)
{
    auto* light = node ? node->valueAs<LightParamValue>() : nullptr;
    if (!light)
        return true;
    // In the order the operator made them; a failure ends the write, whose
    // re-read then shows what the camera holds.
    bool afterMode = false;
    for (const LightParamValue::Change& change : taken.value<LightParamValue::Write>().listChanges) {
        if (!WriteLightChange(node, light, change, afterMode))
            return false;
        afterMode = afterMode || change.nKind == LightParamValue::CHANGE_MODE;
    }
    return true;
}

bool TqLoSummaryParamWidgetPrivate::WriteLightChange(Node* node, LightParamValue* light,
                                                     const LightParamValue::Change& change, bool bAfterMode)
{
    const QByteArray positionName = light->strPositionNode.toLocal8Bit();
    const QByteArray switchName = light->strSwitchNode.toLocal8Bit();
    // The positions and their device values are fixed once the panel is built.
    auto setPosition = [&](int key) {
        const auto it = light->mapPositions.constFind(key);
        const unsigned value = it != light->mapPositions.cend() ? unsigned(it->entry.Value) : 0u;
        return DeviceGuard() && pDevice->SetEnumNodeValue(positionName.constData(), value);
    };
    // A mode change sent before in this write has put the current position
    // and the probed switches into the value; what this change sent is newer.
    auto showSent = [&](std::optional<bool> lit) {
        if (!bAfterMode)
            return;
        light->StoreCameraPlace(change.nPosition, lit);
        emit pPanel->sigUpdated(node);
    };
    switch (change.nKind) {
    case LightParamValue::CHANGE_MODE:
        if (change.nMode != 0) {
            const bool on = change.nMode == 1;
            light->StoreCameraPlace(1, on);
            const bool ok = setPosition(1) && DeviceGuard() && pDevice->SetBoolNodeValue(switchName.constData(), on);
            emit pPanel->sigUpdated(node);
            return ok;
        }
        for (const int key : light->mapPositions.keys()) {
            if (key == 1)
                continue;
            bool lit = false;
            if (!setPosition(key) || !DeviceGuard() || !pDevice->GetBoolNodeValue(switchName.constData(), &lit, 1))
                return false;
            // Place by place: a click made meanwhile leaves only its own
            // place to its write, the other places show what was found.
            light->StoreCameraPlace(key, lit);
        }
        emit pPanel->sigUpdated(node);
        return true;
    case LightParamValue::CHANGE_POSITION_CLICKED:
        if (!setPosition(change.nPosition) || !DeviceGuard() ||
            !pDevice->SetBoolNodeValue(switchName.constData(), change.bOn))
            return false;
        showSent(change.bOn);
        return true;
    case LightParamValue::CHANGE_POSITION_CHOSEN:
        if (!setPosition(change.nPosition))
            return false;
        showSent(std::nullopt);
        return true;
    case LightParamValue::CHANGE_SIGHT:
        return DeviceGuard() &&
               pDevice->SetEnumNodeValue(light->strSightNode.toLocal8Bit().constData(),
                                         unsigned(change.bOn ? light->sight.nSightOnValue
                                                             : light->sight.nSightOffValue));
    default:
        return true;
    }
}

QString TqLoSummaryParamWidgetPrivate::WriteVarCalc(Node* node, const QVariant& taken)
{
    if (!node || !node->valueAs<VarCalcParamValue>())
        return QString();
    // The operation was applied as the write took it: the editor may
    // record the next one while this runs.
    const auto w = taken.value<VarCalcParamValue::Write>();
    if (w.nRefused != 0)
        return QCoreApplication::translate("TqLoSummaryParamWidgetPrivate", "The variable name already exists.");
    if (!DeviceGuard())
        return QString();
    if (!pDevice->SetAlgoPrivate(w.strDocument))
        return pDevice->GetLastErrorString();
    // The camera checks the document when it takes it: a refusal is shown
    // and the re-read brings back what it kept.
    if (DeviceGuard() && !pDevice->SetCommandNodeValue("CalculatorEnter"))
        return pDevice->GetLastErrorString();
    emit pPanel->sigUpdated(node);
    return QString();
}

QString TqLoSummaryParamWidgetPrivate::WriteScript(Node* node, const QVariant& taken)
{
    auto* script = node ? node->valueAs<ScriptParamValue>() : nullptr;
    if (!script)
        return QString();
    // The editor may change the lists or the code again while this runs.
    const auto w = taken.value<ScriptParamValue::Write>();
    bool ok = true;
    switch (w.nOp) {
    case 1:
    case 2:
        if (!DeviceGuard())
            return QString();
        ok = pDevice->SetAlgoPrivateA(w.strText) && DeviceGuard() &&
             pDevice->SetCommandNodeValue(w.nOp == 1 ? "ScriptEnterSub" : "ScriptEnterPub");
        // A refused list is read again whole, not only the code.
        if (!ok)
            script->bLoaded = false;
        break;
    case 3:
        ok = !DeviceGuard() || pDevice->SetScriptFile(w.strText);
        break;
    default:
        break;
    }
    if (ok || !DeviceGuard())
        return QString();
    const QString text = pDevice->GetLastErrorString();
    return text.isEmpty() ? FailureText(node) : text;
}

bool TqLoSummaryParamWidgetPrivate::WriteAreaFocus(Node* node, const QVariant& taken)
{
    auto* focus = node ? node->valueAs<AreaFocusParamValue>() : nullptr;
    if (!focus)
        return false;
    if (!DeviceGuard()) {
        focus->StoreWriteResult(false, nullptr);
        return false;
    }
    // The editor may ask again while this runs: the write works from the
    // copy taken with it and stores its outcome under the values' lock.
    const auto area = taken.value<AreaFocusParamValue::Write>();
    const QByteArray sizeName = focus->strSizeNode.toLocal8Bit();
    OXA_STRUCT_INTVALUE size{};
    bool sizeRead = false;
    bool ok = true;
    switch (area.nPendingOp) {
    case 1:
        ok = sizeRead = pDevice->GetIntegerNodeValue(sizeName.constData(), &size, true);
        break;
    case 2:
        pDevice->SetIntegerNodeValue(sizeName.constData(), area.nSize);
        ok = sizeRead = DeviceGuard() && pDevice->GetIntegerNodeValue(sizeName.constData(), &size, true);
        break;
    case 3: {
        ok = area.nImageWidth > 0 && area.nImageHeight > 0 && area.nSizeMin <= area.nSize &&
             area.nSize <= area.nSizeMax;
        if (!ok)
            break;
        const double w = double(area.nSize) / area.nImageWidth;
        const double h = double(area.nSize) / area.nImageHeight;
        const QString region = QStringLiteral("%1,%2,%3,%4")
                                   .arg(area.dCenterX - w / 2, 0, 'f', 6)
                                   .arg(area.dCenterY - h / 2, 0, 'f', 6)
                                   .arg(w, 0, 'f', 6)
                                   .arg(h, 0, 'f', 6);
        ok = pDevice->SetQStringNodeValue(focus->strRegionNode.toLocal8Bit().constData(), region);
        break;
    }
    default:
        break;
    }
    focus->StoreWriteResult(ok, sizeRead ? &size : nullptr);
    // A box may be made on the GUI thread only: the warning travels there.
    if (!ok)
        PostWarning(QObject::tr("Set regional focusing parameters failed."));
    return ok;
}

void TqLoSummaryParamWidgetPrivate::RefreshHistogramsAfterWrite(Node* node)
{
    if (node == pHistNode || node == pHistNode2)
        return;
    const std::pair<Node*, int> histograms[] = {{pHistNode, 0}, {pHistNode2, 1}};
    for (const auto& [histogram, index] : histograms) {
        Node* target = node->PrepareHistogramNode(histogram, index);
        if (!target || !ReadHistogram(target, false))
            continue;
        emit pPanel->sigParamAction(PARAM_ACTION_HISTOGRAM_UPDATED, target);
        if (target == pHistNode || target == pHistNode2)
            emit pPanel->sigParamAction(PARAM_ACTION_NODE_READ_DONE, target);
    }
}

void TqLoSummaryParamWidgetPrivate::RefreshColorFeatureAfterWrite(Node* node)
{
    if (node->mapAttributes.value(QStringLiteral("ui_color_feature_need_back")).toInt() <= 0)
        return;
    Node* feature = node->PrepareColorFeatureNode(pColorFeatureNode);
    if (feature && readColorFeatureParam(feature))
        emit pPanel->sigParamAction(PARAM_ACTION_COLOR_FEATURE_READ, feature);
}

void TqLoSummaryParamWidgetPrivate::RefreshOutlineAfterWrite(Node* node, bool bWriteResult)
{
    Node* editing = pEditingRoiNode;
    if (!editing || editing == node || !DeviceGuard() ||
        node->mapAttributes.value(QStringLiteral("ui_param_update_outline_modelroi")).toInt() <= 0)
        return;
    auto* region = editing->valueAs<ROIParamValue>();
    if (!region || !region->bModelRoi)
        return;
    if (!bWriteResult)
        ApplyRegionRead(pDevice->GetModelRoi(), region);
    if (region->bFeaturePoints && DeviceGuard())
        LoadFeaturePoints(pDevice->GetImageMask(), region);
    emit pPanel->sigParamAction(PARAM_ACTION_ROI_UPDATED, editing);
}

void TqLoSummaryParamWidgetPrivate::ReadThumbnail()
{
    auto* thumbnail = pThumbnailNode ? pThumbnailNode->valueAs<ThumbnailParamValue>() : nullptr;
    if (!thumbnail || !DeviceGuard())
        return;
    thumbnail->imgModel = QImage();
    const int size = pDevice->GetModelImageSize();
    if (size <= 0)
        return;
    if (size > kMaxThumbnailBytes) {
        qDebug() << "model thumbnail of" << size << "bytes is over the bound; not read";
        return;
    }
    std::vector<char> buffer(size_t(size), '\0');
    // A header claiming a huge picture is refused before its pixels are allocated.
    if (DeviceGuard() && pDevice->ReadModelImage(buffer.data(), size))
        DecodeCameraPicture(buffer.data(), size, "jpg", QSize(), &thumbnail->imgModel);
}
