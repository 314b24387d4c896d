// Region editing on the live preview over the fake control, tool box,
// settings and UI-XML plugins: the layer and style of a node, its regions
// drawn kind by kind, the write-back of finished shapes into the node's
// value, and the camera settings' image region and focus area.
#include <QSet>

#include "AppPlugins.h"
#include "BXRRenderWidget.h"
#include "DisplayImageWithPosWidget.h"
#include "ITqLoParseUIXmlInterface.h"
#include "RenderWidget.h"
#include "RunPageFixture.h"
#include "DrawZoomShapeWidget.h"
#include "TmLoRenderWidget.h"
#include "TqLoCamSettingInterface.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiOperateWidget.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomWidget.h"
#include "lotqr/testsupport/FakeParseUIXml.h"

namespace lotqr::test {
namespace {

using TqLoParseUIXml::AreaFocusParamValue;
using TqLoParseUIXml::ImageROIParamValue;
using TqLoParseUIXml::Node;
using TqLoParseUIXml::ROIParamValue;

constexpr int kToolModule = 3;

QImage RegionPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    return image;
}

std::unique_ptr<Node> RegionNode(const std::function<void(ROIParamValue&)>& setup = {})
{
    auto node = std::make_unique<Node>();
    node->nType = TqLoParseUIXml::NODE_TYPE_ROI;
    auto value = std::make_unique<ROIParamValue>();
    if (setup)
        setup(*value);
    node->pValue = std::move(value);
    return node;
}

template <class T>
T& AddRegion(ROIParamValue& value, int roiType)
{
    auto* made = new T;
    value.mapShapes[roiType].emplace_back(made);
    return *made;
}

ROIBoxTypeData& AddBox(ROIParamValue& value, float cx, float cy, float w, float h, float angle = 0)
{
    auto& box = AddRegion<ROIBoxTypeData>(value, ROI_TYPE_BOX);
    box.fCenterX = cx, box.fCenterY = cy, box.fWidth = w, box.fHeight = h, box.fAngle = angle;
    return box;
}

RectShape Rect(double x, double y, double w, double h)
{
    RectShape r;
    r.dX = x, r.dY = y, r.dWidth = w, r.dHeight = h;
    return r;
}

CircleShape Circle(double x, double y)
{
    CircleShape c;
    c.dCenterX = x, c.dCenterY = y, c.fRadius = 0.05f;
    return c;
}

PointShape Point(double x, double y)
{
    PointShape p;
    p.dX = x, p.dY = y;
    return p;
}

template <class T>
T* RegionAt(ROIParamValue& value, int roiType, int index)
{
    auto& list = value.mapShapes[roiType];
    return index < int(list.size()) ? dynamic_cast<T*>(list[size_t(index)].get()) : nullptr;
}

int RegionCount(ROIParamValue& value, int roiType)
{
    return int(value.mapShapes[roiType].size());
}

class RegionEditingTest : public PreviewPanelTest {
protected:
    void SetUp() override
    {
        PreviewPanelTest::SetUp();
        toolPanel = MakePanel(100);
        cameraPanel = MakePanel(200);
        ToolBox().editPanel = toolPanel;
        CameraPlugin()->setProperty("paramPanel", QVariant::fromValue<QObject*>(cameraPanel));
        TqLoControlInterface::Module blobs;
        blobs.id = kToolModule;
        blobs.name = QStringLiteral("blobcount");
        TqLoControlInterface::Module codes;
        codes.id = kToolModule + 1;
        codes.name = QStringLiteral("coderecog");
        camera->SetModules({blobs, codes});
        SetCurrentModuleId(kToolModule);
        preview = std::make_unique<TmLoRenderWidget>(0, &window);
        view = preview->ImageView();
        uixml->ClearCallLog();
    }
    void TearDown() override
    {
        preview.reset();
        ToolBox().editPanel = nullptr;
        CameraPlugin()->setProperty("paramPanel", QVariant());
        uixml->SetRoiFactory({});
        PreviewPanelTest::TearDown();
    }
    static QObject* CameraPlugin() { return dynamic_cast<QObject*>(GetCamSettingPlugin()); }
    DisplayImageWithPosWidget* Inner() const { return view->findChild<RenderWidget*>()->ImageView(); }
    QStringList Applied() const { return uixml->CallLog().filter(QStringLiteral("ApplyNodeValue")); }

    template <class Shape>
    QVector<Shape> Get(void (BXRRenderWidget::*getter)(QVector<Shape>&, int), int layer) const
    {
        QVector<Shape> shapes;
        (view->*getter)(shapes, layer);
        return shapes;
    }
    QVector<RectShape> Rects(int layer) const { return Get(&BXRRenderWidget::GetRects, layer); }

    // Reports a shape finished on the edited layer, as the view does.
    void Finish(int shapeType) { preview->OnDrawShapeDone(shapeType, 0); }

