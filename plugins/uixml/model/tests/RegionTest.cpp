// Region values: shape names, pairing of find and mask values, the region
// and feature point documents, and when a drawing is incomplete.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "JsonFixtures.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionDocuments.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiPartners.h"
#include "TqLoRoiTypeNames.h"
#include "TqLoUiXmlDocument.h"
#include "lotqr/testsupport/TempDir.h"

namespace TqLoParseUIXml {
namespace {

struct ExpressionCase {
    const char* text;
    bool needBack;
    QList<int> types;
    const char* display;
};

TEST(RoiTypeNames, ExpressionsGiveKindsAndDisplayTexts)
{
    const ExpressionCase cases[] = {
        {"Box", false, {2}, "矩形"},
        {"BOX", false, {2}, "矩形"},
        {" box", false, {}, ""},
        {"box && circle", false, {2, 8}, "矩形 && 圆形"},
        {"box;circle", false, {2, 8}, "矩形 && 圆形"},
        {"box&&foo", false, {2}, "矩形 && "},
        {"foo&&box", false, {2}, "矩形"},
        {"point", false, {1}, "点"},
        {"point", true, {256}, "点"},
        {"lineserach", false, {64}, "线"},
        {"lineserach", true, {128}, "线"},
        {"line && box", true, {128, 2}, "线 && 矩形"},
        {"full;rect;polygon;box", false, {512, 4, 32, 2}, "全屏 && 矩形 && 多边形 && 矩形"},
        {"", false, {}, ""},
    };
    for (const ExpressionCase& c : cases) {
        QString display;
        EXPECT_EQ(ParseRoiTypes(QString::fromUtf8(c.text), c.needBack, &display), c.types) << c.text;
        EXPECT_EQ(display, QString::fromUtf8(c.display)) << c.text;
        EXPECT_EQ(ParseRoiTypes(QString::fromUtf8(c.text), c.needBack, nullptr), c.types) << c.text;
    }
    QString kept = QStringLiteral("before");
    EXPECT_EQ(RoiTypeFromName(QStringLiteral("hexagon"), false, kept), 0);
    EXPECT_EQ(kept, "before") << "an unmatched name leaves the text";
}

// The region value of a row read from its element.
struct RegionRow {
    Node root;
    ROIParamValue* value = nullptr;
};

std::unique_ptr<RegionRow> ReadRegion(const QString& attributes)
{
    auto row = std::make_unique<RegionRow>();
    const QString xml = QStringLiteral("<Root><Group><Node ui_type=\"roi_param\" %1/></Group></Root>").arg(attributes);
    EXPECT_TRUE(BuildNodeTree(xml, nullptr, &row->root));
    row->value = row->root.listChildren.value(0)->listChildren.value(0)->valueAs<ROIParamValue>();
    return row;
}

TEST(RoiAttributes, ExpressionsTextsAndMask)
{
    const struct {
        const char* attributes;
        QStringList exprs;
        QStringList texts;
        int mask;
    } cases[] = {
        {R"(ui_roi_param_type="box,circle;polygon")", {"box", "circle && polygon"}, {"矩形", "圆形 && 多边形"}, 42},
        {R"(ui_roi_param_type="box, circle")", {"box", " circle"}, {"矩形", ""}, 2},
        {R"(ui_roi_param_type="line" ui_roi_need_back="1")", {"line"}, {"线"}, 128},
        {R"(ui_param_display_type="rangstraw" ui_roi_param_type="circle")", {"box"}, {}, 2},
        {"", {}, {}, 0},
    };
    for (const auto& c : cases) {
        auto row = ReadRegion(QString::fromUtf8(c.attributes));
        ASSERT_NE(row->value, nullptr) << c.attributes;
        EXPECT_EQ(row->value->listTypeExprs, c.exprs) << c.attributes;
        EXPECT_EQ(row->value->listTypeTexts, c.texts) << c.attributes;
        EXPECT_EQ(row->value->nRoiTypeMask, c.mask) << c.attributes;
    }
}

// --- Pairing ------------------------------------------------------------------------------

struct Tree {
    Node root;
    QList<ROIParamValue*> regions; // in document order
};

std::unique_ptr<Tree> RegionTree(const QString& rows)
{
    auto tree = std::make_unique<Tree>();
    EXPECT_TRUE(BuildNodeTree(QStringLiteral("<Root><Group>%1</Group></Root>").arg(rows), nullptr, &tree->root));
    for (Node* group : tree->root.listChildren)
        for (Node* n : group->listChildren)
            if (auto* v = n->valueAs<ROIParamValue>())
                tree->regions << v;
    return tree;
}

TEST(RoiPartners, SameNameFirstThenTheLastOfTheOtherRole)
{
    auto tree = RegionTree(R"(<Node ui_type="roi_param" ui_param_display_type="find_roi" ui_param_name="A"/>
        <Node ui_type="roi_param" ui_param_display_type="mask_roi" ui_param_name="A"/>
        <Node ui_type="roi_param" ui_param_display_type="mask_roi" ui_param_name="B"/>)");
    ASSERT_EQ(tree->regions.size(), 3);
    ROIParamValue* findA = tree->regions[0];
    ROIParamValue* maskA = tree->regions[1];
    ROIParamValue* maskB = tree->regions[2];
    EXPECT_EQ(maskA->pPartner, findA) << "mask A still points to find A";
    EXPECT_EQ(maskB->pPartner, findA);
    EXPECT_EQ(findA->pPartner, maskB) << "taken over by the fallback";

    auto finds = RegionTree(R"(<Node ui_type="roi_param" ui_param_display_type="find_roi" ui_param_name="A"/>
        <Node ui_type="roi_param" ui_param_display_type="find_roi" ui_param_name="B"/>)");
    EXPECT_EQ(finds->regions[0]->pPartner, nullptr);
    EXPECT_EQ(finds->regions[1]->pPartner, nullptr);

    auto alone = RegionTree(R"(<Node ui_param_display_type="rangstraw" ui_param_name="S"/>
        <Node ui_type="roi_param" ui_param_display_type="mask_roi" ui_param_name="M"/>)");
    EXPECT_EQ(alone->regions[0]->pPartner, nullptr) << "a straw region seeks no partner of its own";
    EXPECT_EQ(alone->regions[1]->pPartner, nullptr);
    auto straw = RegionTree(R"(<Node ui_param_display_type="rangstraw" ui_param_name="S"/>
        <Node ui_type="roi_param" ui_param_display_type="find_roi" ui_param_name="F"/>)");
    EXPECT_EQ(straw->regions[1]->pPartner, straw->regions[0]) << "but is taken as another's fallback";
    EXPECT_EQ(straw->regions[0]->pPartner, straw->regions[1]);
}

// --- Region documents --------------------------------------------------------------------------

// A find value with its mask partner, both drawing the given shapes.
struct Pair {
    ROIParamValue find;
    ROIParamValue mask;
    Pair(const QString& exprs, bool needBack = false)
    {
        mask.bFind = false;
        for (ROIParamValue* v : {&find, &mask}) {
            v->bNeedBack = needBack;
            v->listTypeExprs = exprs.split(QLatin1Char(','));
            for (const QString& e : qAsConst(v->listTypeExprs))
                for (int t : ParseRoiTypes(e, needBack, nullptr))
                    v->nRoiTypeMask |= t;
        }
        find.pPartner = &mask;
        mask.pPartner = &find;
    }
};

size_t Count(const ROIParamValue& v, int type)
{
    const auto it = v.mapShapes.find(type);
    return it == v.mapShapes.end() ? 0 : it->second.size();
}

template <class T>
T* Shape(ROIParamValue& v, int type, size_t i = 0)
{
    return dynamic_cast<T*>(v.mapShapes[type].at(i).get());
}

const char kTwoBoxes[] = R"({"BoxRoiParameter":[
    {"CenterX":0.5,"CenterY":0.5,"Width":0.5,"Height":0.25,"Angle":0,"Sign":true},
    {"CenterX":0.25,"CenterY":0.5,"Width":0.125,"Height":0.125,"Angle":0,"Sign":false}]})";

