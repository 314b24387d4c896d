#pragma once
// Shape names of a region node's ui_roi_param_type and the RoiType bits and
// display texts they stand for.
#include <QList>
#include <QString>

namespace TqLoParseUIXml {

// The RoiType of one shape name (compared ignoring case, untrimmed); with
// bNeedBack "point" and "line" mean their searches. On a match `display`
// gets the name's display text; otherwise it is left alone and 0 returned.
int RoiTypeFromName(const QString& name, bool bNeedBack, QString& display);
// The RoiType bits of one expression: a name, or names joined by ";" or
// "&&". Unmatched names are left out; *pDisplay (may be null) gets the
// display texts joined by " && ".
QList<int> ParseRoiTypes(const QString& text, bool bNeedBack, QString* pDisplay);

} // namespace TqLoParseUIXml
