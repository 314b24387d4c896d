#include "TqLoRoiTypeData.h"

#include <QJsonArray>

#include <cmath>

namespace {

const QString kSign = QStringLiteral("Sign");

// A JSON number narrowed to a float; anything else (a string with digits
// too) reads as "not set".
float Number(const QJsonObject& obj, const QString& key)
{
    const QJsonValue v = obj.value(key);
    return v.isDouble() ? float(v.toDouble()) : -1.0f;
}

bool Sign(const QJsonObject& obj)
{
    const QJsonValue v = obj.value(kSign);
    return v.isBool() ? v.toBool() : true;
}

bool Near(float a, float b)
{
    return std::fabs(a - b) < 1e-6f;
}

} // namespace

// --- Base --------------------------------------------------------------------------

ROITypeData::~ROITypeData() = default;

bool ROITypeData::isValid() const
{
    return false;
}

void ROITypeData::readJson(const QJsonObject& obj)
{
    bSign = Sign(obj);
}

QJsonObject ROITypeData::toJson() const
{
    return QJsonObject{{kSign, bSign}};
}

// --- Point -------------------------------------------------------------------------

bool ROIPointTypeData::isValid() const
{
    return fPointX >= 0 && fPointY >= 0;
}

void ROIPointTypeData::readJson(const QJsonObject& obj)
{
    ROITypeData::readJson(obj);
    fPointX = Number(obj, QStringLiteral("PointX"));
    fPointY = Number(obj, QStringLiteral("PointY"));
}

QJsonObject ROIPointTypeData::toJson() const
{
    if (!isValid())
        return {};
    return {{QStringLiteral("PointX"), double(fPointX)}, {QStringLiteral("PointY"), double(fPointY)}, {kSign, bSign}};
}

// --- Box ---------------------------------------------------------------------------

bool ROIBoxTypeData::isValid() const
{
    return fCenterX >= 0 && fCenterY >= 0 && fWidth > 0 && fHeight > 0;
}

void ROIBoxTypeData::readJson(const QJsonObject& obj)
{
    ROITypeData::readJson(obj);
    fAngle = Number(obj, QStringLiteral("Angle"));
    fCenterX = Number(obj, QStringLiteral("CenterX"));
    fCenterY = Number(obj, QStringLiteral("CenterY"));
    fWidth = Number(obj, QStringLiteral("Width"));
    fHeight = Number(obj, QStringLiteral("Height"));
    if (std::fabs(fAngle) < 1e-6f && Near(fCenterX, 0.5f) && Near(fCenterY, 0.5f) && Near(fWidth, 1.0f) &&
        Near(fHeight, 1.0f))
        bFull = true;
}

QJsonObject ROIBoxTypeData::toJson() const
{
    if (!isValid())
        return {};
    return {{QStringLiteral("Width"), double(fWidth)},     {QStringLiteral("Height"), double(fHeight)},
            {QStringLiteral("CenterX"), double(fCenterX)}, {QStringLiteral("CenterY"), double(fCenterY)},
            {QStringLiteral("Angle"), double(fAngle)},     {kSign, bSign}};
}

// --- Rectangle ---------------------------------------------------------------------------

bool ROIRectTypeData::isValid() const
{
    return fX >= 0 && fY >= 0 && fWidth > 0 && fHeight > 0;
}

void ROIRectTypeData::readJson(const QJsonObject& obj)
{
    ROITypeData::readJson(obj);
    fX = Number(obj, QStringLiteral("X"));
    fY = Number(obj, QStringLiteral("Y"));
    fWidth = Number(obj, QStringLiteral("Width"));
    fHeight = Number(obj, QStringLiteral("Height"));
}

QJsonObject ROIRectTypeData::toJson() const
{
    if (!isValid())
        return {};
    return {{QStringLiteral("Width"), double(fWidth)},
            {QStringLiteral("Height"), double(fHeight)},
            {QStringLiteral("X"), double(fX)},
            {QStringLiteral("Y"), double(fY)},
            {kSign, bSign}};
}