TEST(RegionDocument, EachValueLoadsTheShapesOfItsRole)
{
    Pair pair("box,circle");
    LoadRegionDocument(QString::fromLatin1(kTwoBoxes), &pair.find, true);
    ASSERT_EQ(Count(pair.find, ROI_TYPE_BOX), 1u);
    ASSERT_EQ(Count(pair.mask, ROI_TYPE_BOX), 1u);
    EXPECT_EQ(Shape<ROIBoxTypeData>(pair.find, ROI_TYPE_BOX)->fCenterX, 0.5f);
    EXPECT_EQ(Shape<ROIBoxTypeData>(pair.mask, ROI_TYPE_BOX)->fCenterX, 0.25f);
    EXPECT_FALSE(Shape<ROIBoxTypeData>(pair.mask, ROI_TYPE_BOX)->bSign);

    // A key that is missing keeps its kind's shapes; another one replaces them.
    ROIBoxTypeData* kept = Shape<ROIBoxTypeData>(pair.find, ROI_TYPE_BOX);
    LoadRegionDocument(QStringLiteral(R"({"CircleRoiParameter":[{"CenterX":0.5,"CenterY":0.5,"Radius":0.1}]})"),
                       &pair.find, true);
    EXPECT_EQ(Count(pair.find, ROI_TYPE_BOX), 1u);
    EXPECT_EQ(Shape<ROIBoxTypeData>(pair.find, ROI_TYPE_BOX), kept);
    EXPECT_EQ(Count(pair.find, ROI_TYPE_CIRCLE), 1u);
    EXPECT_EQ(Count(pair.mask, ROI_TYPE_CIRCLE), 0u);

    LoadRegionDocument(QStringLiteral("{}"), &pair.find, true);
    EXPECT_EQ(Count(pair.find, ROI_TYPE_BOX) + Count(pair.find, ROI_TYPE_CIRCLE), 0u);
    EXPECT_EQ(Count(pair.mask, ROI_TYPE_BOX), 0u) << "and its partner's";
}

