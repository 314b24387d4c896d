#include "TqLoParseResult.h"
#include "CameraJson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>
#include <QMutexLocker>

#include <algorithm>

#include "OxaLog.h"
#include "TqLoDisplaySource.h"

// Module display descriptions ("EItems"): read from the device once per
// module name, kept in the cache, and copied into every frame's module result
// with the features filled from that frame's parameters.

namespace {

// Every value of a description is a JSON string; numbers are decimal text.
QString DescriptionTextOf(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

int NumberTextOf(const QJsonObject& o, const char* key)
{
    return DescriptionTextOf(o, key).toInt();
}

QString OrElse(const QString& text, const QString& fallback)
{
    return text.isEmpty() ? fallback : text;
}

DISPLAY_FEATURE ReadFeature(const QJsonObject& o)
{
    DISPLAY_FEATURE f;
    f.bShowWhenToolSelect = DescriptionTextOf(o, "bShowWhenToolSelect") == QLatin1String("1");
    f.nPositionType = NumberTextOf(o, "PositionType");
    f.strName = DescriptionTextOf(o, "Name");
    f.strMapping = DescriptionTextOf(o, "Mapping");
    f.strMappingCn = OrElse(DescriptionTextOf(o, "Mapping_cn"), f.strMapping);
    f.strValueEn = OrElse(DescriptionTextOf(o, "Value_en"), DescriptionTextOf(o, "Value"));
    f.strValueCn = OrElse(DescriptionTextOf(o, "Value_cn"), f.strValueEn);
    f.strValueType = DescriptionTextOf(o, "ValueType");
    return f;
}

DISPLAY_ITEM ReadItem(const QJsonObject& o)
{
    DISPLAY_ITEM item;
    item.strName = DescriptionTextOf(o, "Name");
    item.strType = DescriptionTextOf(o, "Type");
    item.nItemType = TqLoParseResult::GetDisplayItemType(item.strType);
    item.strOKColor = DescriptionTextOf(o, "OKColor");
    item.strNGColor = DescriptionTextOf(o, "NGColor");
    item.strHotColor = DescriptionTextOf(o, "HotColor");
    item.nOpacity = NumberTextOf(o, "Opacity");
    item.nLineType = NumberTextOf(o, "LineType");
    item.nLineWidth = NumberTextOf(o, "LineWidth");
    item.bIsDisplay = DescriptionTextOf(o, "IsDisplay") == QLatin1String("true");
    for (const QJsonValue& f : o.value(QLatin1String("Features")).toArray())
        if (f.isObject())
            item.vecFeatures.append(ReadFeature(f.toObject()));
    return item;
}

bool IsContentFeature(const QString& name)
{
    return name == QLatin1String("Content") || name == QLatin1String("ContentTips");
}

QString ValueText(const RESULT_VALUE& v)
{
    switch (v.nType) {
    case 1:
        return QString::number(v.nIntValue);
    case 2:
        return QString::number(double(v.fFloatValue), 'f', 2);
    case 3:
        return v.strValue;
    default:
        return QString();
    }
}

// The template part that the result type's value fills: the type's place
// among the comma-separated keys; -1 when it is no key or no part is there.
int TemplatePartOf(const QString& keys, const QStringList& parts, const QString& resultTypeName)
{
    const int index = keys.split(QLatin1Char(',')).indexOf(resultTypeName);
    return index < parts.size() ? index : -1;
}

// The template parts joined with ";", with filled in place of part index.
QString JoinWithPlaceholder(const QStringList& parts, int index, const QString& filled)
{
    QStringList joined = parts;
    if (index < joined.size())
        joined[index] = filled;
    return joined.join(QLatin1Char(';'));
}

// The set-back below writes every field: a field added to these records
// must be added there too.
static_assert(sizeof(RESULT_VALUE) == 32 && sizeof(RESULT_PARAM) == 48 && sizeof(DISPLAY_FEATURE) == 120 &&
                  sizeof(DISPLAY_ITEM) == 72,
              "records changed: update AssignParam, RestoreFeature and RestoreItems");

// Takes from's text unless it already shares it.
template <typename Shared>
void Share(Shared* to, const Shared& from)
{
    if (!to->isSharedWith(from))
        *to = from;
}

// *to = from, with to's values written over in place: a frame's feature
// keeps its own values rather than sharing the parser's, which the next
// frame writes.
void AssignParam(RESULT_PARAM* to, const RESULT_PARAM& from)
{
    to->nValueStatus = from.nValueStatus;
    to->nParamType = from.nParamType;
    to->nValueNum = from.nValueNum;
    Share(&to->strParamName, from.strParamName);
    Share(&to->strResultTypeName, from.strResultTypeName);
    Share(&to->strEnName, from.strEnName);
    if (to->vecValues.isSharedWith(from.vecValues))
        return;
    const int count = from.vecValues.size();
    if (to->vecValues.size() != count)
        to->vecValues.resize(count);
    if (count == 0)
        return;
    RESULT_VALUE* values = to->vecValues.data(); // copies the values first when shared
    for (int i = 0; i < count; ++i) {
        const RESULT_VALUE& value = from.vecValues[i];
        values[i].nType = value.nType;
        values[i].nIntValue = value.nIntValue;
        values[i].fFloatValue = value.fFloatValue;
        Share(&values[i].strValue, value.strValue);
        values[i].nLength = value.nLength;
    }
}

void RestoreFeature(DISPLAY_FEATURE* to, const DISPLAY_FEATURE& from)
{
    to->bShowWhenToolSelect = from.bShowWhenToolSelect;
    to->nPositionType = from.nPositionType;
    Share(&to->strName, from.strName);
    Share(&to->strMapping, from.strMapping);
    Share(&to->strMappingCn, from.strMappingCn);
    Share(&to->strValueEn, from.strValueEn);
    Share(&to->strValueCn, from.strValueCn);
    Share(&to->strValueType, from.strValueType);
    Share(&to->listTextEn, from.listTextEn);
    Share(&to->listTextCn, from.listTextCn);
    AssignParam(&to->result, from.result);
}

bool SameShape(const QVector<DISPLAY_ITEM>& a, const QVector<DISPLAY_ITEM>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].vecFeatures.size() != b[i].vecFeatures.size())
            return false;
    return true;
}

} // namespace

