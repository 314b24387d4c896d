// Region editing in the real main window logged in to a simulated camera
// that counts blobs and reads codes: the tool box and the camera settings
// (fakes under their real interface ids) ask the live preview to draw, the
// mouse draws on the camera's picture, and the regions go back into
// parameter nodes the UI-XML model read.
#include <QTest>
#include <QWindow>

#include "AppPlugins.h"
#include "BXRRenderWidget.h"
#include "DisplayImageWithPosWidget.h"
#include "ITqLoParseUIXmlInterface.h"
#include "RenderWidget.h"
#include "RunPageChainFixture.h"
#include "TqLoCamSettingInterface.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiOperateWidget.h"
#include "TqLoUiXmlDocument.h"
#include "ZEVCustomWidget.h"
#include "lotqr/testsupport/FakeParseUIXml.h"
#include "lotqr/testsupport/StubToolBox.h"

namespace lotqr::chain {
namespace {

using TqLoParseUIXml::Node;
using TqLoParseUIXml::ROIParamValue;

constexpr int kBlobs = 2;
constexpr int kCodes = 3;

const char* kScheme = R"({"name":"Regions","modules":[
    {"id":0,"kind":"image"},
    {"id":2,"kind":"blobcount"},
    {"id":3,"kind":"coderecog"}]})";

const QString kRegionRow = QStringLiteral(R"(<Root><Group ui_display_name="roi">
    <Node ui_type="roi_param" ui_param_display_type="find_roi" ui_param_name="Roi" ui_roi_param_type="box"
          ui_roi_num_min="1" ui_roi_num_max="1"/></Group></Root>)");

class RegionChainTest : public RunPageChainTest {
protected:
    const char* Scheme() const override { return kScheme; }
    void SetUp() override
    {
        RunPageChainTest::SetUp();
        window().resize(1400, 900);
        window().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        ASSERT_NE(GetParseUIXmlPlugin(), nullptr);
        uixml = test::FakeParseUIXml::Current();
        toolBox = dynamic_cast<test::StubToolBox*>(GetToolBoxPlugin());
        cameraSettings = dynamic_cast<QObject*>(GetCamSettingPlugin());
        ASSERT_TRUE(uixml && toolBox && cameraSettings) << "the fake plugins of this folder";
        page->RunOnceButton()->click();
        ASSERT_TRUE(ProcessEventsUntil([&] { return preview->ImageSize() == QSize(320, 240); }));
    }
    void TearDown() override
    {
        if (toolBox)
            toolBox->editPanel = nullptr;
        if (cameraSettings)
            cameraSettings->setProperty("paramPanel", QVariant());
        panels.clear();
        RunPageChainTest::TearDown();
    }

    // A tool's search region row, read by the model as a panel reads it.
    Node* RegionNode()
    {
        roots.push_back(std::make_unique<Node>());
        QList<Node*> flat;
        EXPECT_TRUE(TqLoParseUIXml::BuildNodeTree(kRegionRow, m_control, roots.back().get(), &flat));
        for (Node* node : flat)
            if (node->nType == TqLoParseUIXml::NODE_TYPE_ROI && node->valueAs<ROIParamValue>()->bFind)
                return node;
        return nullptr;
    }
    ZEVCustomWidget* Panel(int moduleId)
    {
        panels.push_back(std::unique_ptr<ZEVCustomWidget>(uixml->CreateParamWidget(m_control, moduleId, true, nullptr)));
        return panels.back().get();
    }
    DisplayImageWithPosWidget* Inner() const
    {
        return preview->ImageView()->findChild<RenderWidget*>()->ImageView();
    }
    // A point of the picture, in fractions, in the main window.
    QPoint At(QPointF fraction) const
    {
        const QPoint local(qRound(fraction.x() * Inner()->width()), qRound(fraction.y() * Inner()->height()));
        return Inner()->mapTo(Inner()->window(), local);
    }
    void Drag(QPointF from, QPointF to)
    {
        QWindow* w = Inner()->window()->windowHandle();
        QTest::mouseMove(w, At(from));
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, At(from));
        QTest::mouseMove(w, At((from + to) / 2));
        QTest::mouseMove(w, At(to));
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, At(to));
    }
    QVector<RectShape> Rects(int layer) const
    {
        QVector<RectShape> rects;
        preview->ImageView()->GetRects(rects, layer);
        return rects;
    }
    void ToolBoxAction(int action, Node* node) { toolBox->actionCallback(action, node, toolBox->actionUser); }

    test::FakeParseUIXml* uixml = nullptr;
    test::StubToolBox* toolBox = nullptr;
    QObject* cameraSettings = nullptr;
    std::vector<std::unique_ptr<Node>> roots;
    std::vector<std::unique_ptr<ZEVCustomWidget>> panels;
};