TEST(RegionDocument, ShapesAreReusedAndExtraOnesDeleted)
{
    ROIParamValue v;
    v.listTypeExprs = QStringList{"box"};
    v.nRoiTypeMask = ROI_TYPE_BOX;
    LoadRegionDocument(QStringLiteral(R"({"BoxRoiParameter":[{"CenterX":0.1,"CenterY":0.1,"Width":0.1,"Height":0.1},
        {"CenterX":0.2,"CenterY":0.2,"Width":0.1,"Height":0.1},{"CenterX":0.3,"CenterY":0.3,"Width":0.1,"Height":0.1}]})"),
                       &v, true);
    ASSERT_EQ(Count(v, ROI_TYPE_BOX), 3u);
    ROIBoxTypeData* first = Shape<ROIBoxTypeData>(v, ROI_TYPE_BOX, 0);
    first->bEditable = false;
    LoadRegionDocument(QStringLiteral(R"({"BoxRoiParameter":[{"CenterX":0.6,"CenterY":0.6,"Width":0.1,"Height":0.1},
        {"CenterX":0.7,"CenterY":0.7,"Width":0.1,"Height":0.1}]})"),
                       &v, true);
    ASSERT_EQ(Count(v, ROI_TYPE_BOX), 2u);
    EXPECT_EQ(Shape<ROIBoxTypeData>(v, ROI_TYPE_BOX, 0), first);
    EXPECT_FALSE(first->bEditable) << "what reading does not set stays";
    EXPECT_EQ(first->fCenterX, 0.6f);
}

