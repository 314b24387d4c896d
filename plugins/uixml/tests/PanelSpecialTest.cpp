// The panel's special writers and readers over a scripted camera: region
// documents and the drawing queue, the image region's write order, lights,
// calculations, regional focusing, the focus workers, histograms, colour
// features and scripts.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include "PanelTestSupport.h"
#include "TqLoDeviceValues.h"
#include "TqLoLogicValues.h"
#include "TqLoModelState.h"
#include "TqLoOneParamWidget.h"
#include "TqLoParamAction.h"
#include "TqLoRegionValues.h"
#include "TqLoSummaryParamWidgetPrivate.h"
#include "ZEVCustomModalHook.h"
#include "lotqr/testsupport/HostilePictures.h"
#include "lotqr/testsupport/EndsWithin.h"

namespace {

using namespace TqLoParseUIXml;
using paneltest::MakePanel;
using paneltest::WaitFor;

const char kSpecialRows[] = R"(<Group ui_display_name="G" ui_display_en_name="G">
    <Node ui_param_display_type="find_roi" ui_display_en_name="Find">
      <SubNode ui_type="roi_param" ui_param_display_type="find_roi" ui_param_name="Roi"
               ui_roi_param_type="box,circle" ui_roi_num_min="1" ui_roi_num_max="3"/>
    </Node>
    <Node ui_param_display_type="find_roi" ui_display_en_name="Model">
      <SubNode ui_type="roi_param" ui_param_display_type="find_roi" ui_param_name="BaseimageModelRoi"
               ui_model_feature_points="1" ui_roi_param_type="box"/>
    </Node>
    <Node ui_param_display_type="rangstraw" ui_param_name="Straw" ui_display_en_name="Straw"/>
    <Node ui_param_display_type="image_roi" ui_display_en_name="Image">
      <SubNode ui_param_name="Width" ui_param_type="Integer"/>
      <SubNode ui_param_name="Height" ui_param_type="Integer"/>
      <SubNode ui_param_name="OffsetX" ui_param_type="Integer"/>
      <SubNode ui_param_name="OffsetY" ui_param_type="Integer"/>
    </Node>
    <Node ui_param_display_type="calculator_ctrl" ui_param_name="Calc"/>
    <Node ui_param_display_type="ScriptCtrl" ui_param_name="Script"/>
    <Node ui_param_name="Focus" ui_param_type="Integer" ui_param_display_type="spinbox" ui_display_en_name="Focus">
      <SubNode ui_param_name="FocusAuto" ui_param_type="Command"/>
      <SubNode ui_param_name="FocusPosition" ui_param_type="Integer" ui_display_en_name="Lens position"/>
    </Node>
    <Node ui_param_name="FocusStatus" ui_param_type="Integer" ui_param_display_type="spinbox"/>
    <Node ui_param_name="Gain" ui_param_type="Integer" ui_param_display_type="spinbox"/>
  </Group>)";

struct Special {
    ZEVCustomModalHook boxes; // outlives the panel
    std::unique_ptr<paneltest::Panel> p;
    TqLoSummaryParamWidgetPrivate* d = nullptr;
    QList<int> actions; // sigParamAction codes as emitted
    QObject spy;

    Node* node(const char* name) const { return p->panel->FindNodeByName(QLatin1String(name)); }
    QStringList calls(const QString& operation) const { return p->callsOf(operation); }
    // The writers as the write worker runs them, on the copy it takes.
    QString writeRoi(Node* n) const { return d->WriteRoi(n, n->pValue->takeEdit()); }
    bool writeLight(Node* n) const { return d->WriteLight(n, n->pValue->takeEdit()); }
    bool writeImageRoi(Node* n) const { return d->WriteImageRoi(n, n->pValue->takeEdit()); }
};

std::unique_ptr<Special> MakeSpecial(const std::function<void(lotqr::test::FakeControl&)>& more = {})
{
    auto s = std::make_unique<Special>();
    s->p = MakePanel(QString::fromLatin1(kSpecialRows), 2, true, [&](lotqr::test::FakeControl& d) {
        for (const char* n : {"Width", "Height", "OffsetX", "OffsetY", "Gain", "FocusPosition", "FocusStatus",
                              "FocusStep"})
            d.SetIntNode(n, 0, 0, 4096);
        d.SetBoolNode("MirrorXEnable", false);
        if (more)
            more(d);
    });
    s->d = s->p->panel->Private();
    EXPECT_TRUE(WaitFor([&] { return s->p->nullReports() == 1; }));
    Special* raw = s.get();
    QObject::connect(s->p->panel.get(), &TqLoSummaryParamWidget::sigParamAction, &s->spy,
                     [raw](int a, Node*) { raw->actions << a; }, Qt::DirectConnection);
    s->p->device.ClearCallLog();
    return s;
}