void TqLoParseResult::RestoreItems(QVector<DISPLAY_ITEM>* items, const QVector<DISPLAY_ITEM>& description)
{
    if (items->isSharedWith(description))
        return;
    if (!SameShape(*items, description)) {
        *items = description;
        return;
    }
    // Writing through the items copies them first when anyone else holds
    // them, so a record handed out before never changes.
    for (int i = 0; i < description.size(); ++i) {
        const DISPLAY_ITEM& from = description[i];
        DISPLAY_ITEM& to = (*items)[i];
        Share(&to.strName, from.strName);
        Share(&to.strType, from.strType);
        to.nItemType = from.nItemType;
        Share(&to.strOKColor, from.strOKColor);
        Share(&to.strNGColor, from.strNGColor);
        Share(&to.strHotColor, from.strHotColor);
        to.nOpacity = from.nOpacity;
        to.nLineType = from.nLineType;
        to.nLineWidth = from.nLineWidth;
        to.bIsDisplay = from.bIsDisplay;
        if (to.vecFeatures.isSharedWith(from.vecFeatures))
            continue;
        for (int j = 0; j < from.vecFeatures.size(); ++j)
            RestoreFeature(&to.vecFeatures[j], from.vecFeatures[j]);
    }
}

namespace {
// Cache states are drawn from one sequence, so that no two parsers, and no
// two states of one cache, share a value.
std::atomic<uint64_t> g_lastCacheState{0};
} // namespace

uint64_t TqLoParseResult::NewCacheState()
{
    return ++g_lastCacheState;
}

void TqLoParseResult::CacheChanged()
{
    m_cacheState.store(NewCacheState(), std::memory_order_release);
}

QVector<DISPLAY_ITEM> TqLoParseResult::GetModuleDisplayItems(const QString& moduleName)
{
    uint64_t state = 0;
    return GetModuleDisplayItems(moduleName, &state);
}

