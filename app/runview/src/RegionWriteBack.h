#pragma once
// Writes the shapes the mouse finished on a region layer back into the
// region value they belong to: a straw's one small box, the search regions
// (a line or a point each, with the search boxes and rings the user drew
// for them), or the plain regions, evicting the oldest shape when the value
// holds more than its maximum. New region objects come from the UI-XML
// plugin's factory and belong to the value.
#include <QSize>
#include <QVector>
#include <functional>

#include "BXRShapeDefine.h"
#include "TqLoRegionValues.h"

class BXRRenderWidget;

class RegionWriteBack {
public:
    using Factory = std::function<ROITypeData*(int roiType)>;

    RegionWriteBack(BXRRenderWidget& view, int layer, TqLoParseUIXml::ROIParamValue& value, Factory create,
                    QSize imageSize);

    // shapeType is the view's DrawZoomShape kind. False when the value was
    // left alone because a straw click left no point on the layer.
    bool Apply(int shapeType);

private:
    enum PlainKind { kRects, kCircles, kAnnuli, kPolygons, kPlainKinds };

    TqLoParseUIXml::RoiShapeList& List(int roiType) { return m_value.mapShapes[roiType]; }
    // Drops the oldest objects or appends new ones until the list has count.
    void Resize(int roiType, int count);
    template <class T>
    T* At(int roiType, int index);

    void WriteStraw();
    void WriteSearch(int shapeType);
    void AddSearchRegion(int roiType, const QPointF& start, const QPointF& end);
    void WritePlain(int shapeType);
    int PlainCount(PlainKind kind) const;
    void DropOldest(PlainKind kind);
    void WriteKind(PlainKind kind);

    BXRRenderWidget& m_view;
    const int m_layer;
    TqLoParseUIXml::ROIParamValue& m_value;
    Factory m_create;
    QSize m_imageSize;
    QVector<RectShape> m_rects;
    QVector<CircleShape> m_circles;
    QVector<AnnulusShape> m_annuli;
    QVector<PolygonShape> m_polygons;
};
