// The result layer of the preview without a widget: display items of
// camera results turned into shapes (also malformed ones), the module
// selection, badges, the measuring tools' constructions and the costs.
#include <gtest/gtest.h>

#include <QLineF>
#include <QResource>
#include <climits>
#include <QMap>
#include <cmath>
#include <functional>

#include "ResultOverlay.h"
#include "ResultShapeParser.h"

namespace lotqr::test {
namespace {

constexpr int kW = 200;
constexpr int kH = 100;

constexpr int kAsSent = INT_MIN; // nValueNum: as many as there are values

DISPLAY_FEATURE Key(const char* name, QVector<float> floats, int valueNum = kAsSent)
{
    DISPLAY_FEATURE key;
    key.strName = QString::fromLatin1(name);
    key.strMapping = QStringLiteral("some_result");
    key.result.nValueNum = valueNum == kAsSent ? floats.size() : valueNum;
    for (float f : floats) {
        RESULT_VALUE v;
        v.nType = 2;
        v.fFloatValue = f;
        v.nIntValue = int(f);
        key.result.vecValues.append(v);
    }
    return key;
}

DISPLAY_FEATURE Constant(const char* name, const char* value)
{
    DISPLAY_FEATURE key;
    key.strName = QString::fromLatin1(name);
    key.strMapping = QStringLiteral("NULL");
    key.strValueEn = QString::fromLatin1(value);
    return key;
}

DISPLAY_FEATURE Content(const char* name, QStringList en, QStringList cn = {}, bool whenSelected = false,
                        int positionType = 1)
{
    DISPLAY_FEATURE key;
    key.strName = QString::fromLatin1(name);
    key.listTextEn = en;
    key.listTextCn = cn.isEmpty() ? en : cn;
    key.result.nValueNum = en.size();
    key.bShowWhenToolSelect = whenSelected;
    key.nPositionType = positionType;
    return key;
}

DISPLAY_ITEM Item(int kind, QVector<DISPLAY_FEATURE> keys, const char* name = "item")
{
    DISPLAY_ITEM item;
    item.strName = QString::fromLatin1(name);
    item.nItemType = kind;
    item.nLineWidth = 2;
    item.nOpacity = 80;
    item.vecFeatures = keys;
    return item;
}

ResultDrawContext Context(bool mask = false, int runState = 0, bool chinese = false)
{
    ResultDrawContext c;
    c.imageWidth = kW;
    c.imageHeight = kH;
    c.maskShown = mask;
    c.runState = runState;
    c.chinese = chinese;
    return c;
}

const QColor kOkCurrent("#FF0DE10D");
const QColor kOkOther("#800DE10D");
const QColor kNgCurrent("#FFFF0000");

TEST(ResultShapeParser, CountsFollowTheAnchorAndTheValuesPresent)
{
    const ResultShapeParser parser(Context());
    const struct {
        const char* name;
        DISPLAY_FEATURE anchor;
        int shapes;
    } cases[] = {
        {"as many as sent", Key("CenterX", {10, 20}), 2},
        {"count above the values", Key("CenterX", {10, 20}, 5), 2},
        {"count below the values", Key("CenterX", {10, 20, 30}, 1), 1},
        {"negative count", Key("CenterX", {10, 20}, -3), 0},
        {"no values", Key("CenterX", {}, 4), 0},
    };
    for (const auto& c : cases) {
        QVector<CircleShape> circles;
        parser.ParseCircleResult(true, 1, Item(DISPLAY_ITEM_CIRCLE, {c.anchor, Key("Radius", {5, 6, 7, 8})}), circles);
        EXPECT_EQ(circles.size(), c.shapes) << c.name;
    }
    QVector<CircleShape> none;
    parser.ParseCircleResult(true, 1, Item(DISPLAY_ITEM_CIRCLE, {Key("CenterY", {10}), Key("Radius", {5})}), none);
    EXPECT_TRUE(none.isEmpty()) << "no anchor";
}

// Radii scale by the width alone, as the camera measures them along x.
TEST(ResultShapeParser, CirclesAndRingsGiveCentresAndRadiiInViewUnits)
{
    const ResultShapeParser parser(Context());
    QVector<CircleShape> circles;
    parser.ParseCircleResult(true, 1, Item(DISPLAY_ITEM_CIRCLE, {Key("CenterX", {50}), Key("CenterY", {25}),
                                                                 Key("Radius", {30})}), circles);
    ASSERT_EQ(circles.size(), 1);
    EXPECT_DOUBLE_EQ(circles[0].dCenterX, 0.25);
    EXPECT_DOUBLE_EQ(circles[0].dCenterY, 0.25);
    EXPECT_FLOAT_EQ(circles[0].fRadius, 0.15f);
    EXPECT_FALSE(circles[0].bFill);
    EXPECT_EQ(circles[0].nLineWidth, 2);

    QVector<AnnulusShape> rings;
    parser.ParseAnnulusResult(true, 0, Item(DISPLAY_ITEM_RING, {Key("Radius2", {20}), Key("CenterX", {50, 150}),
                                                                Key("Radius1", {10}), Key("CenterY", {25, 75}),
                                                                Key("Status", {1, 0})}), rings);
    ASSERT_EQ(rings.size(), 2);
    EXPECT_DOUBLE_EQ(rings[0].dCenterX, 0.25);
    EXPECT_DOUBLE_EQ(rings[0].dCenterY, 0.25);
    EXPECT_FLOAT_EQ(rings[0].fInnerRadius, 0.05f);
    EXPECT_FLOAT_EQ(rings[0].fOuterRadius, 0.1f);
    EXPECT_EQ(rings[0].clrLine, kOkCurrent);
    EXPECT_DOUBLE_EQ(rings[1].dCenterX, 0.75);
    EXPECT_DOUBLE_EQ(rings[1].dCenterY, 0.75);
    EXPECT_EQ(rings[1].clrLine, kNgCurrent);
    EXPECT_FALSE(rings[1].bFill);
    EXPECT_EQ(rings[1].nLineWidth, 2);
}

TEST(ResultShapeParser, StatusColoursOnlyTheShapesItReaches)
{
    const ResultShapeParser parser(Context());
    QVector<PointShape> points;
    parser.ParsePointResult(true, 0, Item(DISPLAY_ITEM_POINT, {Key("Status", {1, 0}), Key("PositionX", {20, 40, 60}),
                                                               Key("PositionY", {10})}), points);
    ASSERT_EQ(points.size(), 3);
    EXPECT_EQ(points[0].clrPoint, kOkCurrent) << "keys in any order";
    EXPECT_EQ(points[1].clrPoint, kNgCurrent);
    EXPECT_EQ(points[2].clrPoint, QColor(kNgCurrent)) << "the module's status where Status has no value";
    EXPECT_DOUBLE_EQ(points[0].dX, double(0.1f)) << "divided in single precision";
    EXPECT_DOUBLE_EQ(points[0].dY, double(0.1f));
    EXPECT_DOUBLE_EQ(points[1].dY, 0.5) << "a default where PositionY has no value";
    EXPECT_TRUE(points[0].bScaleWithZoom);
    EXPECT_EQ(points[0].nCrossHalfLength, 2);

    QVector<PointShape> other;
    parser.ParsePointResult(false, 1, Item(DISPLAY_ITEM_POINT, {Key("CenterX", {20}), Key("CenterY", {30})}), other);
    ASSERT_EQ(other.size(), 1);
    EXPECT_EQ(other[0].clrPoint, kOkOther) << "half transparent for another module";
    EXPECT_DOUBLE_EQ(other[0].dY, float(30.f / kH));
}

TEST(ResultShapeParser, BoxesGoFromCentreToCornerInSinglePrecision)
{
    const auto box = [](bool mask, const char* heightKey, const char* mappingX = "x", const char* mappingY = "y") {
        DISPLAY_FEATURE cx = Key("CenterX", {50});
        cx.strMapping = QString::fromLatin1(mappingX);
        DISPLAY_FEATURE cy = Key("CenterY", {30});
        cy.strMapping = QString::fromLatin1(mappingY);
        QVector<RectShape> rects;
        ResultShapeParser(Context(mask)).ParseRectResult(
            true, 1, Item(DISPLAY_ITEM_RECT, {cx, cy, Key("Width", {20}), Key(heightKey, {10}), Key("Angle", {30})}), rects);
        EXPECT_EQ(rects.size(), 1);
        return rects.value(0);
    };
    const RectShape plain = box(false, "Height");
    EXPECT_DOUBLE_EQ(plain.dX, double(float(40.f / kW)));
    EXPECT_DOUBLE_EQ(plain.dY, double(float(25.f / kH)));
    EXPECT_DOUBLE_EQ(plain.dWidth, double(float(20.f / kW)));
    EXPECT_DOUBLE_EQ(plain.dHeight, double(float(10.f / kH)));
    EXPECT_FLOAT_EQ(plain.fAngle, 30.f);
    EXPECT_TRUE(plain.bRotatable);
    EXPECT_FLOAT_EQ(plain.fFillOpacity, 80.f);
    EXPECT_DOUBLE_EQ(box(false, "Hight").dHeight, plain.dHeight) << "the camera's spelling too";

    const RectShape masked = box(true, "Height");
    EXPECT_DOUBLE_EQ(masked.dX, double(float(40.5f / kW))) << "half a pixel with a mask";
    EXPECT_DOUBLE_EQ(masked.dY, double(float(25.5f / kH)));
    const RectShape detector = box(true, "Height", "BOX_det_box_cx", "BOX_det_box_cy");
    EXPECT_DOUBLE_EQ(detector.dX, plain.dX) << "the detector's centres are pixel centres already";
    EXPECT_DOUBLE_EQ(detector.dY, plain.dY);

    QVector<RectShape> bare;
    ResultShapeParser(Context()).ParseRectResult(true, 1, Item(DISPLAY_ITEM_RECT, {Key("CenterX", {50}), Key("CenterY", {30})}), bare);
    ASSERT_EQ(bare.size(), 1);
    EXPECT_DOUBLE_EQ(bare[0].dWidth, 0.0);
    EXPECT_FLOAT_EQ(bare[0].fAngle, 0.f);
}

TEST(ResultShapeParser, LinesArrowsAndArrowPaths)
{
    const ResultShapeParser parser(Context());
    const DISPLAY_ITEM line = Item(DISPLAY_ITEM_LINE, {Key("StartX", {0, 100}), Key("StartY", {0, 50}), Key("EndX", {200}),
                                                      Key("EndY", {100})});
    QVector<LineShape> lines, arrows;
    parser.ParseLineResult(true, false, 1, line, lines);
    parser.ParseLineResult(true, true, 1, line, arrows);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].nArrowFlags, 0);
    EXPECT_EQ(arrows[0].nArrowFlags, 2);
    EXPECT_TRUE(lines[0].isValid());
    EXPECT_FALSE(lines[1].isValid()) << "a missing end stays invalid";