QVector<DISPLAY_ITEM> TqLoParseResult::GetModuleDisplayItems(const QString& moduleName, uint64_t* cacheState)
{
    *cacheState = 0;
    {
        QMutexLocker lock(&m_mutex);
        const auto cached = m_displayCache.constFind(moduleName);
        if (cached != m_displayCache.constEnd()) {
            *cacheState = m_cacheState.load(std::memory_order_relaxed);
            return *cached;
        }
    }
    TqLoDisplaySource* owner = m_owner;
    std::unique_lock<std::recursive_mutex> selection;
    if (owner)
        selection = owner->HoldFileSelection();
    QMutexLocker lock(&m_mutex);
    if (m_displayCache.contains(moduleName) || GetAndParseModuleDisplayJson(moduleName, owner)) {
        *cacheState = m_cacheState.load(std::memory_order_relaxed);
        return m_displayCache.value(moduleName);
    }
    return {};
}

bool TqLoParseResult::GetAndParseModuleDisplayJson(const QString& moduleName, TqLoDisplaySource* owner)
{
    if (!m_jsonBuffer.Ensure(m_bufferSize)) {
        LOTQR_LOG(5, "AllocRes Failed");
        return false;
    }
    m_jsonBuffer.Clear();
    if (!owner) {
        LOTQR_LOG(5, "Invalied Control Handle");
        return false;
    }
    const QByteArray name = moduleName.toLocal8Bit();
    m_readLength = 0;
    if (!owner->ReadModuleDisplayJson(name.constData(), m_jsonBuffer.Data(), m_jsonBuffer.Capacity(),
                                        &m_readLength)) {
        LOTQR_LOG(5, "GetDisplayJson Failed [ModuleName:%s] [Error:%s] [ErrorCode:%d]", name.constData(),
                  owner->GetLastErrorString().toLocal8Bit().constData(), int(owner->GetLastErrorCode()));
        return false;
    }
    // The device reports the file's size, which may exceed what was read.
    const uint32_t length = std::min({m_readLength, m_jsonBuffer.Capacity(), uint32_t(INT32_MAX)});
    QString error;
    const QJsonDocument doc = ReadCameraJson(QByteArray::fromRawData(m_jsonBuffer.Data(), int(length)), &error);
    if (!doc.isObject()) {
        LOTQR_LOG(5, "Parse Display Json Failed %s", error.toLocal8Bit().constData());
        return false;
    }
    const QJsonObject root = doc.object();
    if (root.isEmpty()) {
        LOTQR_LOG(5, "jsonObj is Empty");
        return false;
    }
    const QJsonValue items = root.value(QLatin1String("EItems"));
    if (!items.isArray()) {
        LOTQR_LOG(5, "EItems is not Array");
        return false;
    }
    if (items.toArray().isEmpty()) {
        LOTQR_LOG(5, "EItems is Empty");
        return false;
    }
    QVector<DISPLAY_ITEM> parsed;
    for (const QJsonValue& item : items.toArray())
        if (item.isObject())
            parsed.append(ReadItem(item.toObject()));
    m_displayCache.insert(moduleName, parsed);
    CacheChanged();
    return true;
}

void TqLoParseResult::CopyFrom(const TqLoParseResult& other)
{
    if (&other == this)
        return;
    QMutexLocker otherLock(&other.m_mutex);
    const QMap<QString, QVector<DISPLAY_ITEM>> cache = other.m_displayCache;
    TqLoDisplaySource* owner = other.m_owner;
    const uint32_t readLength = other.m_readLength;
    otherLock.unlock();
    QMutexLocker lock(&m_mutex);
    m_displayCache = cache;
    CacheChanged();
    m_owner = owner;
    m_readLength = readLength;
}

void TqLoParseResult::SetOwner(TqLoDisplaySource* owner)
{
    QMutexLocker lock(&m_mutex);
    m_owner = owner;
}