// --- Circle ---------------------------------------------------------------------------------

bool ROICircleTypeData::isValid() const
{
    return fCenterX >= 0 && fCenterY >= 0 && fRadius > 0;
}

void ROICircleTypeData::readJson(const QJsonObject& obj)
{
    ROITypeData::readJson(obj);
    fCenterX = Number(obj, QStringLiteral("CenterX"));
    fCenterY = Number(obj, QStringLiteral("CenterY"));
    fRadius = Number(obj, QStringLiteral("Radius"));
}

QJsonObject ROICircleTypeData::toJson() const
{
    if (!isValid())
        return {};
    return {{QStringLiteral("CenterX"), double(fCenterX)},
            {QStringLiteral("CenterY"), double(fCenterY)},
            {QStringLiteral("Radius"), double(fRadius)},
            {kSign, bSign}};
}

// --- Annulus ---------------------------------------------------------------------------------

bool ROIAnnularTypeData::isValid() const
{
    return fCenterX >= 0 && fCenterY >= 0 && fOutRadius > 0;
}

void ROIAnnularTypeData::readJson(const QJsonObject& obj)
{
    ROITypeData::readJson(obj);
    fCenterX = Number(obj, QStringLiteral("CenterX"));
    fCenterY = Number(obj, QStringLiteral("CenterY"));
    fInRadius = Number(obj, QStringLiteral("InRadius"));
    fOutRadius = Number(obj, QStringLiteral("OutRadius"));
    fStartAngle = Number(obj, QStringLiteral("StartAngle"));
    fAngleExtend = Number(obj, QStringLiteral("AngleExtend"));
}

QJsonObject ROIAnnularTypeData::toJson() const
{
    if (!isValid())
        return {};
    return {{QStringLiteral("CenterX"), double(fCenterX)},       {QStringLiteral("CenterY"), double(fCenterY)},
            {QStringLiteral("InRadius"), double(fInRadius)},     {QStringLiteral("OutRadius"), double(fOutRadius)},
            {QStringLiteral("StartAngle"), double(fStartAngle)}, {QStringLiteral("AngleExtend"), double(fAngleExtend)},
            {kSign, bSign}};
}

// --- Polygon ----------------------------------------------------------------------------------

bool ROIPolygonTypeData::isValid() const
{
    return listPoints.size() >= 3;
}

void ROIPolygonTypeData::readJson(const QJsonObject& obj)
{
    ROITypeData::readJson(obj);
    const QJsonValue info = obj.value(QStringLiteral("PointInfo"));
    if (!info.isArray())
        return;
    listPoints.clear();
    for (const QJsonValue& v : info.toArray())
        if (v.isObject())
            listPoints.append({Number(v.toObject(), QStringLiteral("PointX")), Number(v.toObject(), QStringLiteral("PointY"))});
}

QJsonObject ROIPolygonTypeData::toJson() const
{
    if (!isValid())
        return {};
    QJsonArray points;
    for (const RoiVertex& p : listPoints)
        points.append(QJsonObject{{QStringLiteral("PointX"), double(p.x)}, {QStringLiteral("PointY"), double(p.y)}});
    return {{QStringLiteral("PointNum"), listPoints.size()}, {QStringLiteral("PointInfo"), points}, {kSign, bSign}};
}

// --- Vector ------------------------------------------------------------------------------------

bool ROIVectorTypeData::isValid() const
{
    return fStartX >= 0 && fStartY >= 0 && fEndX >= 0 && fEndY >= 0;
}

void ROIVectorTypeData::readJson(const QJsonObject& obj)
{
    ROITypeData::readJson(obj);
    fStartX = Number(obj, QStringLiteral("StartPointX"));
    fStartY = Number(obj, QStringLiteral("StartPointY"));
    fEndX = Number(obj, QStringLiteral("EndPointX"));
    fEndY = Number(obj, QStringLiteral("EndPointY"));
}

