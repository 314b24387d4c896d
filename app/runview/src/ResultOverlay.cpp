#include "ResultOverlay.h"

#include <cmath>

namespace {

constexpr float kDegree = 0.017453292f;
const QString kAngleTool = QStringLiteral("anglemeasure");
const QString kFootTool = QStringLiteral("p2lmeasure");

QPointF StartOf(const LineShape& line) { return QPointF(line.dStartX, line.dStartY); }
QPointF EndOf(const LineShape& line) { return QPointF(line.dEndX, line.dEndY); }

} // namespace

ResultOverlayBuilder::ResultOverlayBuilder(const ResultDrawContext& context, const ResultSelection& selection,
                                           ModuleLookup lookup)
    : m_context(context), m_selection(selection), m_lookup(std::move(lookup)), m_parser(context)
{
}

ResultOverlay ResultOverlayBuilder::Build(const SOLUTION_RESULT& result) const
{
    ResultOverlay overlay;
    const int current = m_selection.currentModule;
    QVector<StringShape> badges;
    if (!m_selection.multiCamera && current == -2 && result.nRunningResult >= 0)
        badges = {ResultShapeParser::GetTestResultBadge(result.nRunningResult == 0)};
    for (const MODULE_RESULT& module : result.vecModuleResult) {
        const bool isCurrent = module.nModuleID == current;
        if (isCurrent) {
            badges.clear();
            if (module.nSingleStatus != 2)
                badges = {ResultShapeParser::GetTestResultBadge(module.nResultStatus > 0)};
        }
        const bool drawn = isCurrent || (m_selection.showAll && m_lookup(module.nModuleID).resultDrawEnable > 0);
        if (!drawn)
            continue;
        overlay.algorithmCost = module.nAlgorithmTime;
        overlay.toolCost = module.nModuleTime;
        if (current == -1 || current == 0) {
            badges.clear(); // the image source is selected: no tool draws
            continue;
        }
        AddModule(module, isCurrent, overlay);
    }
    for (const StringShape& badge : badges)
        overlay.layer.strings.prepend(badge);

    const TqLoControlInterface::Module selected = m_lookup(current);
    const QString key = selected.name == QLatin1String("ifmodule") || selected.parentId >= 0 ? QStringLiteral("ifmodule")
                                                                                            : QStringLiteral("baseimage");
    for (const MODULE_RESULT& module : result.vecModuleResult) {
        if (module.strModuleName != key)
            continue;
        overlay.baseImageCost = module.nModuleTime;
        for (const DISPLAY_ITEM& item : module.vecDisplayItem) {
            if (item.nItemType != DISPLAY_ITEM_RECT)
                continue;
            QVector<RectShape> rects;
            m_parser.ParseRectResult(false, module.nResultStatus, item, rects);
            if (!rects.isEmpty())
                AddAxesMarker(rects.first(), item.strName, overlay);
        }
        break;
    }
    return overlay;
}

void ResultOverlayBuilder::AddModule(const MODULE_RESULT& module, bool current, ResultOverlay& overlay) const
{
    const bool angleTool = module.strModuleName == kAngleTool;
    const bool footTool = module.strModuleName == kFootTool;
    PointShape vertex, foot;
    QVector<LineShape> lines, arrows;
    ShapeLayer& layer = overlay.layer;
    const int status = module.nResultStatus;
    for (const DISPLAY_ITEM& item : module.vecDisplayItem) {
        switch (item.nItemType) {
        case DISPLAY_ITEM_TEXT:
            m_parser.ParseTextResult(current, status, item, layer.strings);
            break;
        case DISPLAY_ITEM_LINE:
        case DISPLAY_ITEM_ARROW: {
            QVector<LineShape> shapes;
            const bool arrow = item.nItemType == DISPLAY_ITEM_ARROW;
            m_parser.ParseLineResult(current, arrow, status, item, shapes);
            layer.lines += shapes;
            (arrow ? arrows : lines) += shapes;
            break;
        }
        case DISPLAY_ITEM_POINT: {
            QVector<PointShape> shapes;
            m_parser.ParsePointResult(current, status, item, shapes);
            if (angleTool && item.strName == QLatin1String("Inter Point") && !shapes.isEmpty())
                vertex = shapes.first();
            else if (footTool && item.strName == QLatin1String("Foot Point") && !shapes.isEmpty())
                foot = shapes.first();
            else
                layer.points += shapes;
            break;
        }
        case DISPLAY_ITEM_RECT:
            m_parser.ParseRectResult(current, status, item, layer.rects);
            break;
        case DISPLAY_ITEM_CIRCLE:
            m_parser.ParseCircleResult(current, status, item, layer.circles);
            break;
        case DISPLAY_ITEM_RING:
            m_parser.ParseAnnulusResult(current, status, item, layer.annuluses);
            break;
        case DISPLAY_ITEM_ARROW_PATH:
            m_parser.ParseArrowPathResult(current, status, item, layer.lines);
            break;
        default:
            break; // polylines and the rest are not drawn
        }
    }
    if (angleTool && arrows.size() == 2) {
        const QPointF centre(vertex.dX, vertex.dY);
        QPointF arcPoints[2];
        for (int k = 0; k < 2; ++k) {
            const LineShape extension = MakeAngleExtension(arrows[k], centre, arcPoints[k]);
            if (extension.isValid())
                layer.lines.append(extension);
        }
        CircleShape arc;
        arc.dCenterX = centre.x();
        arc.dCenterY = centre.y();
        arc.fRadius = 0.02f;
        arc.bFullCircle = false;
        arc.bMajorArc = false;
        arc.bFill = false;
        arc.ptArcStart = arcPoints[0];
        arc.ptArcEnd = arcPoints[1];
        arc.clrLine = arrows[0].clrLine;
        layer.circles.append(arc);
    } else if (footTool && lines.size() == 2) {
        for (LineShape line : lines) {
            line.bDotted = true;
            line.nArrowFlags = 0;
            line.dEndX = foot.dX;
            line.dEndY = foot.dY;
            if (line.isValid())
                layer.lines.append(line);
        }
    }
}

