#include "TqLoRegionValues.h"

#include "ElementAttributes.h"
#include "TqLoRegionDocuments.h"
#include "TqLoRoiTypeNames.h"
#include "UiXmlKeywords.h"

namespace TqLoParseUIXml {
namespace {

int RegionIntegerAttribute(const QXmlStreamAttributes& e, QLatin1String name)
{
    bool ok = false;
    const int v = AttributeText(e, name).toInt(&ok, 10);
    return ok ? v : 0;
}

} // namespace

QVariant ROIParamValue::writeCopy()
{
    return QVariant::fromValue(Write{MakeRegionDocument(this), nQueueChanges});
}

QVariant ImageROIParamValue::writeCopy()
{
    return QVariant::fromValue(Write{nOffsetX, nOffsetY, nWidth, nHeight});
}

bool ImageROIParamValue::IsMirroredX() const
{
    bool mirrored = false;
    view([&] { mirrored = bMirrorX; });
    return mirrored;
}

QVariant AreaFocusParamValue::writeCopy()
{
    return QVariant::fromValue(
        Write{nPendingOp, nSize, dCenterX, dCenterY, nImageWidth, nImageHeight, sizeInfo.nMin, sizeInfo.nMax});
}

void AreaFocusParamValue::StoreWriteResult(bool ok, const OXA_STRUCT_INTVALUE* size)
{
    // No edit of the GUI covers these fields: they are stored beside one.
    applyReadBesideEdit([&] {
        if (size)
            sizeInfo = *size;
        bLastResult = ok;
    });
}

void ROIParamValue::QueueShapes(const QList<int>& types, int fallback)
{
    edit([&] {
        listPendingRoiTypes = types;
        nCurrentRoiType = types.isEmpty() ? fallback : types.first();
        ++nQueueChanges;
        return false;
    });
}

void ROIParamValue::ClearQueue()
{
    edit([this] {
        listPendingRoiTypes.clear();
        ++nQueueChanges;
        return false;
    });
}

bool ROIParamValue::HasQueuedShapes() const
{
    bool queued = false;
    view([&] { queued = !listPendingRoiTypes.isEmpty(); });
    return queued;
}

int ROIParamValue::CurrentRoiType() const
{
    int kind = 0;
    view([&] { kind = nCurrentRoiType; });
    return kind;
}

bool ROIParamValue::DropWrittenShape(const Write& taken)
{
    bool more = false;
    edit([&] {
        // A queue asked for while the write ran is the operator's newer
        // drawing: it stays whole.
        if (taken.nQueueSeen == nQueueChanges && !listPendingRoiTypes.isEmpty())
            listPendingRoiTypes.removeFirst();
        more = !listPendingRoiTypes.isEmpty();
        if (more && !bStraw)
            nCurrentRoiType = listPendingRoiTypes.first();
        return false;
    });
    return more;
}

void ROIParamValue::ReadRoiAttributes(const QXmlStreamAttributes& element)
{
    if (bStraw) {
        // The straw editor draws exactly one box.
        nNumMin = 1;
        nNumMax = 1;
        listTypeExprs << QStringLiteral("box");
        nRoiTypeMask |= ROI_TYPE_BOX;
        return;
    }
    nNumMin = RegionIntegerAttribute(element, UiXml::Attr::RoiNumMin);
    nNumMax = RegionIntegerAttribute(element, UiXml::Attr::RoiNumMax);
    QString shapes = AttributeText(element, UiXml::Attr::RoiParamType);
    shapes.replace(QLatin1String(";"), QLatin1String(" && "));
    listTypeExprs = shapes.split(QLatin1Char(','), Qt::SkipEmptyParts);
    listTypeTexts.clear();
    for (const QString& expression : qAsConst(listTypeExprs)) {
        QString display;
        for (int type : ParseRoiTypes(expression, bNeedBack, &display))
            nRoiTypeMask |= type;
        listTypeTexts << display;
    }
}

void ROIParamValue::ClearShapes()
{
    mapShapes.clear();
}

int ROIParamValue::ValidShapeCount(int nRoiType) const
{
    const auto it = mapShapes.find(nRoiType);
    if (it == mapShapes.end())
        return 0;
    int n = 0;
    for (const auto& shape : it->second)
        n += shape->isValid() ? 1 : 0;
    return n;
}

bool ROIParamValue::IsDrawingIncomplete() const
{
    if (!(nRoiTypeMask & (ROI_TYPE_LINE_SEARCH | ROI_TYPE_POINT_SEARCH)) || listTypeExprs.size() != 1)
        return false;
    const QList<int> types = ParseRoiTypes(listTypeExprs.first(), true, nullptr);
    QList<int> counts;
    view([&] {
        for (int type : types)
            counts << ValidShapeCount(type);
    });
    int common = -1;
    for (int valid : qAsConst(counts)) {
        if (common >= 0 && valid != common)
            return true;
        common = valid;
    }
    return common > 0 && common < nNumMin;
}

} // namespace TqLoParseUIXml
