// The panel's readers of nodes that hold a document or several device
// values: regions, histograms, colour features, the ring light, sub-sources,
// judgements, calculations, scripts and rules. Each re-tests the device
// guard before every device call and leaves the value as it was on failure.
#include <QDebug>

#include "OxaCamDefine.h"
#include "TqLoControlInterface.h"
#include "TqLoDeviceValues.h"
#include "TqLoHistogramDocuments.h"
#include "TqLoLogicValues.h"
#include "TqLoModelState.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionDocuments.h"
#include "TqLoRegionValues.h"
#include "TqLoSummaryParamWidget.h"
#include "TqLoSummaryParamWidgetPrivate.h"

using namespace TqLoParseUIXml;

namespace {

// The script's subscription filters, in the order they are asked for.
const char* const kScriptTypes[] = {"int", "float", "string"};

} // namespace

bool TqLoSummaryParamWidgetPrivate::ReadRoi(Node* node)
{
    if (!node || node->nType != NODE_TYPE_ROI || !DeviceGuard())
        return true;
    auto* region = node->valueAs<ROIParamValue>();
    if (!region || region->bStraw)
        return true;
    if (region->bModelRoi) {
        ApplyRegionRead(pDevice->GetModelRoi(), region);
        if (region->bFeaturePoints && DeviceGuard())
            LoadFeaturePoints(pDevice->GetImageMask(), region);
    } else {
        ApplyRegionRead(pDevice->GetModuleRoi(), region);
    }
    return true;
}

bool TqLoSummaryParamWidgetPrivate::ReadHistogram(Node* node, bool bTrigger)
{
    auto* h = node ? node->valueAs<HistDataParamValue>() : nullptr;
    if (!h || !DeviceGuard())
        return false;
    pDevice->SetCurrentModule(nModuleId);
    auto readInto = [this](const QString& name, auto* out) {
        OXA_STRUCT_INTVALUE r{};
        if (!name.isEmpty() && DeviceGuard() &&
            pDevice->GetIntegerNodeValue(name.toLocal8Bit().constData(), &r, true))
            *out = r.nCurValue;
    };
    if (bTrigger) {
        h->nReadRequest = 2;
        h->nShowTime = 0;
        if (!DeviceGuard() || !pDevice->SetCommandNodeValue(node->strParamName.toLocal8Bit().constData()))
            return false;
    }
    if (!DeviceGuard())
        return false;
    LoadBoxHistogram(pDevice->GetHistJson(), h);
    qint64 threshold = h->nThreshold;
    readInto(h->strThresholdNode, &threshold);
    h->nThreshold = int(threshold);
    if (h->nReadRequest == 0)
        return true;
    if (!DeviceGuard())
        return false;
    LoadBoxHistogram(pDevice->GetHistJson(), h);
    // The set values are what the host moves; its move waits for its write.
    qint64 first = h->nFirstSetValue;
    qint64 second = h->nSecondSetValue;
    readInto(h->strFirstSetNode, &first);
    readInto(h->strSecondSetNode, &second);
    ParamValue::applyRead(h, [&] {
        h->nFirstSetValue = first;
        h->nSecondSetValue = second;
        return true;
    });
    return true;
}

bool TqLoSummaryParamWidgetPrivate::readColorFeatureParam(Node* node)
{
    if (bColorFeatureBusy)
        return true;
    bColorFeatureBusy = true;
    struct Release {
        bool& busy;
        ~Release() { busy = false; }
    } release{bColorFeatureBusy};
    auto* feature = node ? node->valueAs<ColorFeatureParamValue>() : nullptr;
    if (!feature || !DeviceGuard() || !pDevice->SetCurrentModule(nModuleId) || !DeviceGuard())
        return false;
    LoadColorFeatureHistograms(pDevice->GetHistJson(), feature);
    emit pPanel->sigUpdated(node);
    qDebug() << "readColorFeatureParam";
    return true;
}