void ResultOverlayBuilder::AddAxesMarker(const RectShape& at, const QString& itemName, ResultOverlay& overlay) const
{
    const QColor colour = itemName.contains(QLatin1String("run"), Qt::CaseInsensitive) ? QColor(0, 255, 0)
                                                                                      : QColor(QStringLiteral("#F76900"));
    const float k = m_context.imageWidth > 0 ? float(m_context.imageWidth) / float(m_context.imageHeight) : 1.f;
    const QPointF centre(at.dX + at.dWidth / 2, at.dY + at.dHeight / 2);
    const auto line = [&](const QPointF& from, const QPointF& to) {
        LineShape l;
        l.nArrowFlags = 0;
        l.bInfinite = false;
        l.clrLine = colour;
        l.nLineWidth = 1;
        l.dStartX = from.x();
        l.dStartY = from.y();
        l.dEndX = to.x();
        l.dEndY = to.y();
        overlay.layer.lines.append(l);
    };
    for (const float a : {at.fAngle, at.fAngle + 90.f}) {
        const QPointF tip = centre + QPointF(0.02f * std::sin(a * kDegree), -0.02f * std::cos(a * kDegree) * k);
        line(centre, tip);
        for (const float b : {360.f - a - 20.f, 360.f - a + 20.f})
            line(tip + QPointF(0.008f * std::sin(b * kDegree), 0.008f * std::cos(b * kDegree) * k), tip);
    }
}

LineShape ResultOverlayBuilder::MakeAngleExtension(const LineShape& arm, const QPointF& vertex, QPointF& arcPoint)
{
    const QPointF s = StartOf(arm), e = EndOf(arm);
    float m, o;
    if (s.x() == e.x()) {
        m = 0.f;
        o = 0.04f;
    } else {
        o = std::fabs(float((e.y() - s.y()) * 0.04 / (e.x() - s.x())));
        if (o <= 0.04f) {
            m = 0.04f;
        } else {
            o = 0.04f;
            m = std::fabs(float((e.x() - s.x()) * 0.04 / (e.y() - s.y())));
        }
    }
    // (d, r): the step's direction at length 0.02; a horizontal arm steps along x.
    float r = 0.f, d = 0.02f;
    if (o != 0.f) {
        r = std::sqrt(0.0004f / (m * m / (o * o) + 1.f));
        d = r * m / o;
    }
    const bool rightwards = e.x() > s.x();
    const bool flip = rightwards ? s.y() > e.y() : e.y() > s.y();
    const float px = float(vertex.x());
    LineShape extension; // invalid: no extension
    const auto dotted = [&](const QPointF& from, const QPointF& to) {
        LineShape l;
        l.dStartX = from.x();
        l.dStartY = from.y();
        l.dEndX = to.x();
        l.dEndY = to.y();
        l.clrLine = arm.clrLine;
        l.nLineWidth = arm.nLineWidth;
        l.bInfinite = arm.bInfinite;
        l.bFlag35 = arm.bFlag35;
        l.bFilledArrow = arm.bFilledArrow;
        l.bDotted = true;
        l.nArrowFlags = 0;
        return l;
    };
    const bool beyondBoth = px >= float(s.x()) - m && px >= float(e.x()) - m;
    const bool beforeBoth = float(s.x()) + m >= px && float(e.x()) + m >= px;
    if (beyondBoth || beforeBoth) {
        if (flip) {
            o = -o;
            r = -r;
        }
        arcPoint = rightwards ? vertex + QPointF(d, r) : vertex - QPointF(d, r);
        if (beyondBoth)
            extension = dotted(rightwards ? e : s, vertex + QPointF(m, o));
        else
            extension = dotted(rightwards ? s : e, vertex - QPointF(m, o));
        return extension;
    }
    arcPoint = vertex + QPointF(s.x() > e.x() ? -d : d, s.y() > e.y() ? -r : r);
    return extension;
}