    QWidget window;
    ZEVCustomWidget* toolPanel = nullptr;
    ZEVCustomWidget* cameraPanel = nullptr;
    std::unique_ptr<TmLoRenderWidget> preview;
    BXRRenderWidget* view = nullptr;
};

TEST_F(RegionEditingTest, EachNodeHasItsLayerAndStyle)
{
    struct Case {
        const char* name;
        int nodeType;
        bool straw, model, find;
        int layer;
    };
    const Case cases[] = {
        {"image region, straw value", TqLoParseUIXml::NODE_TYPE_IMAGE_ROI, true, true, true, 4103},
        {"focus area", TqLoParseUIXml::NODE_TYPE_AREA_FOCUS, false, false, false, 4103},
        {"straw before model and search", TqLoParseUIXml::NODE_TYPE_ROI, true, true, true, 4102},
        {"search model", TqLoParseUIXml::NODE_TYPE_ROI, false, true, true, 4100},
        {"model", TqLoParseUIXml::NODE_TYPE_ROI, false, true, false, 4101},
        {"search", TqLoParseUIXml::NODE_TYPE_ROI, false, false, true, 4098},
        {"plain", TqLoParseUIXml::NODE_TYPE_ROI, false, false, false, 4099},
    };
    for (const Case& c : cases) {
        auto node = RegionNode([&](ROIParamValue& v) {
            v.bStraw = c.straw, v.bModelRoi = c.model, v.bFind = c.find, v.nSeekType = 2;
        });
        node->nType = c.nodeType;
        int seek = -1;
        EXPECT_EQ(TmLoRenderWidget::GetRoiDrawId(node.get(), &seek), c.layer) << c.name;
        EXPECT_EQ(seek, c.layer == 4103 ? 0 : 2) << c.name;
    }
    Node plain;
    plain.pValue = std::make_unique<TqLoParseUIXml::ParamValue>();
    EXPECT_EQ(TmLoRenderWidget::GetRoiDrawId(&plain), -1) << "not a region value";
    EXPECT_EQ(TmLoRenderWidget::GetRoiDrawId(nullptr), -1);

    struct Style {
        int layer;
        bool fill;
        QColor line, fillColour;
    };
    const QColor defaultFill = DefaultShapeParam().clrFill;
    const Style styles[] = {
        {4098, false, QColor("#F76900"), defaultFill},
        {4099, true, QColor(247, 105, 0, 102), QColor(247, 105, 0, 78)},
        {4100, false, QColor("#2A53FF"), defaultFill},
        {4101, true, QColor(247, 105, 0, 102), QColor(247, 105, 0, 78)},
        {4103, false, QColor("#2A53FF"), defaultFill},
        {4102, true, DefaultShapeParam().clrLine, defaultFill},
    };
    for (const Style& s : styles) {
        TmLoRenderWidget::SetRoiShapeDefaults(s.layer, 1);
        const RectShape made;
        EXPECT_EQ(made.bFill, s.fill) << s.layer;
        EXPECT_EQ(made.clrLine, s.line) << s.layer;
        EXPECT_EQ(made.clrFill, s.fillColour) << s.layer;
        EXPECT_EQ(made.nMinWidth, 8) << s.layer;
        EXPECT_EQ(made.nArrowStyle, 1) << s.layer;
    }

    // Drawn through the preview: a search model in blue without fill.
    auto model = RegionNode([](ROIParamValue& v) {
        v.bModelRoi = true;
        AddBox(v, 0.5f, 0.5f, 0.2f, 0.2f);
    });
    preview->ShowImage(RegionPicture(200, 100));
    preview->ShowParamRoi(1, model.get());
    ASSERT_EQ(Rects(4100).size(), 1);
    EXPECT_EQ(Rects(4100)[0].clrLine, QColor("#2A53FF"));
    EXPECT_FALSE(Rects(4100)[0].bFill);
}

TEST_F(RegionEditingTest, EachRegionKindIsDrawnOnItsLayer)
{
    preview->ShowImage(RegionPicture(200, 100));
    auto node = RegionNode([](ROIParamValue& v) {
        v.bFind = false;
        v.nSeekType = 3;
        AddBox(v, 0.3f, 0.4f, 0.25f, 0.1f, 30);
        AddBox(v, 0.3f, 0.4f, 0, 0.1f); // no width: not valid
        auto& annulus = AddRegion<ROIAnnularTypeData>(v, ROI_TYPE_ANNULAR);
        annulus.fCenterX = 0.5f, annulus.fCenterY = 0.5f, annulus.fOutRadius = 0.2f, annulus.fInRadius = 0.1f;
        annulus.fStartAngle = 300, annulus.fAngleExtend = -270;
        auto& circle = AddRegion<ROICircleTypeData>(v, ROI_TYPE_CIRCLE);
        circle.fCenterX = 0.2f, circle.fCenterY = 0.2f, circle.fRadius = 0.1f;
        auto& polygon = AddRegion<ROIPolygonTypeData>(v, ROI_TYPE_POLYGON);
        polygon.listPoints = {{0.1f, 0.1f}, {0.2f, 0.1f}, {0.2f, 0.3f}};
        auto& vector = AddRegion<ROIVectorTypeData>(v, ROI_TYPE_VECTOR);
        vector.fStartX = 0.1f, vector.fStartY = 0.2f, vector.fEndX = 0.6f, vector.fEndY = 0.7f;
        auto& point = AddRegion<ROIPointTypeData>(v, ROI_TYPE_POINT);
        point.fPointX = 0.25f, point.fPointY = 0.75f;
        auto* extra = new ROIPointTypeData;
        extra->fPointX = 50, extra->fPointY = 25; // image pixels
        v.listFeaturePoints.emplace_back(extra);
    });
    preview->ShowParamRoi(1, node.get());
    const QVector<RectShape> rects = Rects(4099);
    ASSERT_EQ(rects.size(), 1) << "the invalid box left out";
    EXPECT_EQ(rects[0].dX, double(0.3f - 0.25f / 2)) << "corner in single precision";
    EXPECT_EQ(rects[0].dY, double(0.4f - 0.1f / 2));
    EXPECT_FLOAT_EQ(float(rects[0].dWidth), 0.25f);
    EXPECT_EQ(rects[0].fAngle, 30.f);
    EXPECT_TRUE(rects[0].bRotatable);
    EXPECT_EQ(rects[0].nArrowStyle, 3);
    EXPECT_TRUE(rects[0].strLabel.isEmpty());
    const auto annuli = Get(&BXRRenderWidget::GetAnnuluses, 4099);
    ASSERT_EQ(annuli.size(), 1);
    EXPECT_EQ(annuli[0].fEndAngle, 30.f) << "start plus extent";
    EXPECT_TRUE(annuli[0].bShowDirection);
    EXPECT_EQ(Get(&BXRRenderWidget::GetCircles, 4099).size(), 1);
    ASSERT_EQ(Get(&BXRRenderWidget::GetPolygons, 4099).size(), 1);
    EXPECT_EQ(Get(&BXRRenderWidget::GetPolygons, 4099)[0].points.size(), 3);
    ASSERT_EQ(Get(&BXRRenderWidget::GetLines, 4099).size(), 1);
    EXPECT_FLOAT_EQ(float(Get(&BXRRenderWidget::GetLines, 4099)[0].dEndY), 0.7f);
    const auto points = Get(&BXRRenderWidget::GetPoints, 4099);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].clrPoint, QColor(Qt::green));
    EXPECT_DOUBLE_EQ(points[1].dX, 0.25) << "the extra point in pixels, 50 of 200";
    EXPECT_DOUBLE_EQ(points[1].dY, 0.25);

    // A code reader's boxes stay upright, and it draws them upright.
    SetCurrentModuleId(kToolModule + 1);
    preview->ShowParamRoi(1, node.get());
    EXPECT_FALSE(Rects(4099)[0].bRotatable);
    node->valueAs<ROIParamValue>()->nCurrentRoiType = ROI_TYPE_BOX;
    preview->StartDrawRoi(1, node.get());
    EXPECT_EQ(view->GetMouseDrawShape(), DRAW_SHAPE_RECT);
    SetCurrentModuleId(kToolModule);
    preview->StartDrawRoi(1, node.get());
    EXPECT_EQ(view->GetMouseDrawShape(), DRAW_SHAPE_ROTATE_RECT);
    EXPECT_EQ(view->GetCurrentEditType(), 4099);
    EXPECT_FALSE(Inner()->IsDragImageAvailable());
}

