#include "TqLoRegionDocuments.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

#include "DeviceDocument.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiTypeNames.h"

namespace TqLoParseUIXml {
namespace {

const QString kBoxKey = QStringLiteral("BoxRoiParameter");
const QString kCircleKey = QStringLiteral("CircleRoiParameter");
const QString kPolygonKey = QStringLiteral("PolygonRoiParameter");
const QString kAnnularKey = QStringLiteral("AnnularRoiParameter");
const QString kRectKey = QStringLiteral("RectRoiParameter");
const QString kPointKey = QStringLiteral("PointParameter");
const QString kVectorKey = QStringLiteral("VectorParameter");

// The arrays of a document and the shape kind each loads into, in the
// order of loading and building.
struct ShapeKey {
    const QString& key;
    int type;
};
const ShapeKey kShapeKeys[] = {
    {kBoxKey, ROI_TYPE_BOX},         {kCircleKey, ROI_TYPE_CIRCLE}, {kPolygonKey, ROI_TYPE_POLYGON},
    {kAnnularKey, ROI_TYPE_ANNULAR}, {kRectKey, ROI_TYPE_RECT},     {kPointKey, ROI_TYPE_POINT},
    {kVectorKey, ROI_TYPE_VECTOR},
};

constexpr int kSearchTypes = ROI_TYPE_LINE_SEARCH | ROI_TYPE_POINT_SEARCH;

bool SignOf(const QJsonObject& obj)
{
    const QJsonValue v = obj.value(QStringLiteral("Sign"));
    return v.isBool() ? v.toBool() : true;
}

// The shape at `index` of the kind, made (with the value's role) when the
// list is shorter. Existing shapes are reused, keeping what reading does not set.
ROITypeData* GetShapeSlot(ROIParamValue* v, int type, size_t index)
{
    RoiShapeList& list = v->mapShapes[type];
    while (list.size() <= index) {
        list.push_back(MakeRoiTypeData(type));
        list.back()->bSign = v->bFind;
    }
    return list[index].get();
}

void Truncate(ROIParamValue* v, int type, size_t count)
{
    RoiShapeList& list = v->mapShapes[type];
    if (list.size() > count)
        list.resize(count);
}

// The elements of the value's role load, in order, into its shapes of one
// kind; a key that is no array leaves them as they are.
void ReadTypedShapes(ROIParamValue* v, const QJsonValue& value, int type)
{
    if (!value.isArray())
        return;
    size_t n = 0;
    for (const QJsonValue& element : value.toArray())
        if (element.isObject() && SignOf(element.toObject()) == v->bFind)
            GetShapeSlot(v, type, n++)->readJson(element.toObject());
    Truncate(v, type, n);
}

// The elements load into the kinds of the value's first expression in turn
// (a line-and-box value alternates line searches and boxes). True when an
// element was taken.
bool ReadCyclingShapes(ROIParamValue* v, const QJsonValue& value)
{
    if (!value.isArray())
        return false;
    const QList<int> kinds = ParseRoiTypes(v->listTypeExprs.value(0), v->bNeedBack, nullptr);
    // No kinds to cycle through: nothing is taken (and nothing divides by zero).
    if (kinds.isEmpty())
        return false;
    std::map<int, size_t> counts;
    int n = 0;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isObject() || SignOf(element.toObject()) != v->bFind)
            continue;
        const int kind = kinds.at(n % kinds.size());
        GetShapeSlot(v, kind, counts[kind]++)->readJson(element.toObject());
        ++n;
    }
    for (int kind : kinds)
        Truncate(v, kind, counts[kind]);
    return n > 0;
}

const RoiShapeList* ShapesOf(const std::map<int, RoiShapeList>& shapes, int type)
{
    const auto it = shapes.find(type);
    return it == shapes.end() ? nullptr : &it->second;
}

void AppendWritten(QJsonArray& array, const RoiShapeList* shapes)
{
    if (!shapes)
        return;
    for (const auto& shape : *shapes) {
        const QJsonObject obj = shape->toJson();
        if (!obj.isEmpty())
            array.append(obj);
    }
}

struct SearchArrays {
    QJsonArray box, annulus, point, vector;
};