    const auto path = [&](QVector<float> xs, QVector<float> ys) {
        QVector<LineShape> out;
        parser.ParseArrowPathResult(true, 1, Item(DISPLAY_ITEM_ARROW_PATH, {Key("CenterX", xs), Key("CenterY", ys)}), out);
        return out;
    };
    EXPECT_TRUE(path({10}, {10}).isEmpty()) << "one point";
    const QVector<LineShape> three = path({0, 100, 200}, {0, 50});
    ASSERT_EQ(three.size(), 2);
    EXPECT_EQ(three[1].nArrowFlags, 2);
    EXPECT_DOUBLE_EQ(three[1].dStartY, 0.5);
    EXPECT_DOUBLE_EQ(three[1].dEndY, 0.0) << "points without a y sit at 0";
}

TEST(ResultShapeParser, TextsTakeTheirLanguagePlaceAndSize)
{
    const DISPLAY_ITEM text = Item(DISPLAY_ITEM_TEXT, {Key("PositionX", {20, 40}), Key("PositionY", {50, 0.5f}),
                                                      Content("ContentTips", {"Count:3", "Count:4"}, {"数量:3", "数量:4"}),
                                                      Content("Content", {"plain", "plain"}), Constant("FontSize", "16")});
    QVector<StringShape> english, chinese, baseImage;
    ResultShapeParser(Context()).ParseTextResult(true, 1, text, english);
    ResultShapeParser(Context(false, 0, true)).ParseTextResult(true, 1, text, chinese);
    ResultShapeParser(Context(false, 4)).ParseTextResult(true, 1, text, baseImage);
    ASSERT_EQ(english.size(), 2);
    EXPECT_EQ(english[0].strText, "Count:3");
    EXPECT_EQ(chinese[1].strText, QStringLiteral("数量:4"));
    EXPECT_EQ(baseImage[0].strText, "plain") << "a base-image run shows Content";
    EXPECT_DOUBLE_EQ(english[0].ptText.x(), double(0.1f));
    EXPECT_NEAR(english[0].ptText.y(), 0.5 - 0.015, 1e-6) << "position type 1 lifts the line";
    EXPECT_EQ(english[1].ptText.y(), 0.0) << "never above the top";
    EXPECT_EQ(english[0].font.pixelSize(), 16);
    EXPECT_FALSE(english[0].bPixelCoord);
    QVector<StringShape> otherTool;
    ResultShapeParser(Context()).ParseTextResult(false, 1, text, otherTool);
    ASSERT_EQ(otherTool.size(), 2);
    EXPECT_EQ(otherTool[0].clrText, kOkCurrent) << "another tool's text stays opaque, unlike its shapes";

    QVector<StringShape> right, hidden, sized;
    ResultShapeParser(Context()).ParseTextResult(
        true, 1, Item(DISPLAY_ITEM_TEXT, {Key("PositionX", {20}), Key("PositionY", {50}), Content("ContentTips", {"R"}, {}, false, 3),
                                          Key("Angle", {-5})}), right);
    EXPECT_DOUBLE_EQ(right.value(0).ptText.x(), 1.0) << "type 3 sits at the right edge";
    EXPECT_NEAR(right.value(0).ptText.y(), 0.5 + 0.015, 1e-6) << "a negative angle lowers it";
    ResultShapeParser(Context()).ParseTextResult(
        false, 1, Item(DISPLAY_ITEM_TEXT, {Key("PositionX", {20}), Content("ContentTips", {"secret"}, {}, true)}), hidden);
    ASSERT_EQ(hidden.size(), 1);
    EXPECT_TRUE(hidden[0].strText.isEmpty()) << "shown only for the selected tool";
    DISPLAY_FEATURE mappedSize = Key("FontSize", {40});
    ResultShapeParser(Context()).ParseTextResult(true, 1, Item(DISPLAY_ITEM_TEXT, {Key("PositionX", {20}), mappedSize}), sized);
    EXPECT_EQ(sized.value(0).font.pixelSize(), 10) << "a mapped size is 10";
    QVector<StringShape> huge;
    ResultShapeParser(Context()).ParseTextResult(
        true, 1, Item(DISPLAY_ITEM_TEXT, {Key("PositionX", {20}), Constant("FontSize", "90000000")}), huge);
    EXPECT_EQ(huge.value(0).font.pixelSize(), 512) << "no glyphs larger than a picture";
}

