#include "ResultShapeParser.h"
#include "ZevToolsImages.h"

#include <QPixmap>

#include <algorithm>
#include <initializer_list>

namespace {

const QString kNull = QStringLiteral("NULL");
// A camera's font size beyond this would only make the preview rasterise
// glyphs larger than any image.
constexpr int kMaxFontPixels = 512;

// Values a key really carries: the camera's count, never more than it sent.
int ValueCount(const DISPLAY_FEATURE& key)
{
    return std::max(0, std::min(key.result.nValueNum, int(key.result.vecValues.size())));
}

bool NameIs(const DISPLAY_FEATURE& key, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (key.strName == QLatin1String(name))
            return true;
    return false;
}

const DISPLAY_FEATURE* FindKey(const DISPLAY_ITEM& item, std::initializer_list<const char*> names)
{
    for (const DISPLAY_FEATURE& key : item.vecFeatures)
        if (NameIs(key, names))
            return &key;
    return nullptr;
}

// The common scheme: one shape per anchor value, made by `make`, then every
// further key written into the shapes it reaches by `apply`, in key order.
template <class Shape, class Make, class Apply>
void ParseByAnchor(const DISPLAY_ITEM& item, std::initializer_list<const char*> anchor, QVector<Shape>& out,
                   Make make, Apply apply)
{
    const DISPLAY_FEATURE* first = FindKey(item, anchor);
    if (!first)
        return;
    const int n = ValueCount(*first);
    const int base = out.size();
    for (int i = 0; i < n; ++i)
        out.append(make(first->result.vecValues[i].fFloatValue));
    for (const DISPLAY_FEATURE& key : item.vecFeatures) {
        if (NameIs(key, anchor))
            continue;
        const int count = std::min(ValueCount(key), n);
        for (int j = 0; j < count; ++j)
            apply(key, out[base + j], j, key.result.vecValues[j]);
    }
}

// The carriage-return rule of one line: the text after a "\r" overwrites
// the text before it, right to left; a "\r" that starts what is left drops
// and ends the rule. A loop, so that a long camera text cannot exhaust the stack.
QString OverwriteLine(const QString& line)
{
    const QStringList segments = line.split(QLatin1Char('\r'));
    const int last = segments.size() - 1;
    int stop = 0;
    while (stop < last && !segments[stop].isEmpty())
        ++stop;
    QString text = stop == last ? segments[last] : segments.mid(stop + 1).join(QLatin1Char('\r'));
    for (int i = stop - 1; i >= 0; --i) {
        const QString& before = segments[i];
        if (text.size() < before.size())
            text += before.mid(text.size());
    }
    return text;
}

} // namespace

QColor ResultShapeParser::GetResultColor(bool ok, bool current)
{
    if (ok)
        return QColor(current ? QStringLiteral("#FF0DE10D") : QStringLiteral("#800DE10D"));
    return QColor(current ? QStringLiteral("#FFFF0000") : QStringLiteral("#80FF0000"));
}

const StringShape& ResultShapeParser::GetTestResultBadge(bool ok)
{
    static const auto make = [](const char* picture, const char* text) {
        StringShape badge;
        badge.bPixelCoord = true;
        badge.pixmap = TQRInterface::loadedPixmap(QString::fromLatin1(picture));
        badge.rcPixmap = QRectF(0, 0, badge.pixmap.width(), badge.pixmap.height());
        badge.clrText = Qt::white;
        badge.ptText = QPointF(36, 29);
        badge.font.setFamily(QStringLiteral("Microsoft YaHei"));
        badge.font.setPixelSize(24);
        badge.font.setWeight(75);
        badge.strText = QString::fromLatin1(text);
        return badge;
    };
    static const StringShape okBadge = make(":/Client/TqSmartCamClient/test_ok_bg.png", "OK");
    static const StringShape ngBadge = make(":/Client/TqSmartCamClient/test_ng_bg.png", "NG");
    return ok ? okBadge : ngBadge;
}

QString ResultShapeParser::NormaliseText(const QString& text)
{
    QString shown;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!shown.isEmpty())
            shown += QLatin1Char('\n');
        shown += OverwriteLine(line);
    }
    QString bare = text;
    bare.remove(QLatin1Char('\r'));
    int leading = 0;
    while (leading < bare.size() && bare[leading] == QLatin1Char('\n'))
        ++leading;
    return QString(leading, QLatin1Char('\n')) + shown;
}

double ResultShapeParser::X(float value) const
{
    return static_cast<float>(value / m_context.imageWidth);
}

double ResultShapeParser::Y(float value) const
{
    return static_cast<float>(value / m_context.imageHeight);
}