TEST_F(RegionEditingTest, AngleMeasuresNumberTheirBoxesPerKind)
{
    preview->ShowImage(RegionPicture(200, 100));
    auto node = RegionNode([](ROIParamValue& v) {
        v.bAngleMeasure = true;
        AddBox(v, 0.2f, 0.2f, 0.1f, 0.1f);
        AddBox(v, 0.6f, 0.2f, 0.1f, 0.1f);
        auto& line = AddRegion<ROILineSearchTypeData>(v, ROI_TYPE_LINE_SEARCH);
        line.pBox->fCenterX = 0.5f, line.pBox->fCenterY = 0.7f, line.pBox->fWidth = 0.2f, line.pBox->fHeight = 0.1f;
    });
    preview->ShowParamRoi(1, node.get());
    QStringList labels;
    for (const RectShape& r : Rects(4098))
        labels << r.strLabel;
    EXPECT_EQ(labels, (QStringList{"1", "2", "1"}));

    // A line-search entry of another class ends the display there.
    auto broken = RegionNode([](ROIParamValue& v) {
        AddBox(v, 0.2f, 0.2f, 0.1f, 0.1f);
        v.mapShapes[ROI_TYPE_LINE_SEARCH].emplace_back(new ROIBoxTypeData);
        AddRegion<ROIPointTypeData>(v, ROI_TYPE_POINT_SEARCH);
    });
    preview->ShowParamRoi(1, broken.get());
    EXPECT_EQ(Rects(4098).size(), 1);
}