bool TqLoSummaryParamWidgetPrivate::ReadLight(Node* node)
{
    auto* light = node ? node->valueAs<LightParamValue>() : nullptr;
    if (!light)
        return false;
    light->InitSightValues(node->listChildren);
    const unsigned centre = unsigned(light->mapPositions[1].entry.Value);
    const QByteArray positionName = light->strPositionNode.toLocal8Bit();
    const QByteArray switchName = light->strSwitchNode.toLocal8Bit();
    const QByteArray sightName = light->strSightNode.toLocal8Bit();
    const bool fixedPosition = TqLoControlInterface::IsSeries210EFamily(GetDeviceSeries());

    OXA_STRUCT_ENUMVALUE position{};
    if (!fixedPosition &&
        (!DeviceGuard() || !pDevice->GetEnumNodeValue(positionName.constData(), &position, 1)))
        return false;
    bool enabled = false;
    if (!DeviceGuard() || !pDevice->GetBoolNodeValue(switchName.constData(), &enabled, 1))
        return false;
    OXA_STRUCT_ENUMVALUE sightValue{};
    if (!DeviceGuard() || !pDevice->GetEnumNodeValue(sightName.constData(), &sightValue, 1))
        return false;
    const unsigned p = position.nCurValue;
    const unsigned s = sightValue.nCurValue;

    // What was read is stored at the end, as one result: the editor changes
    // the same fields.
    QMap<int, bool> lit; // position key -> its switch, as read
    auto finish = [&](int current, int mode) {
        return StoreRead(node, [&] {
            for (auto it = lit.cbegin(); it != lit.cend(); ++it)
                light->mapPositions[it.key()].bSelected = it.value();
            light->nCurrentPosition = current;
            light->nMode = mode;
            light->sight.bSelected = int(s) == light->sight.nSightOnValue;
            light->bChanged = true;
        });
    };
    if (fixedPosition || p == centre) {
        lit[1] = enabled;
        return finish(1, fixedPosition ? 0 : enabled ? 1 : 2);
    }
    // Probe each position: the device tells a position's switch only while
    // the enumeration stands on it.
    int candidate = 0;
    for (auto it = light->mapPositions.cbegin(); it != light->mapPositions.cend(); ++it) {
        if (it.key() == 1)
            continue;
        const unsigned value = unsigned(it.value().entry.Value);
        if (value == p) {
            lit[it.key()] = enabled;
            if (enabled)
                candidate = it.key();
            continue;
        }
        if (!DeviceGuard() || !pDevice->SetEnumNodeValue(positionName.constData(), value))
            continue;
        bool on = it.value().bSelected;
        if (DeviceGuard() && pDevice->GetBoolNodeValue(switchName.constData(), &on, 1))
            lit[it.key()] = on;
        if (lit.value(it.key(), it.value().bSelected) && candidate == 0)
            candidate = it.key();
    }
    const unsigned back = candidate ? unsigned(light->mapPositions[candidate].entry.Value) : p;
    if (!DeviceGuard() || !pDevice->SetEnumNodeValue(positionName.constData(), back))
        return false;
    return finish(candidate, 0);
}

bool TqLoSummaryParamWidgetPrivate::ReadSubSource(Node* node)
{
    auto* v = node->valueAs<SubSourceParamValue>();
    if (!v || !DeviceGuard())
        return false;
    pDevice->GetSubscribeSourceByID(node->strSubType, nModuleId, &v->jsonSources);
    QString text;
    int maxLength = 0;
    return DeviceGuard() &&
           pDevice->GetStringNodeValue(node->strParamName.toLocal8Bit().constData(), &text, &maxLength, true) &&
           StoreRead(node, [&] {
               v->strValue = text;
               v->nMaxLength = maxLength;
           });
}

bool TqLoSummaryParamWidgetPrivate::ReadJudge(Node* node)
{
    if (!DeviceGuard())
        return false;
    if (node->nType == NODE_TYPE_COMBINATION_JUDGE) {
        auto* v = node->valueAs<CombinationJudgeParamValue>();
        if (!v)
            return false;
        v->Clear();
        const bool ok = pDevice->GetSubscribeSourceByID(node->strSubType, nModuleId, &v->jsonSources);
        if (DeviceGuard())
            pDevice->getCombinationJudgeExitedEditList(nModuleId, &v->jsonJudge);
        return ok;
    }
    auto* v = node->valueAs<OperatorJudgeParamValue>();
    if (!v)
        return false;
    v->Clear();
    const bool ok = pDevice->GetSubscribeSourceByID(node->strSubType, nModuleId, &v->jsonSources);
    if (DeviceGuard())
        pDevice->getOperatorExitedEditList(nModuleId, &v->nJudgeMode, &v->listRows);
    return ok;
}

bool TqLoSummaryParamWidgetPrivate::ReadVarCalc(Node* node)
{
    auto* v = node->valueAs<VarCalcParamValue>();
    if (!v || !DeviceGuard())
        return false;
    pDevice->GetSubscribeSourceByID(node->strSubType, nModuleId, &v->jsonSources);
    if (!DeviceGuard())
        return false;
    const QString text = pDevice->GetAlgoPrivateA();
    if (text.isEmpty())
        return false;
    v->FromJson(text);
    return true;
}

bool TqLoSummaryParamWidgetPrivate::ReadScript(Node* node)
{
    auto* v = node->valueAs<ScriptParamValue>();
    if (!v)
        return false;
    v->nLoadState = 2;
    if (!v->bLoaded) {
        for (const char* type : kScriptTypes) {
            if (!DeviceGuard())
                return false;
            pDevice->GetSubscribeSourceByID(QLatin1String(type), nModuleId, &v->mapSources[QLatin1String(type)]);
        }
        if (!DeviceGuard())
            return false;
        const QString variables = pDevice->GetAlgoPrivateB();
        if (!variables.isEmpty())
            v->FromJson(variables);
    }
    // The code is read once per read, the first included.
    if (!DeviceGuard())
        return false;
    v->strCode = pDevice->GetScriptFile();
    if (!v->bLoaded) {
        v->bLoaded = true;
        v->nLoadState = 1;
    }
    return true;
}

bool TqLoSummaryParamWidgetPrivate::ReadRegExpRule(Node* node)
{
    auto* v = node->valueAs<RegExpRuleEditParamValue>();
    if (!v || !DeviceGuard())
        return false;
    QString rules;
    const bool read = pDevice->GetRegExpRule(nModuleId, &rules);
    return StoreRead(node, [&] { v->strRulesXml = read ? rules : QString(); }) && read;
}