TEST(RegionDocument, SearchRegionsCycleThroughTheirKinds)
{
    ROIParamValue v;
    v.bNeedBack = true;
    v.listTypeExprs = QStringList{"line && box"};
    v.nRoiTypeMask = ROI_TYPE_LINE_SEARCH | ROI_TYPE_BOX;
    LoadRegionDocument(QStringLiteral(R"({"BoxRoiParameter":[
        {"CenterX":0.1,"CenterY":0.1,"Width":0.1,"Height":0.1},{"CenterX":0.2,"CenterY":0.2,"Width":0.1,"Height":0.1},
        {"CenterX":0.3,"CenterY":0.3,"Width":0.1,"Height":0.1},{"CenterX":0.9,"CenterY":0.9,"Width":0.1,"Height":0.1,"Sign":false}]})"),
                       &v, false);
    ASSERT_EQ(Count(v, ROI_TYPE_LINE_SEARCH), 2u);
    ASSERT_EQ(Count(v, ROI_TYPE_BOX), 1u);
    auto* line = Shape<ROILineSearchTypeData>(v, ROI_TYPE_LINE_SEARCH, 1);
    EXPECT_TRUE(line->bHasSearchArea);
    EXPECT_EQ(line->pBox->fCenterX, 0.3f);
    EXPECT_EQ(Shape<ROIBoxTypeData>(v, ROI_TYPE_BOX)->fCenterX, 0.2f);

    ROIParamValue points;
    points.bNeedBack = true;
    points.listTypeExprs = QStringList{"point"};
    points.nRoiTypeMask = ROI_TYPE_POINT_SEARCH;
    LoadRegionDocument(QStringLiteral(R"({"BoxRoiParameter":[{"CenterX":0.1,"CenterY":0.1,"Width":0.1,"Height":0.1,"Sign":false}],
        "AnnularRoiParameter":[{"CenterX":0.5,"CenterY":0.5,"InRadius":0.1,"OutRadius":0.2}]})"),
                       &points, false);
    ASSERT_EQ(Count(points, ROI_TYPE_POINT_SEARCH), 1u) << "no find box: the rings";
    EXPECT_TRUE(Shape<ROIPointSearchTypeData>(points, ROI_TYPE_POINT_SEARCH)->pAnnulus->isValid());

    ROIParamValue noKinds; // mend: a first expression of no known kind takes nothing
    noKinds.listTypeExprs = QStringList{"hexagon"};
    noKinds.nRoiTypeMask = ROI_TYPE_POINT_SEARCH;
    LoadRegionDocument(QStringLiteral(R"({"BoxRoiParameter":[{"CenterX":0.1,"CenterY":0.1,"Width":0.1,"Height":0.1}]})"),
                       &noKinds, false);
    EXPECT_TRUE(noKinds.mapShapes.empty() || Count(noKinds, ROI_TYPE_POINT_SEARCH) == 0);
}

TEST(RegionDocument, BuildingPutsTheValuesOwnShapesFirst)
{
    Pair pair("box");
    LoadRegionDocument(QString::fromLatin1(kTwoBoxes), &pair.find, true);
    const QJsonObject fromFind = QJsonDocument::fromJson(MakeRegionDocument(&pair.find).toUtf8()).object();
    const QJsonArray boxes = fromFind.value("BoxRoiParameter").toArray();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[0].toObject().value("Sign").toBool());
    EXPECT_FALSE(boxes[1].toObject().value("Sign").toBool(true));
    EXPECT_EQ(fromFind.size(), 1) << "only arrays with shapes";
    const QJsonArray fromMask =
        QJsonDocument::fromJson(MakeRegionDocument(&pair.mask).toUtf8()).object().value("BoxRoiParameter").toArray();
    EXPECT_FALSE(fromMask[0].toObject().value("Sign").toBool(true));
    EXPECT_FALSE(MakeRegionDocument(&pair.find).contains(' ')) << "compact";

    Pair invalid("box");
    invalid.find.mapShapes[ROI_TYPE_BOX].push_back(std::make_unique<ROIBoxTypeData>());
    EXPECT_EQ(MakeRegionDocument(&invalid.find), QString()) << "invalid shapes only";
    EXPECT_EQ(MakeRegionDocument(nullptr), QString());
}

TEST(RegionDocument, SearchShapesGoAsDrawnUntilEveryOneHasItsArea)
{
    ROIParamValue v;
    v.bNeedBack = true;
    v.listTypeExprs = QStringList{"line"};
    v.nRoiTypeMask = ROI_TYPE_LINE_SEARCH;
    auto drawn = std::make_unique<ROILineSearchTypeData>();
    drawn->pLine->fStartX = drawn->pLine->fStartY = 0.2f;
    drawn->pLine->fEndX = 0.8f;
    drawn->pLine->fEndY = 0.2f;
    v.mapShapes[ROI_TYPE_LINE_SEARCH].push_back(std::move(drawn));
    QJsonObject doc = QJsonDocument::fromJson(MakeRegionDocument(&v).toUtf8()).object();
    EXPECT_EQ(doc.value("VectorParameter").toArray().size(), 1);
    EXPECT_FALSE(doc.contains("BoxRoiParameter"));

    // The camera answers with the search box.
    LoadRegionDocument(QStringLiteral(R"({"BoxRoiParameter":[{"CenterX":0.5,"CenterY":0.2,"Width":0.6,"Height":0.1}]})"),
                       &v, false);
    doc = QJsonDocument::fromJson(MakeRegionDocument(&v).toUtf8()).object();
    EXPECT_EQ(doc.value("BoxRoiParameter").toArray().size(), 1);
    EXPECT_FALSE(doc.contains("VectorParameter"));
}