TEST_F(RegionEditingTest, ShowingRegionsFollowsTheNodesState)
{
    preview->ShowImage(RegionPicture(200, 100));
    // A straw only clears its layer.
    auto straw = RegionNode([](ROIParamValue& v) {
        v.bStraw = true;
        AddBox(v, 0.5f, 0.5f, 0.1f, 0.1f);
    });
    view->AddRect(Rect(0.1, 0.1, 0.2, 0.2), true, 4102);
    preview->ShowParamRoi(1, straw.get());
    EXPECT_TRUE(Rects(4102).isEmpty());

    // A node that is not being edited leaves adjusting and dragging as they are.
    auto circles = RegionNode([](ROIParamValue& v) {
        auto& c = AddRegion<ROICircleTypeData>(v, ROI_TYPE_CIRCLE);
        c.fCenterX = 0.5f, c.fCenterY = 0.5f, c.fRadius = 0.1f;
    });
    view->SetAdjustShapeAvailable(false, DRAW_SHAPE_NONE);
    view->SetDragImageAvailable(false);
    preview->ShowParamRoi(1, circles.get());
    EXPECT_FALSE(Inner()->IsAdjustShapeAvailable(DRAW_SHAPE_CIRCLE));
    EXPECT_FALSE(Inner()->IsDragImageAvailable());
    // The node being edited gets both back; regions still to draw lock them.
    preview->BeginEditRoi(circles.get());
    view->SetDragImageAvailable(false);
    preview->ShowParamRoi(1, circles.get());
    EXPECT_TRUE(Inner()->IsAdjustShapeAvailable(DRAW_SHAPE_NONE));
    EXPECT_TRUE(Inner()->IsDragImageAvailable());
    circles->valueAs<ROIParamValue>()->listPendingRoiTypes = {ROI_TYPE_CIRCLE};
    preview->ShowParamRoi(1, circles.get());
    EXPECT_FALSE(Inner()->IsAdjustShapeAvailable(DRAW_SHAPE_CIRCLE));
    EXPECT_FALSE(Inner()->IsDragImageAvailable());

    // An image region shows its pixel size only on an image of its size.
    auto imageNode = std::make_unique<Node>();
    imageNode->nType = TqLoParseUIXml::NODE_TYPE_IMAGE_ROI;
    auto* image = new ImageROIParamValue;
    imageNode->pValue.reset(image);
    image->nFullWidth = 400, image->nFullHeight = 300, image->nMinWidth = 16, image->nMinHeight = 4;
    image->dEditX = 0.1, image->dEditY = 0.2, image->dEditWidth = 0.5, image->dEditHeight = 0.5;
    preview->ShowParamRoi(2, imageNode.get());
    ASSERT_EQ(Rects(4103).size(), 1);
    EXPECT_FALSE(Rects(4103)[0].bShowSize) << "drawn on another image size";
    EXPECT_EQ(Rects(4103)[0].nMinWidth, 16);
    EXPECT_FALSE(Rects(4103)[0].bRotatable);
    EXPECT_EQ(preview->RegionNode(), imageNode.get());
    EXPECT_EQ(preview->RoiOperateBar()->GetImageWidth(), 400);
    preview->ShowImage(RegionPicture(400, 300));
    preview->ShowParamRoi(2, imageNode.get());
    EXPECT_TRUE(Rects(4103)[0].bShowSize);
}

TEST_F(RegionEditingTest, FinishedPlainShapesEvictTheOldestBeyondTheMaximum)
{
    struct Case {
        const char* name;
        int max;
        QVector<int> rects, circles; // x in hundredths of each shape on the layer, the drawn one last
        int drawn;
        QVector<int> rectsAfter, circlesAfter;
        QVector<int> valueCircles; // circles are written only when one was drawn
    };
    const Case cases[] = {
        {"a second circle", 2, {10}, {30, 50}, DRAW_SHAPE_CIRCLE, {10}, {50}, {50}},
        {"a second rectangle", 2, {10, 20}, {30}, DRAW_SHAPE_ROTATE_RECT, {20}, {30}, {}},
        {"a first circle at maximum 1", 1, {10}, {30}, DRAW_SHAPE_CIRCLE, {}, {30}, {30}},
        {"within the maximum", 3, {10}, {30, 50}, DRAW_SHAPE_CIRCLE, {10}, {30, 50}, {30, 50}},
    };
    preview->ShowImage(RegionPicture(200, 100));
    for (const Case& c : cases) {
        auto node = RegionNode([&](ROIParamValue& v) {
            v.bFind = false;
            v.nNumMax = c.max;
            v.nCurrentRoiType = c.drawn == DRAW_SHAPE_CIRCLE ? ROI_TYPE_CIRCLE : ROI_TYPE_BOX;
        });
        preview->StartDrawRoi(1, node.get());
        QVector<RectShape> rects;
        for (int x : c.rects)
            rects << Rect(x / 100.0, 0.1, 0.05, 0.05);
        QVector<CircleShape> circles;
        for (int x : c.circles)
            circles << Circle(x / 100.0, 0.5);
        view->SetRects(rects, false, 4099);
        view->SetCircles(circles, false, 4099);
        uixml->ClearCallLog();
        Finish(c.drawn);

        QVector<int> rectsAfter, circlesAfter, boxesAfter, ringsAfter;
        for (const RectShape& r : Rects(4099))
            rectsAfter << qRound(r.dX * 100);
        for (const CircleShape& circle : Get(&BXRRenderWidget::GetCircles, 4099))
            circlesAfter << qRound(circle.dCenterX * 100);
        auto& value = *node->valueAs<ROIParamValue>();
        for (auto& box : value.mapShapes[ROI_TYPE_BOX])
            boxesAfter << qRound((static_cast<ROIBoxTypeData*>(box.get())->fCenterX - 0.025) * 100);
        for (auto& circle : value.mapShapes[ROI_TYPE_CIRCLE])
            ringsAfter << qRound(static_cast<ROICircleTypeData*>(circle.get())->fCenterX * 100);
        EXPECT_EQ(rectsAfter, c.rectsAfter) << c.name;
        EXPECT_EQ(circlesAfter, c.circlesAfter) << c.name;
        EXPECT_EQ(boxesAfter, c.rectsAfter) << c.name << ": the value's boxes";
        EXPECT_EQ(ringsAfter, c.valueCircles) << c.name << ": the value's circles";
        EXPECT_EQ(Applied(), QStringList{"ApplyNodeValue(panel100, node)"}) << c.name;
        EXPECT_EQ(view->GetMouseDrawShape(), DRAW_SHAPE_NONE) << c.name << ": one shape per start";
        EXPECT_TRUE(Inner()->IsDragImageAvailable()) << c.name;
    }
}