// --- Regions -----------------------------------------------------------------------------

TEST(PanelRegionWrite, EmptyRegionSendsAnEmptyObjectAndAModelRefusalAsksForANewRegion)
{
    auto s = MakeSpecial();
    Node* find = s->node("Roi");
    EXPECT_TRUE(s->writeRoi(find).isEmpty());
    EXPECT_EQ(s->calls("SetModuleRoi"), QStringList{"SetModuleRoi({})"});

    s->p->device.FailCall("SetModuleRoi", lotqr::test::FakeControl::kDefaultFailure, 1);
    const QString refused = s->writeRoi(find);
    EXPECT_EQ(refused, QStringLiteral("Set ROI Failed.") + s->p->device.GetLastErrorString());

    Node* model = s->node("BaseimageModelRoi");
    s->p->device.FailCall("SetModelRoi", lotqr::test::FakeControl::kDefaultFailure, 1);
    s->p->device.SetResult("GetModelRoi", R"({"BoxRoiParameter":[{"CenterX":0.5,"CenterY":0.5,"Width":0.2,
        "Height":0.2,"Angle":0,"Sign":true}]})");
    EXPECT_EQ(s->writeRoi(model), QStringLiteral("Not find feature points, Please reset ROI."));
    EXPECT_EQ(model->valueAs<ROIParamValue>()->mapShapes[ROI_TYPE_BOX].size(), 1u) << "read back from the camera";

    // Accepted: the feature points come with it, and the host takes the outline.
    s->p->device.SetResult("GetImageMask", R"({"line_list":[{"point_list":[{"x":10,"y":20},{"x":11,"y":21}]}]})");
    s->actions.clear();
    EXPECT_TRUE(s->writeRoi(model).isEmpty());
    EXPECT_EQ(model->valueAs<ROIParamValue>()->listFeaturePoints.size(), 2u);
    EXPECT_EQ(s->actions, (QList<int>{PARAM_ACTION_ROI_UPDATED, PARAM_ACTION_NODE_READ_DONE}));
}

TEST(PanelRegionWrite, QueuedShapesAreAskedForOneAfterTheOther)
{
    auto s = MakeSpecial();
    Node* find = s->node("Roi");
    auto* v = find->valueAs<ROIParamValue>();
    v->listPendingRoiTypes = {ROI_TYPE_BOX, ROI_TYPE_CIRCLE, ROI_TYPE_BOX};
    QList<int> current;
    for (int i = 0; i < 3; ++i) {
        s->writeRoi(find);
        current << v->nCurrentRoiType;
    }
    EXPECT_EQ(s->actions, (QList<int>{PARAM_ACTION_ROI_SHAPE_SELECTED, PARAM_ACTION_ROI_SHAPE_SELECTED,
                                      PARAM_ACTION_NODE_READ_DONE}));
    EXPECT_EQ(current.mid(0, 2), (QList<int>{ROI_TYPE_CIRCLE, ROI_TYPE_BOX}));
}

TEST(PanelRegionRead, AStrawRegionIsNeverReadAndAModelRegionTakesItsPoints)
{
    auto s = MakeSpecial();
    EXPECT_TRUE(s->d->ReadRoi(s->node("Straw")));
    EXPECT_TRUE(s->p->device.CallLog().isEmpty());
    s->p->device.SetResult("GetImageMask", R"({"line_list":[{"point_list":[{"x":1,"y":2}]}]})");
    EXPECT_TRUE(s->d->ReadRoi(s->node("BaseimageModelRoi")));
    EXPECT_EQ(s->p->device.CallLog(), (QStringList{"GetModelRoi()", "GetImageMask()"}));
}