QJsonObject ROIVectorTypeData::toJson() const
{
    if (!(std::fabs(fEndX - fStartX) > 1e-4f || std::fabs(fEndY - fStartY) > 1e-4f))
        return {};
    return {{QStringLiteral("StartPointX"), double(fStartX)},
            {QStringLiteral("StartPointY"), double(fStartY)},
            {QStringLiteral("EndPointX"), double(fEndX)},
            {QStringLiteral("EndPointY"), double(fEndY)},
            {kSign, bSign}};
}

// --- Line search --------------------------------------------------------------------------------

ROILineSearchTypeData::ROILineSearchTypeData()
    : pLine(std::make_unique<ROIVectorTypeData>()), pBox(std::make_unique<ROIBoxTypeData>())
{
}

ROILineSearchTypeData::~ROILineSearchTypeData() = default;

bool ROILineSearchTypeData::isValid() const
{
    return pLine->isValid() || pBox->isValid();
}

void ROILineSearchTypeData::readJson(const QJsonObject& obj)
{
    bHasSearchArea = true;
    ROITypeData::readJson(obj);
    pBox->readJson(obj);
}

QJsonObject ROILineSearchTypeData::lineToJson() const
{
    pLine->bSign = bSign;
    return pLine->toJson();
}

QJsonObject ROILineSearchTypeData::boxToJson() const
{
    pBox->bSign = bSign;
    return pBox->toJson();
}

// --- Point search ---------------------------------------------------------------------------------

ROIPointSearchTypeData::ROIPointSearchTypeData()
    : pPoint(std::make_unique<ROIPointTypeData>()),
      pBox(std::make_unique<ROIBoxTypeData>()),
      pAnnulus(std::make_unique<ROIAnnularTypeData>())
{
}

ROIPointSearchTypeData::~ROIPointSearchTypeData() = default;

bool ROIPointSearchTypeData::isValid() const
{
    return pPoint->isValid() || pBox->isValid() || pAnnulus->isValid();
}

void ROIPointSearchTypeData::readJson(const QJsonObject& obj)
{
    bHasSearchArea = true;
    ROITypeData::readJson(obj);
    pBox->readJson(obj);
    pAnnulus->readJson(obj);
}

QJsonObject ROIPointSearchTypeData::pointToJson() const
{
    pPoint->bSign = bSign;
    return pPoint->toJson();
}

QJsonObject ROIPointSearchTypeData::searchAreaToJson(bool* pIsBox) const
{
    pBox->bSign = bSign;
    pAnnulus->bSign = bSign;
    const bool box = pBox->isValid();
    if (pIsBox)
        *pIsBox = box;
    return box ? pBox->toJson() : pAnnulus->toJson();
}

// --- Factory ----------------------------------------------------------------------------------------

std::unique_ptr<ROITypeData> MakeRoiTypeData(int nRoiType)
{
    switch (nRoiType) {
    case ROI_TYPE_POINT: return std::make_unique<ROIPointTypeData>();
    case ROI_TYPE_BOX:
    case ROI_TYPE_FULL: return std::make_unique<ROIBoxTypeData>();
    case ROI_TYPE_RECT: return std::make_unique<ROIRectTypeData>();
    case ROI_TYPE_CIRCLE: return std::make_unique<ROICircleTypeData>();
    case ROI_TYPE_ANNULAR: return std::make_unique<ROIAnnularTypeData>();
    case ROI_TYPE_POLYGON: return std::make_unique<ROIPolygonTypeData>();
    case ROI_TYPE_VECTOR: return std::make_unique<ROIVectorTypeData>();
    case ROI_TYPE_LINE_SEARCH: return std::make_unique<ROILineSearchTypeData>();
    case ROI_TYPE_POINT_SEARCH: return std::make_unique<ROIPointSearchTypeData>();
    default: return std::make_unique<ROITypeData>();
    }
}

ROITypeData* CreateRoiTypeData(int nRoiType)
{
    return MakeRoiTypeData(nRoiType).release();
}