TEST_F(RegionEditingTest, AWholeImageBoxGivesWayToADrawnRectangle)
{
    preview->ShowImage(RegionPicture(200, 100));
    auto node = RegionNode([](ROIParamValue& v) {
        v.bFind = false;
        v.nNumMax = 2;
        AddBox(v, 0.5f, 0.5f, 1, 1).bFull = true;
    });
    preview->StartDrawRoi(1, node.get());
    view->SetRects({Rect(0, 0, 1, 1), Rect(0.2, 0.3, 0.2, 0.4)}, false, 4099);
    Finish(DRAW_SHAPE_ROTATE_RECT);
    ASSERT_EQ(Rects(4099).size(), 1);
    EXPECT_DOUBLE_EQ(Rects(4099)[0].dX, 0.2);
    auto& value = *node->valueAs<ROIParamValue>();
    ASSERT_EQ(RegionCount(value, ROI_TYPE_BOX), 1);
    const auto* box = RegionAt<ROIBoxTypeData>(value, ROI_TYPE_BOX, 0);
    EXPECT_FALSE(box->bFull);
    EXPECT_TRUE(box->bEditable);
    EXPECT_FLOAT_EQ(box->fCenterX, 0.3f);
    EXPECT_FLOAT_EQ(box->fCenterY, 0.5f);
    EXPECT_FLOAT_EQ(box->fHeight, 0.4f);
}

TEST_F(RegionEditingTest, AStrawClickSamplesFivePixelsAndTheNextMovesIt)
{
    preview->ShowImage(RegionPicture(200, 100));
    auto node = RegionNode([](ROIParamValue& v) {
        v.bStraw = true;
        v.bFind = false;
        v.nCurrentRoiType = ROI_TYPE_BOX;
    });
    preview->StartDrawRoi(1, node.get());
    EXPECT_EQ(view->GetMouseDrawShape(), DRAW_SHAPE_POINT);
    auto& value = *node->valueAs<ROIParamValue>();
    for (QPointF click : {QPointF(0.5, 0.5), QPointF(0.25, 0.75)}) {
        view->AddPoint(Point(click.x(), click.y()), false, 4102);
        Finish(DRAW_SHAPE_POINT);
        ASSERT_EQ(RegionCount(value, ROI_TYPE_BOX), 1);
        const auto* box = RegionAt<ROIBoxTypeData>(value, ROI_TYPE_BOX, 0);
        EXPECT_FLOAT_EQ(box->fCenterX, float(click.x()));
        EXPECT_FLOAT_EQ(box->fCenterY, float(click.y()));
        EXPECT_FLOAT_EQ(box->fWidth, 5.f / 200);
        EXPECT_FLOAT_EQ(box->fHeight, 5.f / 100);
        EXPECT_TRUE(box->bSign);
        EXPECT_TRUE(Get(&BXRRenderWidget::GetPoints, 4102).isEmpty());
        EXPECT_EQ(view->GetMouseDrawShape(), DRAW_SHAPE_POINT) << "the straw keeps clicking";
    }
    EXPECT_EQ(Applied().size(), 2);
    uixml->ClearCallLog();
    Finish(DRAW_SHAPE_POINT); // no point on the layer
    EXPECT_TRUE(Applied().isEmpty());
}