TEST(PanelImageRoiWrite, SixIntegerWritesInTheirOrderEvenWhenOneFails)
{
    auto s = MakeSpecial();
    Node* image = s->node("custom_image_roi");
    ASSERT_NE(image, nullptr);
    auto* v = image->valueAs<ImageROIParamValue>();
    v->nOffsetX = 8;
    v->nOffsetY = 16;
    v->nWidth = 640;
    v->nHeight = 480;
    s->p->device.FailCall("SetIntegerNodeValue", lotqr::test::FakeControl::kDefaultFailure, 1);
    EXPECT_TRUE(s->writeImageRoi(image));
    EXPECT_EQ(s->calls("SetIntegerNodeValue"),
              (QStringList{"SetIntegerNodeValue(OffsetX, 8)", "SetIntegerNodeValue(Width, 640)",
                           "SetIntegerNodeValue(OffsetX, 8)", "SetIntegerNodeValue(OffsetY, 16)",
                           "SetIntegerNodeValue(Height, 480)", "SetIntegerNodeValue(OffsetY, 16)"}));
    const QStringList log = s->p->device.CallLog();
    EXPECT_EQ(log.first(), "StopGrabbing()");
    EXPECT_EQ(log.last(), "StartGrabbing()");

    s->p->device.ClearCallLog();
    s->p->device.FailCall("StopGrabbing", lotqr::test::FakeControl::kDefaultFailure, 1);
    EXPECT_FALSE(s->writeImageRoi(image));
    EXPECT_TRUE(s->calls("SetIntegerNodeValue").isEmpty()) << "nothing is written while the stream runs";
    s->p->device.FailCall("StartGrabbing", lotqr::test::FakeControl::kDefaultFailure, 2);
    EXPECT_FALSE(s->writeImageRoi(image));
    EXPECT_EQ(s->p->device.CallCount("StartGrabbing"), 2) << "tried twice";
}

// --- Lights ------------------------------------------------------------------------------

// Positions 1 (centre, entry 0), 2 (entry 1) and 5 (entry 4); the switch
// reads as lit on the entries in `lit`; `onRead` runs on every read of it.
void ScriptLight(lotqr::test::FakeControl& d, LightParamValue* light, unsigned position, QList<unsigned> lit,
                 const std::function<void()>& onRead = {})
{
    light->strPositionNode = QStringLiteral("LightPosition");
    light->strSwitchNode = QStringLiteral("LightEnable");
    light->strSightNode = QStringLiteral("SightMode");
    for (auto [key, entry] : {std::pair{1, 0u}, {2, 1u}, {5, 4u}})
        light->mapPositions[key].entry.Value = entry;
    light->sight.nSightOnValue = 1;
    light->sight.nSightOffValue = 0;
    d.SetEnumNode("LightPosition", position, {0, 1, 4});
    d.SetEnumNode("SightMode", 0, {0, 1});
    d.SetBoolNode("LightEnable", lit.contains(position));
    d.SetCallHook("GetBoolNodeValue", [&d, lit, onRead] {
        d.SetBoolNode("LightEnable", lit.contains(unsigned(d.NodeValue("LightPosition").toUInt())));
        if (onRead)
            onRead();
    });
}

TEST(PanelLight, CustomModeReadsEveryPositionButTheCentreAndTheReaderLeavesTheLightWhereItReports)
{
    auto s = MakeSpecial();
    Node lightNode;
    lightNode.nType = NODE_TYPE_LIGHT;
    lightNode.pValue = std::make_unique<LightParamValue>();
    auto* light = lightNode.valueAs<LightParamValue>();
    ScriptLight(s->p->device, light, 0, {4});

    light->nMode = 0;
    light->RecordChange(LightParamValue::CHANGE_MODE);
    EXPECT_TRUE(s->writeLight(&lightNode));
    EXPECT_TRUE(light->listChanges.isEmpty());
    EXPECT_EQ(s->calls("SetEnumNodeValue"),
              (QStringList{"SetEnumNodeValue(LightPosition, 1)", "SetEnumNodeValue(LightPosition, 4)"}));
    EXPECT_FALSE(light->mapPositions[2].bSelected);
    EXPECT_TRUE(light->mapPositions[5].bSelected);

    // Standing on position 2, which is off: the reader probes and goes back
    // to the lit one.
    s->p->device.SetEnumNode("LightPosition", 1, {0, 1, 4});
    EXPECT_TRUE(s->d->ReadLight(&lightNode));
    EXPECT_EQ(light->nCurrentPosition, 5);
    EXPECT_EQ(light->nMode, 0);
    EXPECT_EQ(s->p->device.NodeValue("LightPosition").toUInt(), 4u);

    // All off: no candidate, the enumeration set back to where it stood.
    ScriptLight(s->p->device, light, 1, {});
    EXPECT_TRUE(s->d->ReadLight(&lightNode));
    EXPECT_EQ(light->nCurrentPosition, 0);
    EXPECT_EQ(s->p->device.NodeValue("LightPosition").toUInt(), 1u);

    // On the centre the switch tells all on or all off.
    ScriptLight(s->p->device, light, 0, {0});
    EXPECT_TRUE(s->d->ReadLight(&lightNode));
    EXPECT_EQ(light->nMode, 1);
    EXPECT_EQ(light->nCurrentPosition, 1);
}

