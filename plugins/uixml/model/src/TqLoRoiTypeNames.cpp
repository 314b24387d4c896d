#include "TqLoRoiTypeNames.h"

#include <QStringList>

#include "TqLoRoiTypeData.h"

namespace TqLoParseUIXml {
namespace {

struct ShapeName {
    const char* name;
    int type;
    int typeWithNeedBack;
    const char* display; // UTF-8, not translated
};

// Compared in this order; the first match decides.
const ShapeName kShapeNames[] = {
    {"polygon", ROI_TYPE_POLYGON, ROI_TYPE_POLYGON, "多边形"},
    {"box", ROI_TYPE_BOX, ROI_TYPE_BOX, "矩形"},
    {"circle", ROI_TYPE_CIRCLE, ROI_TYPE_CIRCLE, "圆形"},
    {"rect", ROI_TYPE_RECT, ROI_TYPE_RECT, "矩形"},
    {"full", ROI_TYPE_FULL, ROI_TYPE_FULL, "全屏"},
    {"point", ROI_TYPE_POINT, ROI_TYPE_POINT_SEARCH, "点"},
    {"line", ROI_TYPE_VECTOR, ROI_TYPE_LINE_SEARCH, "线"},
    {"lineserach", ROI_TYPE_VECTOR, ROI_TYPE_LINE_SEARCH, "线"},
};

const QLatin1String kSemicolon(";");
const QLatin1String kAnd("&&");
const QLatin1String kDisplaySeparator(" && ");

} // namespace

int RoiTypeFromName(const QString& name, bool bNeedBack, QString& display)
{
    for (const ShapeName& s : kShapeNames)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
            display = QString::fromUtf8(s.display);
            return bNeedBack ? s.typeWithNeedBack : s.type;
        }
    return 0;
}

QList<int> ParseRoiTypes(const QString& text, bool bNeedBack, QString* pDisplay)
{
    QList<int> types;
    if (!text.contains(kSemicolon) && !text.contains(kAnd)) {
        QString display;
        if (const int type = RoiTypeFromName(text, bNeedBack, display))
            types << type;
        if (pDisplay)
            *pDisplay = display;
        return types;
    }
    const QStringList parts = text.split(text.contains(kSemicolon) ? kSemicolon : kAnd, Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QString display;
        if (const int type = RoiTypeFromName(part.trimmed(), bNeedBack, display))
            types << type;
        if (pDisplay) {
            if (!pDisplay->isEmpty())
                *pDisplay += kDisplaySeparator;
            *pDisplay += display;
        }
    }
    return types;
}

} // namespace TqLoParseUIXml