void ResultShapeParser::ParseTextResult(bool current, int status, const DISPLAY_ITEM& item,
                                        QVector<StringShape>& out) const
{
    const DISPLAY_FEATURE* anchor = FindKey(item, {"PositionX"});
    if (!anchor)
        return;
    const int n = ValueCount(*anchor);
    const int base = out.size();
    for (int i = 0; i < n; ++i) {
        StringShape text;
        text.bPixelCoord = false;
        // Texts stay opaque for every tool: half transparent, red and green
        // were hard to read on a grey picture.
        text.clrText = GetResultColor(status == 1, true);
        text.ptText.setX(X(anchor->result.vecValues[i].fFloatValue));
        out.append(text);
    }
    const char* contentKey = m_context.runState == 4 ? "Content" : "ContentTips";
    int positionType = 0;
    float angle = 0;
    for (const DISPLAY_FEATURE& key : item.vecFeatures) {
        if (key.strName == QLatin1String(contentKey)) {
            if (!current && key.bShowWhenToolSelect)
                continue;
            const QStringList& lines = m_context.chinese ? key.listTextCn : key.listTextEn;
            const int count = std::min({std::max(0, key.result.nValueNum), int(lines.size()), n});
            for (int j = 0; j < count; ++j)
                out[base + j].strText = NormaliseText(lines[j]);
            positionType = key.nPositionType;
        } else if (key.strName == QLatin1String("Angle")) {
            if (key.strMapping == kNull)
                angle = key.strValueEn.toFloat();
            else if (ValueCount(key) > 0)
                angle = key.result.vecValues[ValueCount(key) - 1].fFloatValue;
        } else if (key.strName == QLatin1String("Status")) {
            const int count = std::min(ValueCount(key), n);
            for (int j = 0; j < count; ++j)
                out[base + j].clrText = GetResultColor(key.result.vecValues[j].nIntValue == 1, true);
        }
    }
    double offset = 0;
    if (positionType != 0)
        offset = (positionType == 1 || positionType == 3) && angle >= 0 ? -0.015 : 0.015;
    for (const DISPLAY_FEATURE& key : item.vecFeatures) {
        if (key.strName == QLatin1String("PositionY")) {
            const int count = std::min(ValueCount(key), n);
            for (int j = 0; j < count; ++j) {
                const double y = Y(key.result.vecValues[j].fFloatValue) + offset;
                out[base + j].ptText.setY(y > 0 ? y : 0);
                if (positionType == 3)
                    out[base + j].ptText.setX(1.0);
            }
        } else if (key.strName == QLatin1String("FontSize")) {
            int size = key.strMapping == kNull ? key.strValueEn.toInt(nullptr, 10) : 10;
            if (size <= 0)
                continue; // no text has no size: keep the default font
            size = std::min(size, kMaxFontPixels);
            for (int j = base; j < out.size(); ++j)
                out[j].font.setPixelSize(size);
        }
    }
}

void ResultShapeParser::ParseLineResult(bool current, bool arrow, int status, const DISPLAY_ITEM& item,
                                        QVector<LineShape>& out) const
{
    ParseByAnchor(
        item, {"StartX"}, out,
        [&](float x) {
            LineShape line;
            line.nArrowFlags = arrow ? 2 : 0;
            line.bInfinite = false;
            line.nLineWidth = item.nLineWidth;
            line.clrLine = GetResultColor(status == 1, current);
            line.dStartX = X(x);
            return line;
        },
        [&](const DISPLAY_FEATURE& key, LineShape& line, int, const RESULT_VALUE& v) {
            if (key.strName == QLatin1String("StartY"))
                line.dStartY = Y(v.fFloatValue);
            else if (key.strName == QLatin1String("EndX"))
                line.dEndX = X(v.fFloatValue);
            else if (key.strName == QLatin1String("EndY"))
                line.dEndY = Y(v.fFloatValue);
            else if (key.strName == QLatin1String("Status"))
                line.clrLine = GetResultColor(v.nIntValue == 1, current);
        });
}

void ResultShapeParser::ParsePointResult(bool current, int status, const DISPLAY_ITEM& item,
                                         QVector<PointShape>& out) const
{
    ParseByAnchor(
        item, {"PositionX", "CenterX"}, out,
        [&](float x) {
            PointShape point;
            point.bScaleWithZoom = true;
            point.fSize = 0.5f;
            point.nCrossHalfLength = 2;
            point.nLineWidth = item.nLineWidth;
            point.clrPoint = GetResultColor(status == 1, current);
            point.dX = X(x);
            return point;
        },
        [&](const DISPLAY_FEATURE& key, PointShape& point, int, const RESULT_VALUE& v) {
            if (NameIs(key, {"PositionY", "CenterY"}))
                point.dY = Y(v.fFloatValue);
            else if (key.strName == QLatin1String("Status"))
                point.clrPoint = GetResultColor(v.nIntValue == 1, current);
        });
}