TEST(RegionDocument, FeaturePointsInPixels)
{
    ROIParamValue v;
    LoadFeaturePoints(QStringLiteral(R"({"line_list":[{"point_list":[{"x":10,"y":20},{"x":11},{},3]},{},
        {"point_list":"none"}]})"),
                      &v);
    ASSERT_EQ(v.listFeaturePoints.size(), 2u);
    const auto* second = static_cast<ROIPointTypeData*>(v.listFeaturePoints[1].get());
    EXPECT_EQ(second->fPointX, 11.0f);
    EXPECT_EQ(second->fPointY, 0.0f);
    v.mapShapes[ROI_TYPE_BOX].push_back(std::make_unique<ROIBoxTypeData>());
    v.ClearShapes();
    EXPECT_EQ(v.listFeaturePoints.size(), 2u) << "clearing shapes keeps the feature points";
    LoadFeaturePoints(QStringLiteral("not json"), &v);
    EXPECT_TRUE(v.listFeaturePoints.empty());
}

TEST(RegionDrawing, IncompleteWhileTheSearchKindsDisagreeOrAreTooFew)
{
    const auto valid = [] {
        auto line = std::make_unique<ROILineSearchTypeData>();
        line->pLine->fStartX = line->pLine->fStartY = line->pLine->fEndY = 0.1f;
        line->pLine->fEndX = 0.5f;
        return line;
    };
    const auto validBox = [] {
        auto box = std::make_unique<ROIBoxTypeData>();
        box->fCenterX = box->fCenterY = 0.5f;
        box->fWidth = box->fHeight = 0.1f;
        return box;
    };
    const struct {
        int lines, boxes, least;
        int expressions;
        bool incomplete;
    } cases[] = {
        {2, 1, 0, 1, true}, {1, 1, 2, 1, true}, {2, 2, 2, 1, false}, {0, 0, 2, 1, false}, {2, 1, 0, 2, false},
    };
    for (const auto& c : cases) {
        ROIParamValue v;
        v.nRoiTypeMask = ROI_TYPE_LINE_SEARCH | ROI_TYPE_BOX;
        v.listTypeExprs = c.expressions == 1 ? QStringList{"line && box"} : QStringList{"line && box", "box"};
        v.nNumMin = c.least;
        for (int i = 0; i < c.lines; ++i)
            v.mapShapes[ROI_TYPE_LINE_SEARCH].push_back(valid());
        for (int i = 0; i < c.boxes; ++i)
            v.mapShapes[ROI_TYPE_BOX].push_back(validBox());
        EXPECT_EQ(v.IsDrawingIncomplete(), c.incomplete) << c.lines << " " << c.boxes << " " << c.least;
    }
    ROIParamValue plain;
    plain.nRoiTypeMask = ROI_TYPE_BOX;
    plain.listTypeExprs = QStringList{"box"};
    plain.nNumMin = 5;
    plain.mapShapes[ROI_TYPE_BOX].push_back(validBox());
    EXPECT_FALSE(plain.IsDrawingIncomplete()) << "only search regions can be incomplete";
}

TEST(RegionDocument, WrittenDocumentsParseWithJqAsTheFixture)
{
    const QString jq = QStandardPaths::findExecutable("jq");
    if (jq.isEmpty())
        GTEST_SKIP() << "jq is not installed";
    Pair pair("box,polygon,circle");
    LoadRegionDocument(QString::fromLatin1(kTwoBoxes), &pair.find, true);
    auto polygon = std::make_unique<ROIPolygonTypeData>();
    polygon->bSign = false;
    polygon->listPoints = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.5f, 0.75f}};
    pair.mask.mapShapes[ROI_TYPE_POLYGON].push_back(std::move(polygon));
    auto full = std::make_unique<ROIBoxTypeData>();
    full->bFull = true;
    full->fCenterX = full->fCenterY = 0.5f;
    full->fWidth = full->fHeight = 1.0f;
    pair.find.mapShapes[ROI_TYPE_BOX].push_back(std::move(full));
    const QString written = uixmltest::ByJq(jq, MakeRegionDocument(&pair.find).toUtf8());
    ASSERT_FALSE(written.isEmpty());
    EXPECT_EQ(written, uixmltest::ByJq(jq, uixmltest::Fixture("region-document.json")));
}

} // namespace
} // namespace TqLoParseUIXml