// Custom mode chosen, then a click on place 2, on a row still showing
// place 2 lit and place 5 out while the camera has both lit. One write may
// take both, or the click may come while the mode's write probes the
// places; either way the camera gets both in that order and the row ends
// showing its places.
TEST(PanelLight, AModeThenAClickReachTheCameraInOrderHoweverTheWritesTakeThem)
{
    for (const bool clickWhileProbing : {false, true}) {
        SCOPED_TRACE(clickWhileProbing ? "clicked while the mode's write probes" : "one write takes both");
        auto s = MakeSpecial();
        Node lightNode;
        lightNode.nType = NODE_TYPE_LIGHT;
        lightNode.pValue = std::make_unique<LightParamValue>();
        auto* light = lightNode.valueAs<LightParamValue>();
        auto clickPlace2 = [light] {
            light->edit([light] {
                light->mapPositions[2].bSelected = !light->mapPositions[2].bSelected;
                light->nCurrentPosition = 2;
                light->RecordChange(LightParamValue::CHANGE_POSITION_CLICKED);
                return true;
            });
        };
        bool clickOnRead = clickWhileProbing;
        ScriptLight(s->p->device, light, 0, {1, 4}, [&] {
            if (std::exchange(clickOnRead, false))
                clickPlace2();
        });
        light->mapPositions[2].bSelected = true;
        light->mapPositions[5].bSelected = false;
        light->edit([light] {
            light->nMode = 0;
            light->RecordChange(LightParamValue::CHANGE_MODE);
            return true;
        });
        if (!clickWhileProbing)
            clickPlace2();

        EXPECT_TRUE(s->writeLight(&lightNode));
        if (clickWhileProbing) {
            EXPECT_FALSE(light->mapPositions[2].bSelected) << "the click's place is left to its write";
            EXPECT_EQ(light->nCurrentPosition, 2);
            ASSERT_EQ(light->listChanges.size(), 1);
            EXPECT_TRUE(s->writeLight(&lightNode));
        }
        EXPECT_EQ(s->p->device.CallLog().filter(QRegularExpression("^Set")),
                  (QStringList{"SetEnumNodeValue(LightPosition, 1)", "SetEnumNodeValue(LightPosition, 4)",
                               "SetEnumNodeValue(LightPosition, 1)", "SetBoolNodeValue(LightEnable, false)"}));
        EXPECT_FALSE(light->mapPositions[2].bSelected);
        EXPECT_TRUE(light->mapPositions[5].bSelected) << "as probed";
        EXPECT_EQ(light->nCurrentPosition, 2) << "where the camera stands";
        EXPECT_TRUE(light->listChanges.isEmpty());
    }
}

TEST(PanelLight, SeriesWithAFixedLightNeverTouchThePosition)
{
    for (int series : {2, 3}) {
        SCOPED_TRACE(series);
        auto s = MakeSpecial();
        SetDeviceSeries(series);
        Node lightNode;
        lightNode.nType = NODE_TYPE_LIGHT;
        lightNode.pValue = std::make_unique<LightParamValue>();
        auto* light = lightNode.valueAs<LightParamValue>();
        ScriptLight(s->p->device, light, 1, {1});
        s->p->device.ClearCallLog();
        EXPECT_TRUE(s->d->ReadLight(&lightNode));
        for (const QString& c : s->p->device.CallLog())
            EXPECT_FALSE(c.contains("LightPosition")) << c.toStdString();
        EXPECT_EQ(light->nMode, 0);
        EXPECT_EQ(light->nCurrentPosition, 1);
        SetDeviceSeries(0);
    }
}

// --- Calculation, script, regional focusing ---------------------------------------------

TEST(PanelCalculation, ARepeatedNameIsRefusedBeforeAnythingIsSent)
{
    auto s = MakeSpecial();
    Node* calc = s->node("Calc");
    ASSERT_NE(calc, nullptr);
    auto* v = calc->valueAs<VarCalcParamValue>();
    VarCalcParamValue::DataItem a;
    a.ParamName = QStringLiteral("var0");
    a.nIndex = 0;
    VarCalcParamValue::DataItem b = a;
    b.ParamName = QStringLiteral("var1");
    b.nIndex = 1;
    v->listItems = {a, b};
    v->nPendingOp = 4;
    v->editItem = b;
    v->editItem.ParamName = QStringLiteral("VAR0");
    EXPECT_EQ(s->d->WriteVarCalc(calc, calc->pValue->takeEdit()), QStringLiteral("The variable name already exists."));
    EXPECT_TRUE(s->p->device.CallLog().isEmpty());

    v->editItem.ParamName = QStringLiteral("var2");
    EXPECT_TRUE(s->d->WriteVarCalc(calc, calc->pValue->takeEdit()).isEmpty());
    EXPECT_EQ(s->p->device.CallCount("SetAlgoPrivate"), 1);
    EXPECT_TRUE(s->p->device.CallLog().contains("SetCommandNodeValue(CalculatorEnter)"));

    // The camera checks the list when it takes it: its refusal is the warning.
    s->p->device.FailCall("SetCommandNodeValue", 0x80000002u, 1);
    v->nPendingOp = 2;
    const QString refused = s->d->WriteVarCalc(calc, calc->pValue->takeEdit());
    EXPECT_FALSE(refused.isEmpty());
    EXPECT_EQ(refused, s->p->device.GetLastErrorString());
}