TEST_F(RegionEditingTest, SearchRegionsPairWithTheAreasDrawnForThem)
{
    preview->ShowImage(RegionPicture(200, 100));
    // A line at the minimum count replaces the search regions.
    auto node = RegionNode([](ROIParamValue& v) {
        v.nRoiTypeMask = ROI_TYPE_LINE_SEARCH | ROI_TYPE_POINT_SEARCH;
        v.nCurrentRoiType = ROI_TYPE_LINE_SEARCH;
        v.nNumMin = 1;
        AddRegion<ROILineSearchTypeData>(v, ROI_TYPE_LINE_SEARCH);
        AddRegion<ROIPointSearchTypeData>(v, ROI_TYPE_POINT_SEARCH);
    });
    auto& value = *node->valueAs<ROIParamValue>();
    preview->StartDrawRoi(1, node.get());
    EXPECT_EQ(view->GetMouseDrawShape(), DRAW_SHAPE_LINE);
    LineShape line;
    line.dStartX = 0.1, line.dStartY = 0.2, line.dEndX = 0.7, line.dEndY = 0.8;
    view->AddLine(line, false, 4098);
    Finish(DRAW_SHAPE_LINE);
    ASSERT_EQ(RegionCount(value, ROI_TYPE_LINE_SEARCH), 1);
    EXPECT_EQ(RegionCount(value, ROI_TYPE_POINT_SEARCH), 0);
    const auto* made = RegionAt<ROILineSearchTypeData>(value, ROI_TYPE_LINE_SEARCH, 0);
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->pLine->fStartX, 0.1f);
    EXPECT_FLOAT_EQ(made->pLine->fEndY, 0.8f);
    EXPECT_TRUE(made->bSign);
    EXPECT_TRUE(uixml->CallLog().contains("CreateRoiTypeData(128)"));

    // More line searches than rectangles: each takes only a rectangle that exists.
    AddRegion<ROILineSearchTypeData>(value, ROI_TYPE_LINE_SEARCH);
    view->ClearShapes(false, 4098);
    AnnulusShape ring;
    view->SetRects({Rect(0.2, 0.2, 0.2, 0.4)}, false, 4098);
    view->AddAnnulus(ring, false, 4098);
    Finish(DRAW_SHAPE_RECT);
    ASSERT_EQ(RegionCount(value, ROI_TYPE_LINE_SEARCH), 2);
    EXPECT_FLOAT_EQ(RegionAt<ROILineSearchTypeData>(value, ROI_TYPE_LINE_SEARCH, 0)->pBox->fCenterX, 0.3f);
    EXPECT_FLOAT_EQ(RegionAt<ROILineSearchTypeData>(value, ROI_TYPE_LINE_SEARCH, 1)->pBox->fWidth, 0.f);

    // Fewer areas than search regions: all of them go.
    view->ClearShapes(false, 4098);
    view->SetRects({Rect(0.2, 0.2, 0.2, 0.4)}, false, 4098);
    Finish(DRAW_SHAPE_RECT);
    EXPECT_EQ(RegionCount(value, ROI_TYPE_LINE_SEARCH), 0);
    EXPECT_TRUE(Rects(4098).isEmpty());
}

TEST_F(RegionEditingTest, AnAnnulusStoresItsExtentUpToOneTurn)
{
    preview->ShowImage(RegionPicture(200, 100));
    const struct {
        float start, end, extent;
    } cases[] = {{300, 30, -270}, {0, 400, 360}, {10, 100, 90}};
    for (const auto& c : cases) {
        auto node = RegionNode([](ROIParamValue& v) { v.bFind = false, v.nCurrentRoiType = ROI_TYPE_ANNULAR; });
        preview->StartDrawRoi(1, node.get());
        AnnulusShape ring;
        ring.fStartAngle = c.start, ring.fEndAngle = c.end;
        view->SetAnnuluses({ring}, false, 4099);
        Finish(DRAW_SHAPE_ANNULUS);
        auto* stored = RegionAt<ROIAnnularTypeData>(*node->valueAs<ROIParamValue>(), ROI_TYPE_ANNULAR, 0);
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->fStartAngle, c.start);
        EXPECT_EQ(stored->fAngleExtend, c.extent) << c.start << " to " << c.end;
    }
}

// Region objects made by the plugin belong to the value: each is deleted once.
TEST_F(RegionEditingTest, RemovedRegionsAreDeletedOnceAndPluginValuesCastHere)
{
    static QList<const void*> deleted;
    static QSet<const void*> made;
    struct CountedBox : ROIBoxTypeData {
        CountedBox() { made.insert(this); }
        ~CountedBox() override { deleted << this; }
    };
    deleted.clear();
    made.clear();
    uixml->SetRoiFactory([](int) -> ROITypeData* { return new CountedBox; });
    preview->ShowImage(RegionPicture(200, 100));
    {
        auto node = RegionNode([](ROIParamValue& v) {
            v.bFind = false;
            v.nNumMax = 3;
        });
        preview->StartDrawRoi(1, node.get());
        view->SetRects({Rect(0.1, 0.1, 0.1, 0.1), Rect(0.3, 0.1, 0.1, 0.1), Rect(0.5, 0.1, 0.1, 0.1)}, false, 4099);
        Finish(DRAW_SHAPE_RECT);
        EXPECT_EQ(made.size(), 3);
        view->SetRects({Rect(0.5, 0.1, 0.1, 0.1)}, false, 4099);
        Finish(DRAW_SHAPE_RECT);
        EXPECT_EQ(deleted.size(), 2) << "the two oldest";
        preview->ClearRoi(-1);
    }
    EXPECT_EQ(deleted.size(), 3);
    EXPECT_EQ(QSet<const void*>(deleted.begin(), deleted.end()), made) << "each once";

    uixml->SetRoiFactory({});
    std::unique_ptr<ROITypeData> fromPlugin(GetParseUIXmlPlugin()->CreateRoiTypeData(ROI_TYPE_POINT_SEARCH));
    auto* point = dynamic_cast<ROIPointSearchTypeData*>(fromPlugin.get());
    ASSERT_NE(point, nullptr) << "one copy of the region classes";
    EXPECT_NE(dynamic_cast<ROIAnnularTypeData*>(point->pAnnulus.get()), nullptr);
}

