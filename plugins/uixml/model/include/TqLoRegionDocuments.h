#pragma once
// The camera's region documents: a module's (or a model's) find and mask
// shapes in one JSON object of up to seven shape arrays, and the model's
// feature points. Loading is lenient; building gives compact JSON.
#include <QString>

namespace TqLoParseUIXml {

class ROIParamValue;

// Loads the value (and first its partner, when asked) from a region
// document: shapes whose "Sign" is the value's role. A text that is not a
// JSON object, or an empty one, deletes the shapes.
void LoadRegionDocument(const QString& json, ROIParamValue* pValue, bool bWithPartner);
// A device read's region document: loaded into the value and its partner
// as LoadRegionDocument does, unless either holds an editor's change that
// waits for its write (false then).
bool ApplyRegionRead(const QString& json, ROIParamValue* pValue);
// The region document of the value and its partner; empty when there is
// nothing to write.
QString MakeRegionDocument(ROIParamValue* pValue);
// Replaces the value's feature points by those of a feature point document.
void LoadFeaturePoints(const QString& json, ROIParamValue* pValue);

} // namespace TqLoParseUIXml