TEST(PanelScript, ARefusedListOrCodeIsTheCamerasTextAndAListIsReadAgainWhole)
{
    auto s = MakeSpecial();
    Node* script = s->node("Script");
    ASSERT_NE(script, nullptr);
    auto* v = script->valueAs<ScriptParamValue>();
    const struct {
        int op;
        const char* failing;
        bool reloads;
    } cases[] = {
        {1, "SetCommandNodeValue", true},
        {2, "SetAlgoPrivateA", true},
        {2, "SetCommandNodeValue", true},
        {3, "SetScriptFile", false},
    };
    for (const auto& c : cases) {
        v->bLoaded = true;
        v->nPendingOp = c.op;
        s->p->device.FailCall(c.failing, 0x80000002u, 1);
        const QString refused = s->d->WriteScript(script, script->pValue->takeEdit());
        EXPECT_FALSE(refused.isEmpty()) << c.op << c.failing;
        EXPECT_EQ(refused, s->p->device.GetLastErrorString()) << c.op << c.failing;
        EXPECT_EQ(v->bLoaded, !c.reloads) << c.op << c.failing;
        EXPECT_EQ(v->nPendingOp, 0);
    }

    // Through the panel's write: the warning, and the node read again.
    s->p->device.FailCall("SetCommandNodeValue", 0x80000002u, 1);
    v->nPendingOp = 1;
    s->p->device.ClearCallLog();
    s->d->WriteNodeValue(script);
    ASSERT_TRUE(WaitFor([&] { return s->boxes.count() == 1; }));
    EXPECT_EQ(s->boxes.last().text, "ErrorCode = 80000002.") << "the camera's text";
    EXPECT_FALSE(s->calls("GetSubscribeSourceByID").isEmpty()) << "the lists are read again";
}

TEST(PanelScript, LoadedOnceThenOnlyTheCodeIsRefreshed)
{
    auto s = MakeSpecial();
    Node* script = s->node("Script");
    ASSERT_NE(script, nullptr);
    auto* v = script->valueAs<ScriptParamValue>();
    s->p->device.SetResult("GetScriptFile", "a = 1");
    // The first read of the panel loaded it already.
    EXPECT_TRUE(s->d->ReadScript(script));
    EXPECT_EQ(s->p->device.CallLog(), QStringList{"GetScriptFile()"});
    EXPECT_EQ(v->strCode, QStringLiteral("a = 1"));
    EXPECT_EQ(v->nLoadState, 2);

    // A first load (after a refused list) reads lists and code, the code once.
    v->bLoaded = false;
    s->p->device.ClearCallLog();
    s->p->device.SetResult("GetScriptFile", "b = 2");
    EXPECT_TRUE(s->d->ReadScript(script));
    EXPECT_EQ(s->calls("GetScriptFile").size(), 1);
    EXPECT_EQ(s->calls("GetSubscribeSourceByID").size(), 3);
    EXPECT_EQ(s->calls("GetAlgoPrivateB").size(), 1);
    EXPECT_EQ(v->strCode, QStringLiteral("b = 2"));
    EXPECT_EQ(v->nLoadState, 1);
    EXPECT_TRUE(v->bLoaded);
}

TEST(PanelScript, EachPendingWriteSendsItsDocumentOrCodeOnce)
{
    auto s = MakeSpecial();
    Node* script = s->node("Script");
    ASSERT_NE(script, nullptr);
    auto* v = script->valueAs<ScriptParamValue>();
    ScriptParamValue::Variable in;
    in.VariableName = QStringLiteral("in0");
    in.DataType = QStringLiteral("int");
    v->listInputs = {in};
    v->strCode = QStringLiteral("out0 = in0 -- \u00e4");
    const struct {
        int op;
        QStringList calls;
    } cases[] = {
        {1, {"SetAlgoPrivateA(" + v->ToJson() + ")", "SetCommandNodeValue(ScriptEnterSub)"}},
        {2, {"SetAlgoPrivateA(" + v->ToJson() + ")", "SetCommandNodeValue(ScriptEnterPub)"}},
        {3, {"SetScriptFile(" + v->strCode + ")"}},
        {0, {}},
        {7, {}},
    };
    for (const auto& c : cases) {
        s->p->device.ClearCallLog();
        v->nPendingOp = c.op;
        EXPECT_TRUE(s->d->WriteScript(script, script->pValue->takeEdit()).isEmpty()) << c.op;
        EXPECT_EQ(s->p->device.CallLog(), c.calls) << c.op;
        EXPECT_EQ(v->nPendingOp, 0) << "a write is sent once: " << c.op;
    }
}

