#pragma once
// A module's (or a model's) region document as the camera keeps it: up to
// seven shape arrays ("BoxRoiParameter", ...), every position and size a
// fraction of the image, "Sign" true for a find shape and false for a mask
// shape. The camera inspects the bounding rectangle of the find shapes and
// leaves out the pixels under the mask shapes.
#include <json/json.h>

#include <QImage>

#include <optional>
#include <vector>

#include "device/Inspection.h"

namespace camsim::region {

// The document a host wrote, when it is one: an object of shape arrays only,
// each shape with its numbers and every position and size within 0..1.
// Nothing else (a pixel rectangle, an unknown key, a coordinate of 1.5).
std::optional<Json::Value> accept(const std::vector<uint8_t>& bytes);

// True when `doc` has the document's form (values may lie outside 0..1).
bool hasDocumentForm(const Json::Value& doc);

// The pixels a module inspects on `grey`: the find shapes' bounding
// rectangle clipped to the picture (the whole picture without find shapes),
// with the mask shapes' pixels marked to be left out. Empty when the
// rectangle lies outside the picture.
inspect::Region resolve(const Json::Value& doc, const QImage& grey);

} // namespace camsim::region
