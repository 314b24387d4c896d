#include "TqLoParseUIXmlNode.h"

#include <QXmlStreamAttributes>

#include <cstring>
#include <iterator>
#include <vector>

#include "ElementAttributes.h"
#include "OxaCamDefine.h"
#include "OxaJson2UiXml.h"
#include "SharedNodes.h"
#include "TqLoControlInterface.h"
#include "TqLoDeviceValues.h"
#include "TqLoEditingValues.h"
#include "TqLoModelState.h"
#include "TqLoRegionValues.h"
#include "UiXmlKeywords.h"

namespace TqLoParseUIXml {
namespace {

using namespace UiXml;

// Decimal integer attribute; missing or non-numeric text counts as 0.
int IntegerOf(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : 0;
}

int IntegerAttribute(const QXmlStreamAttributes& e, QLatin1String name)
{
    return IntegerOf(AttributeText(e, name, QStringLiteral("0")));
}

// A zero-terminated UTF-8 text in a fixed field that may lack its zero.
QString FieldText(const char* field, size_t size)
{
    return QString::fromUtf8(field, int(strnlen(field, size)));
}

// The attribute names of the vocabulary, each one shared text: every node's
// map keeps the name of each of its attributes, and a copy of the reader's
// text per attribute and node was an allocation (and a free) each. A name
// outside the vocabulary is copied into *other.
const QString& SharedAttributeName(const QStringRef& name, QString* other)
{
    static const QLatin1String kNames[] = {
        // The attributes nodes carry most, first.
        Attr::ParamName, Attr::DisplayType, Attr::ParamType, Attr::DisplayName, Attr::DisplayNameEn, Attr::Type,
        Attr::DisplayNameCn, Attr::Level, Attr::Polling, Attr::Highlight, Attr::WaitForFinish, Attr::SubType,
        Attr::ValidityCheck, Attr::NoteEn, Attr::NoteCn, Attr::SliderTip, Attr::SliderTipCn,
        Attr::ButtonName, Attr::ButtonNameCn, Attr::SliderReverse, Attr::LinkageName, Attr::CalipersShowTimer,
        Attr::RoiNeedBack, Attr::RoiSeekType, Attr::ModelFeaturePoints, Attr::RoiNumMin, Attr::RoiNumMax,
        Attr::RoiParamType, Attr::SubMode, Attr::CalibEditRelate, Attr::BoxSize, Attr::RoiData,
        Attr::UpdateOutlineModelRoi, Attr::ModelListFileName, Attr::ThresholdGetName, Attr::HistogramShowTimer,
        Attr::HistogramNeedBack, Attr::HistogramSetName, Attr::ColorFeatureNeedBack, Attr::HintType,
    };
    static const std::vector<QString> kShared(std::begin(kNames), std::end(kNames));
    for (const QString& known : kShared)
        if (name == known)
            return known;
    *other = name.toString();
    return *other;
}

struct KindKeyword {
    QLatin1String keyword;
    WidgetKind kind;
};

constexpr KindKeyword kKindKeywords[] = {
    {Display::Tip, WIDGET_KIND_TIP},
    {Display::CheckBox, WIDGET_KIND_CHECKBOX},
    {Display::SpinBox, WIDGET_KIND_SPINBOX},
    {Display::SliderSpinBox, WIDGET_KIND_SLIDER_SPINBOX},
    {Display::RangeSpinBox, WIDGET_KIND_RANGE_SPINBOX},
    {Display::RangeSlider, WIDGET_KIND_RANGE_SLIDER},
    {Display::MarksSlider, WIDGET_KIND_MARKS_SLIDER},
    {Display::MaskRoi, WIDGET_KIND_ROI},
    {Display::FindRoi, WIDGET_KIND_ROI},
    {Display::ComboBox, WIDGET_KIND_COMBOBOX},
    {Display::ComboBoxButton, WIDGET_KIND_COMBOBOX},
    {Display::Button, WIDGET_KIND_BUTTON},
    {Display::RadioGroup, WIDGET_KIND_RADIO_GROUP},
    {Display::LineEdit, WIDGET_KIND_LINE_EDIT},
    {Display::Label, WIDGET_KIND_LABEL},
    {Display::BaseImage, WIDGET_KIND_BASE_IMAGE},
    {Display::IfModule, WIDGET_KIND_BASE_IMAGE},
    {Display::AwbForm, WIDGET_KIND_AWB_FORM},
    {Display::CcmForm, WIDGET_KIND_CCM_FORM},
    {Display::SubSource, WIDGET_KIND_SUB_SOURCE},
    {Display::Straw, WIDGET_KIND_STRAW_ROI},
    {Display::RangeAddless, WIDGET_KIND_RANGE_ADDLESS},
    {Display::ImageRoi, WIDGET_KIND_IMAGE_ROI},
    {Display::Light, WIDGET_KIND_LIGHT},
    {Display::MultiCheckComboBox, WIDGET_KIND_MULTI_CHECK_COMBOBOX},
    {Display::ModelList, WIDGET_KIND_MODEL_LIST},
    {Display::ColorFeature, WIDGET_KIND_COLOR_FEATURE},
    {Display::HistEdit, WIDGET_KIND_HIST_EDIT},
    {Display::ColorRange, WIDGET_KIND_COLOR_RANGE},
    {Display::BaseImageFixtureTip, WIDGET_KIND_BASE_IMAGE_FIXTURE_TIP},
    {Display::FixtureEnable, WIDGET_KIND_FIXTURE_ENABLE},
    {Display::Focus, WIDGET_KIND_FOCUS},
    {Display::RotateImage, WIDGET_KIND_ROTATE_IMAGE},
    {Display::CodeSelect, WIDGET_KIND_CODE_SELECT},
    {Display::FocusPosition, WIDGET_KIND_FOCUS_POSITION},
    {Display::TemplateTrain, WIDGET_KIND_TEMPLATE_TRAIN},
    {Display::LogicJudge, WIDGET_KIND_LOGIC_JUDGE},
    {Display::ConditionJudge, WIDGET_KIND_CONDITION_JUDGE},
    {Display::CombinationJudge, WIDGET_KIND_COMBINATION_JUDGE},
    {Display::AnomalyModel, WIDGET_KIND_ANOMALY_MODEL},
    {Display::TrainButton, WIDGET_KIND_TRAIN_BUTTON},
    {Display::Calculator, WIDGET_KIND_CALCULATOR},
    {Display::Script, WIDGET_KIND_SCRIPT},
    {Display::RegExpEdit, WIDGET_KIND_REG_EXP_EDIT},
};

// A special node by display type, in the reader's order of tests.
struct SpecialKind {
    QLatin1String display;
    NodeType type;
    QLatin1String fixedName; // empty: the element's own name
    std::unique_ptr<ParamValue> (*make)();
};

template <class T>
std::unique_ptr<ParamValue> Make()
{
    return std::make_unique<T>();
}

} // namespace

int DisplayTypeToWidgetKind(const QString& keyword)
{
    for (const KindKeyword& k : kKindKeywords)
        if (keyword == k.keyword)
            return k.kind;
    return WIDGET_KIND_NONE;
}

Node::Node(Node* parent) : pParent(parent)
{
    if (parent)
        parent->listChildren.append(this);
}

Node::~Node()
{
    qDeleteAll(listChildren);
}

void Node::SetDeviceValue(const void* record)
{
    if (!record)
        return;
    switch (nType) {
    case NODE_TYPE_INTEGER:
        if (auto* v = valueAs<IntegerParamValue>()) {
            const auto* r = static_cast<const OXA_STRUCT_INTVALUE*>(record);
            v->nValue = r->nCurValue;
            v->nMax = r->nMax;
            v->nMin = r->nMin;
            v->nIncrement = r->nInc;
        }
        break;
    case NODE_TYPE_BOOLEAN:
        if (auto* v = valueAs<BooleanParamValue>())
            v->bValue = *static_cast<const bool*>(record);
        break;
    case NODE_TYPE_FLOAT:
        if (auto* v = valueAs<FloatParamValue>()) {
            const auto* r = static_cast<const OXA_STRUCT_FLOATVALUE*>(record);
            v->dValue = r->fCurValue;
            v->dMax = r->fMax;
            v->dMin = r->fMin;
        }
        break;
    case NODE_TYPE_STRING:
        if (auto* v = valueAs<StringParamValue>())
            v->strValue = *static_cast<const QString*>(record);
        break;
    case NODE_TYPE_ENUMERATION:
        if (auto* v = valueAs<EnumParamValue>())
            v->nValue = static_cast<const OXA_STRUCT_ENUMVALUE*>(record)->nCurValue;
        break;
    default:
        break;
    }
}

QVariant Node::value() const
{
    return pValue ? pValue->value() : QVariant();
}

void Node::ReadElement(TqLoControlInterface* device, const QXmlStreamAttributes& attributes)
{
    MakeValue(attributes);
    int caliperShowTime = 0;
    ReadAttributes(attributes, &caliperShowTime);
    if (caliperShowTime > 0)
        if (auto* integer = valueAs<IntegerParamValue>()) {
            integer->pCaliperData = std::make_unique<CaliperDataParamValue>();
            integer->pCaliperData->nShowTime = caliperShowTime;
        }
    if (device && !IsCustomParameter())
        QueryFeatureNodes(device);
}

void Node::FinishElement()
{
    if (strParamName == Name::MirrorXEnable)
        listRelationNames << Name::ImageRoi;
}

void Node::MakeValue(const QXmlStreamAttributes& e)
{
    // Looked at, not kept: views of the reader's text, no copy per node.
    const QStringRef display = AttributeRef(e, Attr::DisplayType);
    const QStringRef name = AttributeRef(e, Attr::ParamName);

    if (AttributeRef(e, Attr::Type) == RoiParamType || display == Display::Straw) {
        auto roi = std::make_unique<ROIParamValue>();
        roi->bFind = display.compare(Display::FindRoi, Qt::CaseInsensitive) == 0;
        roi->bNeedBack = IntegerAttribute(e, Attr::RoiNeedBack) > 0;
        roi->nSeekType = IntegerAttribute(e, Attr::RoiSeekType);
        roi->bFeaturePoints = IntegerAttribute(e, Attr::ModelFeaturePoints) > 0;
        roi->bStraw = display == Display::Straw;
        roi->bModelRoi = name.contains(Name::ModelRoiPart, Qt::CaseInsensitive);
        roi->bBaseImageModelRoi = name == Name::BaseImageModelRoi;
        roi->bAngleMeasure = name == Name::AngleMeasureRoi;
        roi->ReadRoiAttributes(e);
        bWaitForFinish = bWaitForFinish || roi->bModelRoi;
        nType = NODE_TYPE_ROI;
        pValue = std::move(roi);
        return;
    }

    static const SpecialKind kByDisplay[] = {
        {Display::ImageRoi, NODE_TYPE_IMAGE_ROI, Name::ImageRoi, Make<ImageROIParamValue>},
        {Display::ModelList, NODE_TYPE_MODEL_LIST, Name::OcrModel, Make<OCRModelParamValue>},
        {Display::HistEdit, NODE_TYPE_HIST_EDIT, QLatin1String(), Make<HistDataParamValue>},
        {Display::ColorFeature, NODE_TYPE_COLOR_FEATURE, QLatin1String(), Make<ColorFeatureParamValue>},
        {Display::Light, NODE_TYPE_LIGHT, Name::Light, Make<LightParamValue>},
        {Display::RotateImage, NODE_TYPE_THUMBNAIL, QLatin1String(), Make<ThumbnailParamValue>},
        {Display::SubSource, NODE_TYPE_SUB_SOURCE, QLatin1String(), Make<SubSourceParamValue>},
        {Display::LogicJudge, NODE_TYPE_LOGIC_JUDGE, Name::LogicJudge, Make<OperatorJudgeParamValue>},
        {Display::ConditionJudge, NODE_TYPE_CONDITION_JUDGE, Name::ConditionJudge, Make<OperatorJudgeParamValue>},
        {Display::CombinationJudge, NODE_TYPE_COMBINATION_JUDGE, Name::CombinationJudge,
         Make<CombinationJudgeParamValue>},
        {Display::AnomalyModel, NODE_TYPE_ANOMALY_DETECT, Name::AnomalyModel, Make<AbnormalDetectParamValue>},
    };
    static const SpecialKind kAfterCalibPoint[] = {
        {Display::TemplateTrain, NODE_TYPE_TEMPLATE_TRAIN, Name::TemplateTrain, Make<TemplateTrainParamValue>},
        {Display::Calculator, NODE_TYPE_VAR_CALC, Name::VariableCalc, Make<VarCalcParamValue>},
        {Display::Script, NODE_TYPE_SCRIPT, Name::Script, Make<ScriptParamValue>},
    };
    const auto takeSpecial = [&](const SpecialKind& k) {
        nType = k.type;
        pValue = k.make();
        if (k.fixedName.size() > 0)
            strParamName = k.fixedName;
    };

    for (const SpecialKind& k : kByDisplay)
        if (display == k.display) {
            takeSpecial(k);
            if (auto* source = valueAs<SubSourceParamValue>(); source && nType == NODE_TYPE_SUB_SOURCE)
                source->bAutoMode = AttributeRef(e, Attr::SubMode) == AutoSubMode;
            return;
        }
    if (name == Name::EditCalibPoint && display == Display::Button) {
        auto calib = std::make_unique<EditCalibPointParamValue>();
        const QStringList related = AttributeText(e, Attr::CalibEditRelate).split(QLatin1Char(','));
        if (related.size() >= 2) {
            calib->strTranslateNode = related.at(0);
            calib->strRotateNode = related.at(1);
        }
        nType = NODE_TYPE_EDIT_CALIB_POINT;
        pValue = std::move(calib);
        return;
    }
    for (const SpecialKind& k : kAfterCalibPoint)
        if (display == k.display) {
            takeSpecial(k);
            return;
        }
    if (name == Name::AreaFocus) {
        auto focus = std::make_unique<AreaFocusParamValue>();
        focus->strSizeNode = AttributeText(e, Attr::BoxSize);
        focus->strRegionNode = AttributeText(e, Attr::RoiData);
        nType = NODE_TYPE_AREA_FOCUS;
        pValue = std::move(focus);
        strParamName = Name::AreaFocus;
        return;
    }
    if (display == Display::RegExpEdit) {
        takeSpecial({Display::RegExpEdit, NODE_TYPE_REG_EXP_RULE, Name::RegExpRuleEdit, Make<RegExpRuleEditParamValue>});
        return;
    }
    SetParamType(AttributeRef(e, Attr::ParamType));
}

void Node::ReadAttributes(const QXmlStreamAttributes& attributes, int* caliperShowTime)
{
    QString other;
    for (const QXmlStreamAttribute& a : attributes) {
        const QString& name = SharedAttributeName(a.qualifiedName(), &other);
        const QString text = a.value().toString();
        mapAttributes.insert(name, text);
        if (name == Attr::DisplayName)
            strDisplayName = text;
        else if (name == Attr::DisplayNameEn)
            strDisplayNameEn = text;
        else if (name == Attr::DisplayNameCn)
            strDisplayNameCn = text;
        else if (name == Attr::ValidityCheck)
            strValidityCheck = text;
        else if (name == Attr::SubType)
            strSubType = text;
        else if (name == Attr::ParamName) {
            if (!text.isEmpty())
                strParamName = text;
        } else if (name == Attr::Polling)
            bPolling = IntegerOf(text) > 0;
        else if (name == Attr::Level)
            bAdvanced = IntegerOf(text) > 0;
        else if (name == Attr::Highlight)
            bHighlight = IntegerOf(text) > 0;
        else if (name == Attr::WaitForFinish)
            bWaitForFinish = IntegerOf(text) > 0;
        else if (name == Attr::CalipersShowTimer)
            *caliperShowTime = IntegerOf(text);
    }
}

void Node::SetParamType(const QString& type)
{
    SetParamType(QStringRef(&type));
}

void Node::SetParamType(const QStringRef& type)
{
    pValue.reset();
    bDelayedWrite = false;
    if (type == ParamType::Integer) {
        nType = NODE_TYPE_INTEGER;
        pValue = std::make_unique<IntegerParamValue>();
        bDelayedWrite = true;
    } else if (type == ParamType::Boolean) {
        nType = NODE_TYPE_BOOLEAN;
        pValue = std::make_unique<BooleanParamValue>();
        bDelayedWrite = true;
    } else if (type == ParamType::Float) {
        nType = NODE_TYPE_FLOAT;
        pValue = std::make_unique<FloatParamValue>();
    } else if (type == ParamType::String || type == ParamType::StringReg) {
        nType = NODE_TYPE_STRING;
        pValue = std::make_unique<StringParamValue>();
    } else if (type == ParamType::Command) {
        nType = NODE_TYPE_COMMAND;
        pValue = std::make_unique<CommandParamValue>();
    } else if (type == ParamType::Enumeration) {
        nType = NODE_TYPE_ENUMERATION;
        pValue = std::make_unique<EnumParamValue>();
    } else {
        nType = NODE_TYPE_NONE;
        pValue = std::make_unique<ParamValue>();
    }
}

void Node::SetWidgetKind()
{
    static const QString displayType(Attr::DisplayType);
    nWidgetKind = DisplayTypeToWidgetKind(mapAttributes.value(displayType));
    if (nWidgetKind == WIDGET_KIND_RANGE_SPINBOX && listChildren.size() == 3)
        nWidgetKind = WIDGET_KIND_RANGE_SLIDER;
}

void Node::ReadEnumEntry(const QXmlStreamAttributes& e)
{
    auto* enumeration = valueAs<EnumParamValue>();
    if (nType != NODE_TYPE_ENUMERATION || !enumeration)
        return;
    EnumEntryInfo entry;
    bool ok = false;
    const qint64 value = AttributeText(e, EntryAttr::Value, QStringLiteral("-1")).toLongLong(&ok, 10);
    entry.Value = ok ? value : 0;
    entry.Name = AttributeText(e, EntryAttr::Name);
    entry.DisplayName = AttributeText(e, EntryAttr::DisplayName);
    entry.pIsImplemented = AttributeText(e, EntryAttr::IsImplemented);
    entry.pIsAvailable = AttributeText(e, EntryAttr::IsAvailable);
    entry.pIsLocked = AttributeText(e, EntryAttr::IsLocked);
    const QMap<QString, QStringList>& translations = FeatureTranslateMap();
    const auto texts = translations.constFind(entry.Name);
    if (texts != translations.constEnd() && texts->size() >= 2)
        entry.DisplayNameCn = texts->at(1);
    enumeration->listEntries.append(entry);
}

void Node::ReadRelationList(const QString& text)
{
    listRelationNames = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    listRelationNames.removeOne(strParamName);
}

bool Node::IsCustomParameter() const
{
    return strParamName.isEmpty() || strParamName.startsWith(Name::CustomPrefix);
}

void Node::QueryFeatureNodes(TqLoControlInterface* device)
{
    // On the stack: a heap block this size (about 1.8 KiB, one per parameter)
    // is past the allocator's small-block caches, and each such request first
    // merges every small block freed meanwhile.
    NODE_FEATURE feature {};
    const QByteArray name = strParamName.toLocal8Bit();
    if (!device->GetNodeFeature(name.constData(), &feature))
        return;
    strImplementedNode = FieldText(feature.implementedNode, sizeof feature.implementedNode);
    strAvailableNode = FieldText(feature.availableNode, sizeof feature.availableNode);
    strLockedNode = FieldText(feature.lockedNode, sizeof feature.lockedNode);
}

Node* Node::PrepareHistogramNode(Node* histogramNode, int index)
{
    const QStringList names = mapAttributes.value(Attr::ThresholdGetName).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const int showTime = IntegerOf(mapAttributes.value(Attr::HistogramShowTimer));
    const bool needBack = IntegerOf(mapAttributes.value(Attr::HistogramNeedBack)) > 0;
    if (showTime <= 0 && !needBack)
        return nullptr;

    if (!histogramNode) {
        if (index < 0 || index >= names.size())
            return nullptr;
        Node* shared = EnsureSharedHistogramNode();
        auto* histogram = shared->valueAs<HistDataParamValue>();
        if (showTime <= 0 && !histogram->bShownByHost)
            return nullptr;
        histogram->nThreshold = -1;
        histogram->nIndex = index;
        histogram->nReadRequest = 2;
        histogram->nShowTime = showTime;
        histogram->strThresholdNode = names.at(index);
        return shared;
    }

    auto* histogram = histogramNode->valueAs<HistDataParamValue>();
    if (!histogram || !(names.isEmpty() || names.contains(histogram->strThresholdNode)))
        return nullptr;
    histogram->nShowTime = histogram->bShownByHost ? 0 : showTime;
    const bool setsThreshold = !mapAttributes.value(Attr::HistogramSetName).isEmpty();
    histogram->nReadRequest = setsThreshold || !histogram->bShownByHost ? 2 : 0;
    return histogramNode;
}

Node* Node::PrepareColorFeatureNode(Node* colorFeatureNode)
{
    if (IntegerOf(mapAttributes.value(Attr::ColorFeatureNeedBack)) <= 0)
        return nullptr;
    return colorFeatureNode ? colorFeatureNode : EnsureSharedColorFeatureNode();
}

} // namespace TqLoParseUIXml