TEST(PanelAreaFocus, TheAreaIsASquareOfTheSizeAroundTheCentreWithinTheSizeRange)
{
    auto s = MakeSpecial();
    Node focusNode;
    focusNode.nType = NODE_TYPE_AREA_FOCUS;
    focusNode.pValue = std::make_unique<AreaFocusParamValue>();
    auto* f = focusNode.valueAs<AreaFocusParamValue>();
    f->strSizeNode = QStringLiteral("FocusAreaSize");
    f->strRegionNode = QStringLiteral("FocusAreaRoi");
    f->sizeInfo.nMin = 64;
    f->sizeInfo.nMax = 512;
    f->nImageWidth = 1000;
    f->nImageHeight = 500;
    f->dCenterX = 0.5;
    f->dCenterY = 0.5;
    f->nPendingOp = 3;
    f->nSize = 100;
    EXPECT_TRUE(s->d->WriteAreaFocus(&focusNode, f->takeEdit()));
    EXPECT_EQ(s->p->device.NodeValue("FocusAreaRoi").toString(), "0.450000,0.400000,0.100000,0.200000");
    f->nSize = 512;
    EXPECT_TRUE(s->d->WriteAreaFocus(&focusNode, f->takeEdit())) << "the maximum itself";
    f->nSize = 513;
    EXPECT_FALSE(s->d->WriteAreaFocus(&focusNode, f->takeEdit()));
    ASSERT_TRUE(WaitFor([&] { return s->boxes.count() == 1; }));
    EXPECT_EQ(s->boxes.last().text, "Set regional focusing parameters failed.") << "shown on the GUI thread";
}

// --- Focus workers --------------------------------------------------------------------------

TEST(PanelFocus, AStepThatCannotBeReadWritesThePositionUnchanged)
{
    SetFocusNodeNames(QStringLiteral("FocusPosition"), QStringLiteral("FocusStatus"));
    SetFocusStepNodeName(QStringLiteral("FocusStepMissing"));
    auto s = MakeSpecial([](lotqr::test::FakeControl& d) { d.SetIntNode("FocusPosition", 300, 0, 1000); });
    Node* focus = s->node("Focus");
    s->d->OnParamAction(PARAM_ACTION_FOCUS_POSITION_ADD, focus);
    ASSERT_TRUE(WaitFor([&] { return s->actions.contains(PARAM_ACTION_NODE_WRITE_DONE); }));
    EXPECT_EQ(s->calls("SetIntegerNodeValue"), QStringList{"SetIntegerNodeValue(FocusPosition, 300)"});

    SetFocusStepNodeName(QStringLiteral("FocusStep"));
    s->p->device.SetIntNode("FocusStep", 50, 0, 1000);
    s->actions.clear();
    s->d->OnParamAction(PARAM_ACTION_FOCUS_POSITION_REDUCE, focus);
    ASSERT_TRUE(WaitFor([&] { return s->actions.contains(PARAM_ACTION_NODE_WRITE_DONE); }));
    EXPECT_EQ(s->p->device.NodeValue("FocusPosition").toLongLong(), 250);
    SetFocusNodeNames(QString(), QString());
}

// A lens at 300 whose focus command reports busy (status 1) through the
// command's linked status node.
std::unique_ptr<Special> MakeBusyLens(Node** focus)
{
    SetFocusNodeNames(QStringLiteral("FocusPosition"), QStringLiteral("FocusStatus"));
    auto s = MakeSpecial([](lotqr::test::FakeControl& d) {
        d.SetIntNode("FocusPosition", 300, 0, 1000);
        d.SetIntNode("FocusStatus", 1, 0, 1);
    });
    *focus = s->node("Focus");
    (*focus)->mapAttributes[QStringLiteral("ui_param_linkage_name")] = QStringLiteral("FocusStatus");
    return s;
}

