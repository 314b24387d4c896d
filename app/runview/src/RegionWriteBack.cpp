#include "RegionWriteBack.h"

#include "BXRRenderWidget.h"
#include "RegionShapes.h"

namespace {
// A straw samples a square of this many image pixels around the click.
constexpr double kStrawSide = 5.0;

int RoiTypeOf(int plainKind)
{
    static const int kTypes[] = {ROI_TYPE_BOX, ROI_TYPE_CIRCLE, ROI_TYPE_ANNULAR, ROI_TYPE_POLYGON};
    return kTypes[plainKind];
}
} // namespace

RegionWriteBack::RegionWriteBack(BXRRenderWidget& view, int layer, TqLoParseUIXml::ROIParamValue& value,
                                 Factory create, QSize imageSize)
    : m_view(view), m_layer(layer), m_value(value), m_create(std::move(create)), m_imageSize(imageSize)
{
}

void RegionWriteBack::Resize(int roiType, int count)
{
    TqLoParseUIXml::RoiShapeList& list = List(roiType);
    while (int(list.size()) > count)
        list.erase(list.begin());
    while (int(list.size()) < count) {
        std::unique_ptr<ROITypeData> made(m_create ? m_create(roiType) : nullptr);
        if (!made)
            return; // no factory: the list stays short rather than looping
        made->bSign = m_value.bFind;
        list.push_back(std::move(made));
    }
}

template <class T>
T* RegionWriteBack::At(int roiType, int index)
{
    TqLoParseUIXml::RoiShapeList& list = List(roiType);
    return index < int(list.size()) ? dynamic_cast<T*>(list[size_t(index)].get()) : nullptr;
}

bool RegionWriteBack::Apply(int shapeType)
{
    if (m_value.bStraw && shapeType == DRAW_SHAPE_POINT) {
        QVector<PointShape> points;
        m_view.GetPoints(points, m_layer);
        if (points.isEmpty())
            return false;
        Resize(ROI_TYPE_BOX, 1);
        if (auto* box = At<ROIBoxTypeData>(ROI_TYPE_BOX, 0)) {
            box->fCenterX = float(points.first().dX);
            box->fCenterY = float(points.first().dY);
            box->fWidth = float(kStrawSide / m_imageSize.width());
            box->fHeight = float(kStrawSide / m_imageSize.height());
            box->fAngle = 0;
            box->bSign = true;
        }
        m_view.ClearPoints(m_layer);
        return true;
    }
    if (m_value.nRoiTypeMask & (ROI_TYPE_LINE_SEARCH | ROI_TYPE_POINT_SEARCH))
        WriteSearch(shapeType);
    else
        WritePlain(shapeType);
    return true;
}

void RegionWriteBack::WriteSearch(int shapeType)
{
    m_view.GetRects(m_rects, m_layer);
    m_view.GetAnnuluses(m_annuli, m_layer);
    if (shapeType == DRAW_SHAPE_LINE) {
        QVector<LineShape> lines;
        m_view.GetLines(lines, m_layer);
        if (lines.size() == 1)
            AddSearchRegion(ROI_TYPE_LINE_SEARCH, QPointF(lines[0].dStartX, lines[0].dStartY),
                            QPointF(lines[0].dEndX, lines[0].dEndY));
        return;
    }
    if (shapeType == DRAW_SHAPE_POINT) {
        QVector<PointShape> points;
        m_view.GetPoints(points, m_layer);
        if (points.size() == 1)
            AddSearchRegion(ROI_TYPE_POINT_SEARCH, QPointF(points[0].dX, points[0].dY), QPointF());
        return;
    }
    if (shapeType != DRAW_SHAPE_RECT && shapeType != DRAW_SHAPE_ROTATE_RECT && shapeType != DRAW_SHAPE_ANNULUS)
        return;
    TqLoParseUIXml::RoiShapeList& lines = List(ROI_TYPE_LINE_SEARCH);
    TqLoParseUIXml::RoiShapeList& points = List(ROI_TYPE_POINT_SEARCH);
    if (m_rects.size() + m_annuli.size() < int(lines.size() + points.size())) {
        // A search area went: the regions no longer pair with the areas.
        lines.clear();
        points.clear();
        m_view.ClearShapes(true, m_layer);
        return;
    }
    const int lineCount = int(lines.size());
    for (int i = 0; i < lineCount && i < m_rects.size(); ++i)
        if (auto* line = At<ROILineSearchTypeData>(ROI_TYPE_LINE_SEARCH, i); line && line->pBox)
            region::WriteBox(*line->pBox, m_rects[i]);
    for (int j = 0; j < int(points.size()); ++j) {
        auto* point = At<ROIPointSearchTypeData>(ROI_TYPE_POINT_SEARCH, j);
        if (!point)
            continue;
        if (lineCount + j < m_rects.size() && point->pBox)
            region::WriteBox(*point->pBox, m_rects[lineCount + j]);
        if (j < m_annuli.size() && point->pAnnulus)
            region::WriteAnnulus(*point->pAnnulus, m_annuli[j]);
    }
}