TEST_F(RegionChainTest, TheMouseDrawsAToolsRegionIntoItsParameter)
{
    SetCurrentModuleId(kBlobs);
    Node* node = RegionNode();
    ASSERT_NE(node, nullptr);
    auto* value = node->valueAs<ROIParamValue>();
    value->nCurrentRoiType = ROI_TYPE_BOX; // as the region editor asks
    toolBox->editPanel = Panel(kBlobs);
    uixml->ClearCallLog();

    ToolBoxAction(TOOLBOX_ACTION_ROI_SHAPE_SELECTED, node);
    EXPECT_EQ(preview->ImageView()->GetMouseDrawShape(), DRAW_SHAPE_ROTATE_RECT);
    Drag(QPointF(0.25, 0.25), QPointF(0.75, 0.5));
    ASSERT_EQ(value->mapShapes[ROI_TYPE_BOX].size(), 1u);
    const auto* box = dynamic_cast<ROIBoxTypeData*>(value->mapShapes[ROI_TYPE_BOX][0].get());
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->fCenterX, 0.5, 0.02);
    EXPECT_NEAR(box->fCenterY, 0.375, 0.02);
    EXPECT_NEAR(box->fWidth, 0.5, 0.02);
    EXPECT_NEAR(box->fHeight, 0.25, 0.02);
    EXPECT_TRUE(box->bSign);
    EXPECT_TRUE(uixml->CallLog().contains(QStringLiteral("ApplyNodeValue(panel%1, node)").arg(kBlobs)))
        << qPrintable(uixml->CallLog().join(", "));
    EXPECT_EQ(preview->ImageView()->GetMouseDrawShape(), DRAW_SHAPE_NONE) << "one shape per request";

    // A code reader draws its boxes upright.
    SetCurrentModuleId(kCodes);
    Node* codes = RegionNode();
    ASSERT_NE(codes, nullptr);
    codes->valueAs<ROIParamValue>()->nCurrentRoiType = ROI_TYPE_BOX;
    toolBox->editPanel = Panel(kCodes);
    ToolBoxAction(TOOLBOX_ACTION_ROI_EDIT_END, node);
    ToolBoxAction(TOOLBOX_ACTION_ROI_SHAPE_SELECTED, codes);
    EXPECT_EQ(preview->ImageView()->GetMouseDrawShape(), DRAW_SHAPE_RECT);
    Drag(QPointF(0.2, 0.2), QPointF(0.4, 0.6));
    const int layer = TmLoRenderWidget::GetRoiDrawId(codes);
    ASSERT_EQ(Rects(layer).size(), 1);
    EXPECT_FALSE(Rects(layer)[0].bRotatable);
    auto& codeBoxes = codes->valueAs<ROIParamValue>()->mapShapes[ROI_TYPE_BOX];
    ASSERT_EQ(codeBoxes.size(), 1u);
    EXPECT_EQ(static_cast<ROIBoxTypeData*>(codeBoxes[0].get())->fAngle, 0.f);
    ToolBoxAction(TOOLBOX_ACTION_ROI_UPDATED, codes);
    ASSERT_EQ(Rects(layer).size(), 1);
    EXPECT_FALSE(Rects(layer)[0].bRotatable) << "shown again upright";
}

TEST_F(RegionChainTest, TheCameraSettingsEditTheImageRegionWithTheOperateBar)
{
    Node imageNode;
    imageNode.nType = TqLoParseUIXml::NODE_TYPE_IMAGE_ROI;
    auto* image = new TqLoParseUIXml::ImageROIParamValue;
    imageNode.pValue.reset(image);
    image->nFullWidth = 320, image->nFullHeight = 240;
    image->dEditX = 0.25, image->dEditY = 0.25, image->dEditWidth = 0.5, image->dEditHeight = 0.5;
    cameraSettings->setProperty("paramPanel", QVariant::fromValue<QObject*>(Panel(0)));

    ASSERT_TRUE(QMetaObject::invokeMethod(cameraSettings, "FireAction", Q_ARG(int, 1),
                                          Q_ARG(void*, &imageNode)));
    TqLoRoiOperateWidget* bar = preview->RoiOperateBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->pos(), preview->ImageView()->mapToGlobal(QPoint(10, 2)));
    ASSERT_EQ(Rects(TmLoRenderWidget::kImageRegionLayer).size(), 1);
    EXPECT_TRUE(Rects(TmLoRenderWidget::kImageRegionLayer)[0].bShowSize) << "the camera's picture has its size";

    // The region's body dragged by a tenth of the picture.
    Drag(QPointF(0.5, 0.5), QPointF(0.6, 0.5));
    EXPECT_NEAR(image->dEditX, 0.35, 0.02);
    EXPECT_TRUE(uixml->CallLog().contains(QStringLiteral("ReloadNode(panel0)")));

    uixml->ClearCallLog();
    bar->FinishButton()->click();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_NEAR(image->dDrawX, 0.35, 0.02);
    EXPECT_NEAR(image->dDrawY, 0.25, 0.02);
    EXPECT_NEAR(image->dDrawWidth, 0.5, 0.02);
    EXPECT_NEAR(image->dDrawHeight, 0.5, 0.02);
    EXPECT_EQ(uixml->CallLog(), QStringList{"ApplyNodeValue(panel0, node)"});
    ASSERT_TRUE(QMetaObject::invokeMethod(cameraSettings, "FireAction", Q_ARG(int, 3),
                                          Q_ARG(void*, &imageNode)));
    EXPECT_EQ(preview->RegionNode(), nullptr);
}

} // namespace
} // namespace lotqr::chain