TEST(PanelFocus, ACommandWhoseStatusStaysBusyEndsOnlyAfterAMinuteWithoutMotion)
{
    Node* focus = nullptr;
    auto s = MakeBusyLens(&focus);
    s->d->nFocusPollMs = 1; // the clock is the test's: only the count of polls matters
    std::atomic<qint64> now{0};
    std::atomic<int> polls{0};
    s->d->fnFocusClock = [&] { return now.load(); };
    s->p->device.SetCallHook("GetIntegerNodeValue", [&] { ++polls; });
    s->d->OnParamAction(PARAM_ACTION_FOCUS_COMMAND, focus);
    ASSERT_TRUE(WaitFor([&] { return polls > 10; }));
    EXPECT_FALSE(s->actions.contains(PARAM_ACTION_NODE_WRITE_DONE)) << "still busy after 59 s";
    now = 60001;
    ASSERT_TRUE(WaitFor([&] { return s->actions.contains(PARAM_ACTION_NODE_WRITE_DONE); }));
    EXPECT_EQ(s->calls("SetCommandNodeValue"), QStringList{"SetCommandNodeValue(FocusAuto)"});

    // Settled: the fifth status-0 poll after the last move ends the watch.
    s->p->device.SetIntNode("FocusStatus", 0, 0, 1);
    s->actions.clear();
    now = 0;
    s->p->device.ClearCallLog();
    s->d->OnParamAction(PARAM_ACTION_FOCUS_COMMAND, focus);
    ASSERT_TRUE(WaitFor([&] { return s->actions.contains(PARAM_ACTION_NODE_WRITE_DONE); }));
    const QStringList log = s->p->device.CallLog();
    const int positionPolls = log.filter("GetIntegerNodeValue(FocusPosition").size();
    const int statusReads = log.filter("GetIntegerNodeValue(FocusStatus").size();
    // The first poll finds a new position (and reads the companion), five more find status 0.
    EXPECT_EQ(positionPolls, 6) << log.join("\n").toStdString();
    EXPECT_EQ(statusReads, 1 + 5) << log.join("\n").toStdString();
    SetFocusNodeNames(QString(), QString());
}

// The workers' pauses are the camera's, but a detach ends them at once:
// the panel going does not wait for a lens poll or a grab restart to come.
TEST(PanelPauses, ADetachEndsTheFocusWatchAndTheRestartPauseAtOnce)
{
    Node* focus = nullptr;
    auto s = MakeBusyLens(&focus);
    s->d->nFocusPollMs = 60000;
    std::atomic<int> reads{0};
    s->p->device.SetCallHook("GetIntegerNodeValue", [&] { ++reads; });
    s->d->OnParamAction(PARAM_ACTION_FOCUS_COMMAND, focus);
    // The first poll reads the position and its companion, then pauses.
    ASSERT_TRUE(WaitFor([&] { return reads >= 2; }));
    EXPECT_TRUE(lotqr::test::EndsWithin(std::chrono::seconds(10), [&] { s->p->panel->Detach(); }))
        << "the detach waited for the next lens poll";
    EXPECT_EQ(reads, 2);
    EXPECT_FALSE(s->actions.contains(PARAM_ACTION_NODE_WRITE_DONE)) << "a detached panel reports nothing";
    s->p->device.SetCallHook("GetIntegerNodeValue", nullptr);
    SetFocusNodeNames(QString(), QString());

    // The image region's writer pauses before it restarts the grab.
    auto r = MakeSpecial();
    Node* image = r->node("custom_image_roi");
    ASSERT_NE(image, nullptr);
    r->d->nRestartPauseMs = 60000;
    std::atomic<int> writes{0};
    r->p->device.SetCallHook("SetIntegerNodeValue", [&] { ++writes; });
    std::atomic<bool> written{true};
    std::thread writer([&] { written = r->writeImageRoi(image); });
    EXPECT_TRUE(WaitFor([&] { return writes >= 6; }));
    EXPECT_TRUE(lotqr::test::EndsWithin(std::chrono::seconds(10), [&] {
        r->p->panel->Detach();
        writer.join();
    })) << "the detach waited for the restart pause";
    EXPECT_FALSE(written);
    EXPECT_EQ(r->p->device.CallCount("StartGrabbing"), 0) << "a detached panel restarts nothing";
    r->p->device.SetCallHook("SetIntegerNodeValue", nullptr);
}

TEST(PanelActions, DisablingOthersKeepsOnlyTheGivenNodesEditor)
{
    auto s = MakeSpecial();
    Node* gain = s->node("Gain");
    s->d->OnParamAction(PARAM_ACTION_DISABLE_OTHERS, gain);
    for (TqLoOneParamWidget* e : s->p->panel->Editors())
        EXPECT_EQ(e->isEnabled(), e->ContainsNode(gain)) << e->GetNode()->strDisplayNameEn.toStdString();
    s->d->OnParamAction(PARAM_ACTION_ENABLE_OTHERS, gain);
    for (TqLoOneParamWidget* e : s->p->panel->Editors())
        EXPECT_TRUE(e->isEnabled());
}