void RegionWriteBack::AddSearchRegion(int roiType, const QPointF& start, const QPointF& end)
{
    if (int(List(roiType).size()) >= m_value.nNumMin) {
        Resize(ROI_TYPE_POINT_SEARCH, 0);
        Resize(ROI_TYPE_LINE_SEARCH, 0);
    }
    std::unique_ptr<ROITypeData> made(m_create ? m_create(roiType) : nullptr);
    if (!made)
        return;
    made->bSign = m_value.bFind;
    if (auto* line = dynamic_cast<ROILineSearchTypeData*>(made.get()); line && line->pLine) {
        line->pLine->fStartX = float(start.x());
        line->pLine->fStartY = float(start.y());
        line->pLine->fEndX = float(end.x());
        line->pLine->fEndY = float(end.y());
    } else if (auto* point = dynamic_cast<ROIPointSearchTypeData*>(made.get()); point && point->pPoint) {
        point->pPoint->fPointX = float(start.x());
        point->pPoint->fPointY = float(start.y());
    }
    List(roiType).push_back(std::move(made));
}

void RegionWriteBack::WritePlain(int shapeType)
{
    m_view.GetRects(m_rects, m_layer);
    m_view.GetCircles(m_circles, m_layer);
    m_view.GetAnnuluses(m_annuli, m_layer);
    m_view.GetPolygons(m_polygons, m_layer);
    if (!m_rects.isEmpty()) {
        // A whole-image box gives way to the rectangle drawn. The index
        // moves on past a removed rectangle, as the stored regions expect.
        for (int j = 0; j < m_rects.size(); ++j) {
            auto* box = At<ROIBoxTypeData>(ROI_TYPE_BOX, j);
            if (box && box->bFull) {
                m_rects.remove(j);
                m_view.SetRects(m_rects, true, m_layer, true);
            }
        }
        WriteKind(kRects);
    }
    PlainKind drawn;
    switch (shapeType) {
    case DRAW_SHAPE_CIRCLE:
        drawn = kCircles;
        break;
    case DRAW_SHAPE_RECT:
    case DRAW_SHAPE_ROTATE_RECT:
        drawn = kRects;
        break;
    case DRAW_SHAPE_POLYGON:
        drawn = kPolygons;
        break;
    case DRAW_SHAPE_ANNULUS:
        drawn = kAnnuli;
        break;
    default:
        return; // points and lines are not plain regions
    }
    int total = 0;
    for (int kind = 0; kind < kPlainKinds; ++kind)
        total += PlainCount(PlainKind(kind));
    if (total > m_value.nNumMax) {
        if (PlainCount(drawn) >= 2) {
            DropOldest(drawn);
        } else {
            for (int kind = 0; kind < kPlainKinds; ++kind) {
                if (kind == drawn || PlainCount(PlainKind(kind)) == 0)
                    continue;
                DropOldest(PlainKind(kind));
                WriteKind(PlainKind(kind));
                break;
            }
        }
    }
    WriteKind(drawn);
}

int RegionWriteBack::PlainCount(PlainKind kind) const
{
    switch (kind) {
    case kRects:
        return m_rects.size();
    case kCircles:
        return m_circles.size();
    case kAnnuli:
        return m_annuli.size();
    default:
        return m_polygons.size();
    }
}

void RegionWriteBack::DropOldest(PlainKind kind)
{
    switch (kind) {
    case kRects:
        m_rects.removeFirst();
        m_view.SetRects(m_rects, true, m_layer, true);
        break;
    case kCircles:
        m_circles.removeFirst();
        m_view.SetCircles(m_circles, true, m_layer);
        break;
    case kAnnuli:
        m_annuli.removeFirst();
        m_view.SetAnnuluses(m_annuli, true, m_layer);
        break;
    default:
        m_polygons.removeFirst();
        m_view.SetPolygons(m_polygons, true, m_layer);
        break;
    }
}

void RegionWriteBack::WriteKind(PlainKind kind)
{
    const int roiType = RoiTypeOf(kind);
    const int count = PlainCount(kind);
    Resize(roiType, count);
    for (int j = 0; j < count; ++j) {
        switch (kind) {
        case kRects:
            if (auto* box = At<ROIBoxTypeData>(roiType, j)) {
                region::WriteBox(*box, m_rects[j]);
                box->bFull = false;
                box->bEditable = true;
            }
            break;
        case kCircles:
            if (auto* circle = At<ROICircleTypeData>(roiType, j))
                region::WriteCircle(*circle, m_circles[j]);
            break;
        case kAnnuli:
            if (auto* annulus = At<ROIAnnularTypeData>(roiType, j))
                region::WriteAnnulus(*annulus, m_annuli[j]);
            break;
        default:
            if (auto* polygon = At<ROIPolygonTypeData>(roiType, j))
                region::WritePolygon(*polygon, m_polygons[j]);
            break;
        }
    }
}