void ResultShapeParser::ParseRectResult(bool current, int status, const DISPLAY_ITEM& item,
                                        QVector<RectShape>& out) const
{
    // A mask is drawn pixel over pixel: centres from pixel indexes move to
    // the pixel's middle, except the detector's own box centres.
    const DISPLAY_FEATURE* anchor = FindKey(item, {"CenterX"});
    const DISPLAY_FEATURE* centreY = FindKey(item, {"CenterY"});
    const float offsetX = m_context.maskShown && anchor && anchor->strMapping != QLatin1String("BOX_det_box_cx") ? 0.5f : 0.f;
    const float offsetY = m_context.maskShown && !(centreY && centreY->strMapping == QLatin1String("BOX_det_box_cy")) ? 0.5f : 0.f;
    struct Box {
        float cx = 0, cy = 0, w = 0, h = 0, angle = 0;
    };
    QVector<Box> boxes;
    const int base = out.size();
    ParseByAnchor(
        item, {"CenterX"}, out,
        [&](float x) {
            Box box;
            box.cx = x + offsetX;
            boxes.append(box);
            RectShape rect;
            rect.nArrowStyle = 0;
            rect.bFill = false;
            rect.bRotatable = true;
            rect.nLineWidth = item.nLineWidth;
            rect.fFillOpacity = float(item.nOpacity);
            rect.clrLine = GetResultColor(status == 1, current);
            return rect;
        },
        [&](const DISPLAY_FEATURE& key, RectShape& rect, int j, const RESULT_VALUE& v) {
            Box& box = boxes[j];
            if (key.strName == QLatin1String("CenterY"))
                box.cy = v.fFloatValue + offsetY;
            else if (key.strName == QLatin1String("Width"))
                box.w = v.fFloatValue;
            else if (NameIs(key, {"Hight", "Height"}))
                box.h = v.fFloatValue;
            else if (key.strName == QLatin1String("Angle"))
                box.angle = v.fFloatValue;
            else if (key.strName == QLatin1String("Status"))
                rect.clrLine = GetResultColor(v.nIntValue == 1, current);
        });
    for (int j = 0; j < boxes.size(); ++j) {
        const Box& box = boxes[j];
        RectShape& rect = out[base + j];
        rect.fAngle = box.angle;
        rect.dX = X(box.cx - box.w * 0.5f);
        rect.dY = Y(box.cy - box.h * 0.5f);
        rect.dWidth = X(box.w);
        rect.dHeight = Y(box.h);
    }
}

void ResultShapeParser::ParseCircleResult(bool current, int status, const DISPLAY_ITEM& item,
                                          QVector<CircleShape>& out) const
{
    ParseByAnchor(
        item, {"CenterX"}, out,
        [&](float x) {
            CircleShape circle;
            circle.bFill = false;
            circle.nLineWidth = item.nLineWidth;
            circle.clrLine = GetResultColor(status == 1, current);
            circle.dCenterX = X(x);
            return circle;
        },
        [&](const DISPLAY_FEATURE& key, CircleShape& circle, int, const RESULT_VALUE& v) {
            if (key.strName == QLatin1String("CenterY"))
                circle.dCenterY = Y(v.fFloatValue);
            else if (key.strName == QLatin1String("Radius"))
                circle.fRadius = float(X(v.fFloatValue));
            else if (key.strName == QLatin1String("Status"))
                circle.clrLine = GetResultColor(v.nIntValue == 1, current);
        });
}

void ResultShapeParser::ParseAnnulusResult(bool current, int status, const DISPLAY_ITEM& item,
                                           QVector<AnnulusShape>& out) const
{
    ParseByAnchor(
        item, {"CenterX"}, out,
        [&](float x) {
            AnnulusShape ring;
            ring.bFill = false;
            ring.nLineWidth = item.nLineWidth;
            ring.clrLine = GetResultColor(status == 1, current);
            ring.dCenterX = X(x);
            return ring;
        },
        [&](const DISPLAY_FEATURE& key, AnnulusShape& ring, int, const RESULT_VALUE& v) {
            if (key.strName == QLatin1String("CenterY"))
                ring.dCenterY = Y(v.fFloatValue);
            else if (key.strName == QLatin1String("Radius1"))
                ring.fInnerRadius = float(X(v.fFloatValue));
            else if (key.strName == QLatin1String("Radius2"))
                ring.fOuterRadius = float(X(v.fFloatValue));
            else if (key.strName == QLatin1String("Status"))
                ring.clrLine = GetResultColor(v.nIntValue == 1, current);
        });
}

void ResultShapeParser::ParseArrowPathResult(bool current, int status, const DISPLAY_ITEM& item,
                                             QVector<LineShape>& out) const
{
    QVector<QPointF> points;
    for (const DISPLAY_FEATURE& key : item.vecFeatures) {
        const bool isX = key.strName == QLatin1String("CenterX");
        if (!isX && key.strName != QLatin1String("CenterY"))
            continue;
        const int count = ValueCount(key);
        if (points.size() < count)
            points.resize(count);
        for (int j = 0; j < count; ++j) {
            const float v = key.result.vecValues[j].fFloatValue;
            if (isX)
                points[j].setX(X(v));
            else
                points[j].setY(Y(v));
        }
    }
    const QColor colour = GetResultColor(status == 1, current);
    for (int j = 0; j + 1 < points.size(); ++j) {
        LineShape segment;
        segment.nArrowFlags = 2;
        segment.bInfinite = false;
        segment.bFilledArrow = false;
        segment.nLineWidth = item.nLineWidth;
        segment.clrLine = colour;
        segment.dStartX = points[j].x();
        segment.dStartY = points[j].y();
        segment.dEndX = points[j + 1].x();
        segment.dEndY = points[j + 1].y();
        out.append(segment);
    }
}