// --- Histograms and colour features ---------------------------------------------------------

TEST(PanelHistogram, TriggerComputesAndReadsTheSetNamesAPlainReadOnlyTheThreshold)
{
    auto s = MakeSpecial([](lotqr::test::FakeControl& d) {
        d.SetIntNode("Threshold", 90, 0, 255);
        d.SetIntNode("Low", 40, 0, 255);
        d.SetResult("GetHistJson", R"({"Box1HistParameter":[{"szValueX":"0,1","szValueY":"3.5,4.4"}]})");
    });
    Node hist;
    hist.nType = NODE_TYPE_HIST_EDIT;
    hist.strParamName = QStringLiteral("CommandHist");
    hist.pValue = std::make_unique<HistDataParamValue>();
    auto* h = hist.valueAs<HistDataParamValue>();
    h->strThresholdNode = QStringLiteral("Threshold");
    h->strFirstSetNode = QStringLiteral("Low");

    h->nReadRequest = 0;
    EXPECT_TRUE(s->d->ReadHistogram(&hist, false));
    EXPECT_EQ(h->nThreshold, 90);
    EXPECT_EQ(h->nFirstSetValue, -1) << "no new computation: only the threshold";
    EXPECT_EQ(s->calls("GetIntegerNodeValue"), QStringList{"GetIntegerNodeValue(Threshold)"});

    s->p->device.ClearCallLog();
    EXPECT_TRUE(s->d->ReadHistogram(&hist, true));
    EXPECT_TRUE(s->p->device.CallLog().contains("SetCommandNodeValue(CommandHist)"));
    EXPECT_EQ(h->nFirstSetValue, 40);
    EXPECT_EQ(h->nSecondSetValue, -1) << "one set name reads one value";
    EXPECT_EQ(h->mapHistogram.value(1), 4);

    s->p->device.FailCall("SetCommandNodeValue", lotqr::test::FakeControl::kDefaultFailure, 1);
    EXPECT_FALSE(s->d->ReadHistogram(&hist, true));
}

TEST(PanelColorFeature, AFailedReadDoesNotBlockTheNext)
{
    auto s = MakeSpecial([](lotqr::test::FakeControl& d) {
        d.SetResult("GetHistJson", R"({"ChannelHHistParameter":[{"nNum":1,"szValueX":"5","szValueY":"0.5"}]})");
    });
    Node feature;
    feature.nType = NODE_TYPE_COLOR_FEATURE;
    feature.pValue = std::make_unique<ColorFeatureParamValue>();
    s->p->device.FailCall("SetCurrentModule", lotqr::test::FakeControl::kDefaultFailure, 1);
    EXPECT_FALSE(s->d->readColorFeatureParam(&feature));
    EXPECT_TRUE(s->d->readColorFeatureParam(&feature));
    EXPECT_EQ(feature.valueAs<ColorFeatureParamValue>()->mapChannelH.value(5), 50);
}

TEST(PanelThumbnail, ReadUpToItsBoundAndDecoded)
{
    auto s = MakeSpecial();
    Node thumb;
    thumb.nType = NODE_TYPE_THUMBNAIL;
    thumb.pValue = std::make_unique<ThumbnailParamValue>();
    s->d->pThumbnailNode = &thumb;
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray jpeg;
    QBuffer out(&jpeg);
    picture.save(&out, "JPG");
    s->p->device.SetResult("GetModelImageSize", jpeg.size());
    s->p->device.SetResult("ReadModelImage", jpeg);
    s->d->ReadThumbnail();
    EXPECT_EQ(thumb.valueAs<ThumbnailParamValue>()->imgModel.size(), QSize(30, 20));

    s->p->device.ClearCallLog();
    s->p->device.SetResult("GetModelImageSize", 64 * 1024 * 1024);
    s->d->ReadThumbnail();
    EXPECT_TRUE(thumb.valueAs<ThumbnailParamValue>()->imgModel.isNull());
    EXPECT_EQ(s->p->device.CallCount("ReadModelImage"), 0) << "over the bound nothing is allocated or read";

    // Within the byte bound, a header claiming 81 megapixels is not decoded.
    const QByteArray bomb = lotqr::test::JpegClaimingSize(jpeg, QSize(9000, 9000));
    s->p->device.SetResult("GetModelImageSize", bomb.size());
    s->p->device.SetResult("ReadModelImage", bomb);
    s->d->ReadThumbnail();
    EXPECT_TRUE(thumb.valueAs<ThumbnailParamValue>()->imgModel.isNull());
    s->d->pThumbnailNode = nullptr;
}

} // namespace