int TqLoParseResult::GetDisplayItemType(const QString& typeText)
{
    static const char* const kTypes[] = {"text", "line", "point", "rect", "circle", "ring", "polyline", "arrow",
                                         "arrowPath"};
    for (int i = 0; i < int(sizeof kTypes / sizeof kTypes[0]); ++i)
        if (typeText == QLatin1String(kTypes[i]))
            return DISPLAY_ITEM_TEXT + i;
    if (typeText.compare(QLatin1String("undisplay"), Qt::CaseInsensitive) == 0)
        return DISPLAY_ITEM_UNDISPLAY;
    LOTQR_LOG(4, "DisplayItem Undefine %s", typeText.toLocal8Bit().constData());
    return DISPLAY_ITEM_OTHER;
}

void TqLoParseResult::FillFeatureResults(const RESULT_PARAM& param, QVector<DISPLAY_ITEM>* items)
{
    std::vector<FeatureSlot> found;
    FindFeatureSlots(param.strResultTypeName, *items, &found);
    FillFeatureSlots(param, found, items);
}

void TqLoParseResult::FindFeatureSlots(const QString& resultTypeName, const QVector<DISPLAY_ITEM>& items,
                                       std::vector<FeatureSlot>* found)
{
    found->clear();
    for (int i = 0; i < items.size(); ++i) {
        const QVector<DISPLAY_FEATURE>& features = items[i].vecFeatures;
        for (int j = 0; j < features.size(); ++j) {
            const DISPLAY_FEATURE& feature = features[j];
            uint8_t fills = 0;
            if (IsContentFeature(feature.strName)) {
                if (TemplatePartOf(feature.strMappingCn, feature.strValueCn.split(QLatin1Char(';')), resultTypeName) >= 0)
                    fills |= FeatureSlot::TextCn;
                if (TemplatePartOf(feature.strMapping, feature.strValueEn.split(QLatin1Char(';')), resultTypeName) >= 0)
                    fills |= FeatureSlot::TextEn;
            } else if (feature.strMapping == resultTypeName && feature.strName != QLatin1String("Tips")) {
                fills = FeatureSlot::Result;
            }
            if (fills)
                found->push_back({i, j, fills});
        }
    }
}

void TqLoParseResult::FillFeatureSlots(const RESULT_PARAM& param, const std::vector<FeatureSlot>& found,
                                       QVector<DISPLAY_ITEM>* items)
{
    for (const FeatureSlot& slot : found) {
        DISPLAY_FEATURE& feature = (*items)[slot.item].vecFeatures[slot.feature];
        if (slot.fills & FeatureSlot::Result)
            AssignParam(&feature.result, param);
        if (slot.fills & FeatureSlot::TextCn)
            FillContentText(param, &feature, true);
        if (slot.fills & FeatureSlot::TextEn)
            FillContentText(param, &feature, false);
    }
}

void TqLoParseResult::FillContentText(const RESULT_PARAM& param, DISPLAY_FEATURE* feature, bool chinese)
{
    const QString& lineTemplate = chinese ? feature->strValueCn : feature->strValueEn;
    QStringList& lines = chinese ? feature->listTextCn : feature->listTextEn;
    const QStringList parts = lineTemplate.split(QLatin1Char(';'));
    const int index =
        TemplatePartOf(chinese ? feature->strMappingCn : feature->strMapping, parts, param.strResultTypeName);
    if (index < 0)
        return;
    // The cell keeps its label; the one format character after ":" becomes the value.
    const QString& cell = parts[index];
    const int colon = cell.indexOf(QLatin1Char(':'));
    const int at = colon >= 0 ? colon + 1 : 0;
    const QString before = cell.left(at);
    const QString after = at < cell.size() ? cell.mid(at + 1) : QString();
    const auto filledCell = [&](const RESULT_VALUE& v) { return before + ValueText(v) + after; };
    const int count = std::min(param.nValueNum, param.vecValues.size());

    if (lines.isEmpty()) {
        feature->result.nValueStatus = param.nValueStatus;
        feature->result.nParamType = param.nParamType;
        feature->result.nValueNum = param.nValueNum;
        for (int i = 0; i < count; ++i)
            lines.append(JoinWithPlaceholder(parts, index, filledCell(param.vecValues[i])));
        return;
    }
    for (int i = 0; i < count && i < lines.size(); ++i)
        lines[i] = JoinWithPlaceholder(lines[i].split(QLatin1Char(';')), index, filledCell(param.vecValues[i]));
}