class CameraSettingsRegionTest : public RegionEditingTest {
protected:
    void SetUp() override
    {
        RegionEditingTest::SetUp();
        imageNode = std::make_unique<Node>();
        imageNode->nType = TqLoParseUIXml::NODE_TYPE_IMAGE_ROI;
        image = new ImageROIParamValue;
        imageNode->pValue.reset(image);
        image->nFullWidth = 200, image->nFullHeight = 100;
        image->dEditX = 0.1, image->dEditY = 0.1, image->dEditWidth = 0.5, image->dEditHeight = 0.5;
        focusNode = std::make_unique<Node>();
        focusNode->nType = TqLoParseUIXml::NODE_TYPE_AREA_FOCUS;
        focus = new AreaFocusParamValue;
        focusNode->pValue.reset(focus);
        focus->nSize = 50;
        focus->sizeInfo.nMin = 10;
        focus->sizeInfo.nMax = 100;
        focus->dCenterX = 0.5, focus->dCenterY = 0.5;
        focus->nCurrentRoiType = ROI_TYPE_POINT; // as the focus editor asks
    }
    void Act(int action, Node* node) { TmLoRenderWidget::OnCameraSettingAction(action, node, preview.get()); }

    std::unique_ptr<Node> imageNode, focusNode;
    ImageROIParamValue* image = nullptr;
    AreaFocusParamValue* focus = nullptr;
};

TEST_F(CameraSettingsRegionTest, WithoutAnImageThePageIsToldToCancel)
{
    Act(1, imageNode.get());
    ASSERT_EQ(hook.records().size(), 1);
    EXPECT_EQ(hook.records()[0].kind, "error");
    EXPECT_EQ(hook.records()[0].text, "No image.");
    EXPECT_FALSE(preview->RoiOperateBar()->isVisible());
    EXPECT_EQ(preview->RegionOwner(), 2);
    EXPECT_EQ(preview->RegionNode(), imageNode.get());
    EXPECT_EQ(Applied(), QStringList{"ApplyNodeValue(panel200, node)"});

    uixml->ClearCallLog();
    Act(4, focusNode.get());
    EXPECT_EQ(hook.records().size(), 2);
    EXPECT_EQ(focus->nRequest, 2) << "cancel";
    EXPECT_EQ(Applied(), QStringList{"ApplyNodeValue(panel200, node)"});
}

TEST_F(CameraSettingsRegionTest, APointPicksTheFocusArea)
{
    preview->ShowImage(RegionPicture(200, 100));
    Act(2, focusNode.get());
    QVector<RectShape> area = Rects(4103);
    ASSERT_EQ(area.size(), 1);
    EXPECT_DOUBLE_EQ(area[0].dWidth, 0.25);
    EXPECT_DOUBLE_EQ(area[0].dHeight, 0.5);
    EXPECT_DOUBLE_EQ(area[0].dX, 0.375);
    EXPECT_FALSE(area[0].bEditable);
    EXPECT_TRUE(area[0].bShowSize);
    focus->nSize = 120; // beyond the limits: not drawn
    Act(2, focusNode.get());
    EXPECT_TRUE(Rects(4103).isEmpty());

    Act(4, focusNode.get());
    EXPECT_EQ(view->GetMouseDrawShape(), DRAW_SHAPE_POINT);
    EXPECT_EQ(view->GetCurrentEditType(), 4103);
    view->AddPoint(Point(0.25, 0.75), false, 4103);
    uixml->ClearCallLog();
    Finish(DRAW_SHAPE_POINT);
    EXPECT_EQ(focus->nRequest, 1) << "apply";
    EXPECT_DOUBLE_EQ(focus->dCenterX, 0.25);
    EXPECT_DOUBLE_EQ(focus->dCenterY, 0.75);
    EXPECT_EQ(focus->nImageWidth, 200);
    EXPECT_EQ(focus->nImageHeight, 100);
    EXPECT_TRUE(Get(&BXRRenderWidget::GetPoints, 4103).isEmpty()) << "empty until the panel redraws it";
    EXPECT_EQ(Applied(), QStringList{"ApplyNodeValue(panel200, node)"});
}