TEST(ResultShapeParser, CameraTextsAreNormalised)
{
    const struct {
        QString in, out;
    } cases[] = {
        {"AB\r1", "1B"},
        {"AB\rXYZ", "XYZ"},
        {"\n\nA\n\nB", "\n\nA\nB"},
        {"\rAB", "AB"},
        {"ABCD\r12\rx", "x2CD"},
        {"ABC\r\rXY", "XYC"},
        {"\r\n\nA", "\n\nA"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultShapeParser::NormaliseText(c.in), c.out) << qPrintable(c.in);
    QString longText;
    for (int i = 0; i < 200000; ++i)
        longText += QStringLiteral("ab\r");
    EXPECT_EQ(ResultShapeParser::NormaliseText(longText + QStringLiteral("Z")), "Zb") << "no recursion on a long text";
}

// --- the whole result ---

using Module = TqLoControlInterface::Module;

MODULE_RESULT Result(int id, const char* kind, int status, QVector<DISPLAY_ITEM> items = {})
{
    MODULE_RESULT m;
    m.nModuleID = id;
    m.strModuleName = QString::fromLatin1(kind);
    m.nResultStatus = status;
    m.nSingleStatus = status;
    m.nModuleTime = 10 * id + 1;
    m.nAlgorithmTime = 10 * id;
    m.vecDisplayItem = items;
    return m;
}

DISPLAY_ITEM Box(float x) { return Item(DISPLAY_ITEM_RECT, {Key("CenterX", {x}), Key("CenterY", {50}), Key("Width", {10}), Key("Height", {10})}); }

class ResultOverlayTest : public ::testing::Test {
protected:
    ResultOverlay Build(const SOLUTION_RESULT& result, int current = -2, bool multi = false, bool showAll = true)
    {
        ResultSelection selection;
        selection.currentModule = current;
        selection.multiCamera = multi;
        selection.showAll = showAll;
        return ResultOverlayBuilder(Context(), selection, [this](int id) { return modules.value(id); }).Build(result);
    }
    static QStringList Badges(const ResultOverlay& overlay)
    {
        QStringList texts;
        for (const StringShape& s : overlay.layer.strings)
            if (s.bPixelCoord)
                texts << s.strText;
        return texts;
    }
    Module Known(int id, bool draws, const char* name = "blobcount", int parent = -1)
    {
        Module m;
        m.id = id;
        m.resultDrawEnable = draws ? 1 : 0;
        m.name = QString::fromLatin1(name);
        m.parentId = parent;
        return m;
    }
    QMap<int, Module> modules;
};

TEST_F(ResultOverlayTest, BadgesFollowTheSchemeOrTheSelectedModule)
{
    // The badges are made once, with the pictures of the program's resources.
    ASSERT_TRUE(QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc")));
    modules = {{1, Known(1, true)}, {2, Known(2, true)}};
    SOLUTION_RESULT result;
    result.vecModuleResult = {Result(1, "blobcount", 1), Result(2, "blobcount", 0)};
    const struct {
        const char* name;
        int running, current, singleStatus;
        bool multi;
        QStringList badges;
    } cases[] = {
        {"scheme OK", 0, -2, 1, false, {"OK"}},
        {"scheme NG", 1, -2, 1, false, {"NG"}},
        {"scheme not judged", -1, -2, 1, false, {}},
        {"module 2 selected", 0, 2, 0, false, {"NG"}},
        {"module 1 selected", 1, 1, 1, false, {"OK"}},
        {"selected module without verdict", 0, 2, 2, false, {}},
        {"image source selected", 0, 0, 1, false, {}},
        {"a tile", 0, -2, 1, true, {}},
    };
    for (const auto& c : cases) {
        result.nRunningResult = c.running;
        result.vecModuleResult[1].nSingleStatus = c.singleStatus;
        EXPECT_EQ(Badges(Build(result, c.current, c.multi)), c.badges) << c.name;
    }
    EXPECT_EQ(Build(SOLUTION_RESULT()).layer.strings.size(), 1) << "an empty result shows OK";
    EXPECT_EQ(ResultShapeParser::GetTestResultBadge(true).ptText, QPointF(36, 29));
    EXPECT_FALSE(ResultShapeParser::GetTestResultBadge(false).pixmap.isNull()) << "the badge picture";
}

TEST_F(ResultOverlayTest, TheSelectionDecidesWhichModulesDraw)
{
    modules = {{1, Known(1, true)}, {2, Known(2, false)}, {5, Known(5, false, "baseimage")}};
    SOLUTION_RESULT result;
    result.vecModuleResult = {Result(1, "blobcount", 1, {Box(20)}), Result(2, "blobcount", 0, {Box(60)}),
                              Result(3, "blobcount", 1, {Box(100)}),
                              Result(5, "baseimage", 1, {Item(DISPLAY_ITEM_RECT, {Key("CenterX", {100}), Key("CenterY", {50}), Key("Width", {20}), Key("Height", {20})}, "Run Area")})};
    const struct {
        const char* name;
        int current;
        bool multi, showAll;
        int rects, algorithmCost;
        QColor first;
    } cases[] = {
        {"whole scheme", -2, false, true, 1, 10, kOkOther},
        {"tools list hidden", -2, false, false, 0, -1, QColor()},
        {"module 2 selected", 2, false, true, 2, 20, kOkOther},
        {"unknown module 3 selected", 3, false, true, 2, 30, kOkOther},
        {"image source", 0, false, true, 0, 10, QColor()},
        {"nothing selected", -1, false, true, 0, 10, QColor()},
        {"a tile", -2, true, true, 1, 10, kOkOther},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ResultOverlay overlay = Build(result, c.current, c.multi, c.showAll);
        EXPECT_EQ(overlay.layer.rects.size(), c.rects);
        EXPECT_EQ(overlay.algorithmCost, c.algorithmCost);
        if (c.rects > 0) {
            EXPECT_EQ(overlay.layer.rects[0].clrLine, c.first);
        }
        EXPECT_EQ(overlay.layer.lines.size(), 6) << "the base image's axes marker is always drawn";
        EXPECT_EQ(overlay.baseImageCost, 51);
        EXPECT_EQ(overlay.layer.lines[0].clrLine, QColor(0, 255, 0)) << "green for a run area";
    }
}

TEST_F(ResultOverlayTest, TheAxesMarkerOfABranchStandsOnItsBox)
{
    modules = {{4, Known(4, true, "blobcount", 9)}};
    SOLUTION_RESULT result;
    result.vecModuleResult = {Result(8, "ifmodule", 1, {Box(100)}), Result(9, "baseimage", 1, {Box(20)})};
    const ResultOverlay overlay = Build(result, 4);
    ASSERT_EQ(overlay.layer.lines.size(), 6);
    EXPECT_EQ(overlay.baseImageCost, 81) << "the branch module's, a sub-tool being selected";
    EXPECT_NEAR(overlay.layer.lines[0].dStartX, 0.5, 1e-6);
    EXPECT_NEAR(overlay.layer.lines[0].dEndY, 0.5 - 0.02 * 2, 1e-6) << "the first arm points up, scaled by W/H";
    EXPECT_NEAR(overlay.layer.lines[3].dEndX, 0.52, 1e-6) << "the second arm points right";
    EXPECT_EQ(overlay.layer.lines[0].clrLine, QColor("#F76900"));
}

DISPLAY_ITEM Arrow(QVector<float> start, QVector<float> end)
{
    return Item(DISPLAY_ITEM_ARROW, {Key("StartX", {start[0]}), Key("StartY", {start[1]}), Key("EndX", {end[0]}),
                                     Key("EndY", {end[1]})});
}

TEST_F(ResultOverlayTest, AngleAndFootConstructions)
{
    SOLUTION_RESULT result;
    result.vecModuleResult = {Result(1, "anglemeasure", 1, {Arrow({20, 20}, {60, 20})})};
    EXPECT_EQ(Build(result, 1).layer.lines.size(), 1) << "one arrow: the arrow only";
    EXPECT_TRUE(Build(result, 1).layer.circles.isEmpty());

    result.vecModuleResult[0].vecDisplayItem = {Arrow({20, 10}, {40, 30}), Arrow({180, 10}, {160, 30})};
    ResultOverlay angle = Build(result, 1);
    ASSERT_EQ(angle.layer.circles.size(), 1);
    EXPECT_EQ(QPointF(angle.layer.circles[0].dCenterX, angle.layer.circles[0].dCenterY), QPointF(0.5, 0.5))
        << "no Inter Point: the default vertex";
    EXPECT_FALSE(angle.layer.circles[0].bFullCircle);
    EXPECT_EQ(angle.layer.lines.size(), 4) << "two arms and their dotted extensions";
    EXPECT_TRUE(angle.layer.lines[2].bDotted);

    result.vecModuleResult[0].vecDisplayItem.append(
        Item(DISPLAY_ITEM_POINT, {Key("PositionX", {100}), Key("PositionY", {90})}, "Inter Point"));
    angle = Build(result, 1);
    EXPECT_NEAR(angle.layer.circles[0].dCenterY, 0.9, 1e-6);
    EXPECT_TRUE(angle.layer.points.isEmpty()) << "the vertex is not drawn as a point";

    const DISPLAY_ITEM twoLines = Item(DISPLAY_ITEM_LINE, {Key("StartX", {20, 20}), Key("StartY", {10, 90}), Key("EndX", {180, 180}),
                                                           Key("EndY", {10, 90})});
    const DISPLAY_ITEM foot = Item(DISPLAY_ITEM_POINT, {Key("PositionX", {100}), Key("PositionY", {50})}, "Foot Point");
    result.vecModuleResult = {Result(1, "p2lmeasure", 1, {twoLines, foot})};
    const ResultOverlay feet = Build(result, 1);
    ASSERT_EQ(feet.layer.lines.size(), 4);
    EXPECT_TRUE(feet.layer.lines[2].bDotted);
    EXPECT_DOUBLE_EQ(feet.layer.lines[3].dEndX, 0.5);
    const DISPLAY_ITEM oneMore = Item(DISPLAY_ITEM_LINE, {Key("StartX", {20}), Key("StartY", {50}), Key("EndX", {30}), Key("EndY", {50})});
    result.vecModuleResult = {Result(1, "p2lmeasure", 1, {twoLines, oneMore, foot})};
    EXPECT_EQ(Build(result, 1).layer.lines.size(), 3) << "three lines: no dotted ones";
}

TEST(AngleExtension, ArmsReachTheVertex)
{
    const auto arm = [](double sx, double sy, double ex, double ey) {
        LineShape l;
        l.dStartX = sx;
        l.dStartY = sy;
        l.dEndX = ex;
        l.dEndY = ey;
        l.nArrowFlags = 2;
        return l;
    };
    QPointF arc;
    // A rising arm left of the vertex: extended from its end past the vertex.
    LineShape ext = ResultOverlayBuilder::MakeAngleExtension(arm(0.1, 0.5, 0.3, 0.3), QPointF(0.5, 0.1), arc);
    ASSERT_TRUE(ext.isValid());
    EXPECT_TRUE(ext.bDotted);
    EXPECT_EQ(ext.nArrowFlags, 0);
    EXPECT_EQ(QPointF(ext.dStartX, ext.dStartY), QPointF(0.3, 0.3));
    EXPECT_NEAR(ext.dEndX, 0.54, 1e-6);
    EXPECT_NEAR(ext.dEndY, 0.06, 1e-6);
    EXPECT_NEAR(QLineF(QPointF(0.5, 0.1), arc).length(), 0.02, 1e-6);

    // A vertical arm steps along y.
    ResultOverlayBuilder::MakeAngleExtension(arm(0.5, 0.9, 0.5, 0.6), QPointF(0.5, 0.2), arc);
    EXPECT_NEAR(arc.x(), 0.5, 1e-6);
    EXPECT_NEAR(std::abs(arc.y() - 0.2), 0.02, 1e-6);

    // A horizontal arm steps along x by the full length.
    ext = ResultOverlayBuilder::MakeAngleExtension(arm(0.1, 0.5, 0.3, 0.5), QPointF(0.6, 0.5), arc);
    EXPECT_TRUE(std::isfinite(arc.x()) && std::isfinite(arc.y()));
    EXPECT_NEAR(arc.x(), 0.62, 1e-6);
    EXPECT_NEAR(arc.y(), 0.5, 1e-6);
    EXPECT_NEAR(ext.dEndX, 0.64, 1e-6);

    // The vertex between the arm's ends: no extension.
    ext = ResultOverlayBuilder::MakeAngleExtension(arm(0.1, 0.9, 0.9, 0.1), QPointF(0.5, 0.5), arc);
    EXPECT_FALSE(ext.isValid());
}

} // namespace
} // namespace lotqr::test