// Search shapes go as their drawn line or point until every one of them has
// the search area the camera returned; then as those areas.
void WriteSearchShapes(const std::map<int, RoiShapeList>& shapes, SearchArrays& out)
{
    const RoiShapeList* lines = ShapesOf(shapes, ROI_TYPE_LINE_SEARCH);
    const RoiShapeList* points = ShapesOf(shapes, ROI_TYPE_POINT_SEARCH);
    bool allAreas = true;
    for (const RoiShapeList* list : {points, lines})
        if (list)
            for (const auto& shape : *list) {
                const auto* line = dynamic_cast<const ROILineSearchTypeData*>(shape.get());
                const auto* point = dynamic_cast<const ROIPointSearchTypeData*>(shape.get());
                allAreas = allAreas && ((line && line->bHasSearchArea) || (point && point->bHasSearchArea));
            }
    if (points)
        for (const auto& shape : *points) {
            const auto* search = dynamic_cast<const ROIPointSearchTypeData*>(shape.get());
            if (!search)
                continue;
            if (allAreas) {
                bool isBox = false;
                const QJsonObject area = search->searchAreaToJson(&isBox);
                if (!area.isEmpty())
                    (isBox ? out.box : out.annulus).append(area);
            } else if (const QJsonObject p = search->pointToJson(); !p.isEmpty()) {
                out.point.append(p);
            }
        }
    if (lines)
        for (const auto& shape : *lines) {
            const auto* search = dynamic_cast<const ROILineSearchTypeData*>(shape.get());
            if (!search)
                continue;
            const QJsonObject obj = allAreas ? search->boxToJson() : search->lineToJson();
            if (!obj.isEmpty())
                (allAreas ? out.box : out.vector).append(obj);
        }
}

} // namespace

void LoadRegionDocument(const QString& json, ROIParamValue* pValue, bool bWithPartner)
{
    if (!pValue)
        return;
    if (bWithPartner && pValue->pPartner)
        LoadRegionDocument(json, pValue->pPartner, false);
    const QJsonObject doc = DocumentOf(json);
    if (doc.isEmpty()) {
        pValue->ClearShapes();
        return;
    }
    if (pValue->nRoiTypeMask & kSearchTypes) {
        if (!ReadCyclingShapes(pValue, doc.value(kBoxKey)) && (pValue->nRoiTypeMask & ROI_TYPE_POINT_SEARCH))
            ReadCyclingShapes(pValue, doc.value(kAnnularKey));
        return;
    }
    for (const ShapeKey& k : kShapeKeys)
        ReadTypedShapes(pValue, doc.value(k.key), k.type);
}

bool ApplyRegionRead(const QString& json, ROIParamValue* pValue)
{
    return pValue && ParamValue::applyRead({pValue, pValue->pPartner}, [&] {
               LoadRegionDocument(json, pValue, true);
               return true;
           });
}

QString MakeRegionDocument(ROIParamValue* pValue)
{
    if (!pValue)
        return {};
    static const std::map<int, RoiShapeList> kNoShapes;
    const ROIParamValue* partner = pValue->pPartner;
    const std::map<int, RoiShapeList>& partnerShapes = partner ? partner->mapShapes : kNoShapes;

    SearchArrays search;
    if (pValue->nRoiTypeMask & kSearchTypes)
        WriteSearchShapes(pValue->mapShapes, search);
    else if (partner && (partner->nRoiTypeMask & kSearchTypes))
        WriteSearchShapes(partnerShapes, search);

    const std::map<int, const QJsonArray*> prefilled = {{ROI_TYPE_BOX, &search.box},
                                                          {ROI_TYPE_ANNULAR, &search.annulus},
                                                          {ROI_TYPE_POINT, &search.point},
                                                          {ROI_TYPE_VECTOR, &search.vector}};
    QJsonObject doc;
    for (const ShapeKey& k : kShapeKeys) {
        QJsonArray array;
        AppendWritten(array, ShapesOf(pValue->mapShapes, k.type));
        AppendWritten(array, ShapesOf(partnerShapes, k.type));
        if (const auto it = prefilled.find(k.type); it != prefilled.end())
            for (const QJsonValue& v : *it->second)
                array.append(v);
        if (!array.isEmpty())
            doc.insert(k.key, array);
    }
    if (doc.isEmpty())
        return {};
    return QString::fromUtf8(QJsonDocument(doc).toJson(QJsonDocument::Compact));
}

void LoadFeaturePoints(const QString& json, ROIParamValue* pValue)
{
    if (!pValue)
        return;
    RoiShapeList loaded;
    // Not an array: no points (toArray is empty).
    const QJsonArray lines = DocumentOf(json).value(QStringLiteral("line_list")).toArray();
    const auto number = [](const QJsonObject& o, const char* key) {
        const QJsonValue v = o.value(QLatin1String(key));
        return v.isDouble() ? float(v.toDouble()) : 0.0f;
    };
    for (const QJsonValue& line : lines) {
        const QJsonValue points = line.toObject().value(QStringLiteral("point_list"));
        if (!points.isArray())
            continue;
        for (const QJsonValue& p : points.toArray()) {
            const QJsonObject obj = p.toObject();
            if (obj.isEmpty())
                continue;
            auto point = std::make_unique<ROIPointTypeData>();
            point->bSign = true;
            point->fPointX = number(obj, "x");
            point->fPointY = number(obj, "y");
            loaded.push_back(std::move(point));
        }
    }
    // Stored under the values' lock, as the run view reads them; the camera's
    // points are no operator's edit.
    pValue->edit([&] {
        pValue->listFeaturePoints.swap(loaded);
        return false;
    });
}

} // namespace TqLoParseUIXml