TEST_F(CameraSettingsRegionTest, FinishWritesTheDrawnRegionOnlyWhenItIsOne)
{
    window.show();
    preview->resize(640, 480);
    preview->show();
    preview->ShowImage(RegionPicture(200, 100));
    Act(1, imageNode.get());
    TqLoRoiOperateWidget* bar = preview->RoiOperateBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->pos(), view->mapToGlobal(QPoint(10, 2)));
    ASSERT_EQ(Rects(4103).size(), 1);
    EXPECT_TRUE(Rects(4103)[0].bShowSize);

    // A finished rectangle is fitted by the editor and drawn again.
    view->SetRects({Rect(0.2, 0.3, 0.4, 0.5)}, false, 4103);
    uixml->ClearCallLog();
    Finish(DRAW_SHAPE_RECT);
    EXPECT_DOUBLE_EQ(image->dEditX, 0.2);
    EXPECT_DOUBLE_EQ(image->dEditHeight, 0.5);
    EXPECT_EQ(uixml->CallLog(), QStringList{"ReloadNode(panel200)"});
    ASSERT_EQ(Rects(4103).size(), 1);

    view->AddRect(Rect(0.5, 0.5, 0.1, 0.1), false, 4103);
    bar->FinishButton()->click();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_DOUBLE_EQ(image->dDrawWidth, 0.0) << "two rectangles: nothing drawn is taken";
    EXPECT_EQ(Applied(), QStringList{"ApplyNodeValue(panel200, node)"});

    view->SetRects({Rect(0.25, 0.2, 0.5, 0.6)}, false, 4103);
    preview->OnROIOperateAction(TqLoRoiOperateWidget::ROI_OPERATE_FINISH);
    EXPECT_DOUBLE_EQ(image->dDrawX, 0.25);
    EXPECT_DOUBLE_EQ(image->dDrawY, 0.2);
    EXPECT_DOUBLE_EQ(image->dDrawWidth, 0.5);
    EXPECT_DOUBLE_EQ(image->dDrawHeight, 0.6);

    Act(3, imageNode.get());
    EXPECT_EQ(preview->RegionOwner(), -1);
    EXPECT_EQ(preview->RegionNode(), nullptr);
    EXPECT_TRUE(Rects(4103).isEmpty());
}

// The operate bar never covers a corner handle of the region being edited:
// a region of the whole image has one under the bar's usual place.
TEST_F(CameraSettingsRegionTest, TheOperateBarKeepsOffTheRegionsHandles)
{
    window.show();
    preview->resize(640, 480);
    preview->show();
    QApplication::processEvents();
    preview->ShowImage(RegionPicture(view->width(), view->height())); // fills the view
    view->ZoomFitSize();
    TqLoRoiOperateWidget* bar = preview->RoiOperateBar();
    const auto barOverAHandle = [&] {
        const QRect onView(view->mapFromGlobal(bar->pos()), bar->size());
        const auto* image = view->findChild<DrawZoomShapeWidget*>();
        const RectShape region = Rects(4103).value(0);
        for (const double x : {region.dX, region.dX + region.dWidth})
            for (const double y : {region.dY, region.dY + region.dHeight}) {
                const QPoint corner = image->mapTo(view, QPoint(qRound(x * image->width()), qRound(y * image->height())));
                if (onView.intersects(QRect(corner - QPoint(5, 5), QSize(10, 10))))
                    return true;
            }
        return false;
    };

    const struct {
        const char* name;
        double x, y, width, height;
        QPoint usual; // whether the bar stays at its usual place: (10, 2), else null
    } cases[] = {
        {"inside the image", 0.3, 0.3, 0.4, 0.4, {10, 2}},
        {"the whole image", 0, 0, 1, 1, {}},
        {"a corner at the bar", 0.02, 0.04, 0.3, 0.3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        image->dEditX = c.x, image->dEditY = c.y, image->dEditWidth = c.width, image->dEditHeight = c.height;
        Act(1, imageNode.get());
        ASSERT_TRUE(bar->isVisible());
        ASSERT_EQ(Rects(4103).size(), 1);
        EXPECT_FALSE(barOverAHandle());
        if (!c.usual.isNull()) {
            EXPECT_EQ(bar->pos(), view->mapToGlobal(c.usual));
        }
        EXPECT_EQ(bar->pos(), view->mapToGlobal(bar->Offset()));
        Act(3, imageNode.get());
    }

    // A corner dragged under the bar moves it on.
    image->dEditX = 0.3, image->dEditY = 0.3, image->dEditWidth = 0.4, image->dEditHeight = 0.4;
    Act(1, imageNode.get());
    view->SetRects({Rect(0.05, 0.04, 0.6, 0.6)}, false, 4103);
    Finish(DRAW_SHAPE_RECT);
    EXPECT_FALSE(barOverAHandle());
}

TEST_F(CameraSettingsRegionTest, TheSizeLabelComesWithAnImageOfTheRegionsSize)
{
    image->nFullWidth = 400, image->nFullHeight = 300;
    preview->ShowImage(RegionPicture(200, 100));
    Act(1, imageNode.get());
    ASSERT_TRUE(preview->RoiOperateBar()->isVisible());
    EXPECT_FALSE(Rects(4103)[0].bShowSize);
    preview->ShowImage(RegionPicture(400, 200));
    EXPECT_FALSE(Rects(4103)[0].bShowSize) << "another size";
    preview->ShowImage(RegionPicture(400, 300));
    EXPECT_TRUE(Rects(4103)[0].bShowSize);

    // Drawn without an image: "No image." and the page cancels.
    preview->ShowImage(QImage());
    view->SetRects({Rect(0.2, 0.3, 0.4, 0.5)}, false, 4103);
    uixml->ClearCallLog();
    Finish(DRAW_SHAPE_RECT);
    EXPECT_EQ(hook.records().last().text, "No image.");
    EXPECT_EQ(Applied(), QStringList{"ApplyNodeValue(panel200, node)"});
    EXPECT_DOUBLE_EQ(image->dEditX, 0.1) << "unchanged";
}

} // namespace
} // namespace lotqr::test
