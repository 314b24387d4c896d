#pragma once
// Region objects of a parameter value and the view shapes that show them,
// both ways. Shapes are built after the layer's style was made the default,
// so they carry its colours; the region objects keep single precision.
#include <QString>

#include "BXRShapeDefine.h"
#include "TqLoRoiTypeData.h"

namespace region {

// The style of a region layer for shapes made from now on, by the preview
// and by the view's mouse drawing alike.
DefaultShapeParam LayerStyle(int layer, int seekType);

// The box's centre and size as a rectangle by its corner; rotatable only
// when editable and not a code reader's (whose boxes stay upright).
RectShape BoxShape(const ROIBoxTypeData& box, int seekType, bool codeReader, const QString& label);
RectShape RectOfRect(const ROIRectTypeData& rect, int seekType);
PointShape PointOf(double x, double y);
CircleShape CircleOf(const ROICircleTypeData& circle);
AnnulusShape AnnulusOf(const ROIAnnularTypeData& annulus, int seekType);
PolygonShape PolygonOf(const ROIPolygonTypeData& polygon);
LineShape LineOf(const ROIVectorTypeData& vector);

// Finished shapes into region objects.
void WriteBox(ROIBoxTypeData& box, const RectShape& rect);
void WriteCircle(ROICircleTypeData& circle, const CircleShape& shape);
// The extent is the drawn end minus the start, at most one full turn.
void WriteAnnulus(ROIAnnularTypeData& annulus, const AnnulusShape& shape);
void WritePolygon(ROIPolygonTypeData& polygon, const PolygonShape& shape);

} // namespace region
