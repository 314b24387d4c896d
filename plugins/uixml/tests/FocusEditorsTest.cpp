// The focus command row with its area mode and the lens position row, on
// rows read from UI XML snippets.
#include <gtest/gtest.h>

#include <QApplication>

#include "EditorTestSupport.h"
#include "TqLoFocusEditors.h"
#include "TqLoModelState.h"
#include "TqLoParamAction.h"
#include "TqLoRegionValues.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomSlider.h"

namespace {

using namespace TqLoParseUIXml;
using editortest::MakeRow;
using editortest::Row;

QList<int> Codes(const Row& r)
{
    QList<int> out;
    for (const auto& a : r.reported())
        out << a.first;
    return out;
}

const char kTwoCommands[] = R"(<Node ui_param_display_type="focus_ctrl" ui_display_en_name="Focus">
    <SubNode ui_param_name="FocusAuto" ui_param_type="Command" ui_display_en_name="Auto focus"/>
    <SubNode ui_param_name="FocusFine" ui_param_type="Command" ui_display_en_name="Fine focus"/></Node>)";

const char kWithArea[] = R"(<Node ui_param_display_type="focus_ctrl" ui_display_en_name="Focus">
    <SubNode ui_param_name="FocusAuto" ui_param_type="Command" ui_display_en_name="Auto focus"/>
    <SubNode ui_param_name="AreaFocus" ui_display_en_name="Area focus" ui_param_roidata="FocusAreaRoi" ui_param_boxsize="FocusAreaSize"/>
    <SubNode ui_param_name="FocusFine" ui_param_type="Command" ui_display_en_name="Fine focus"/></Node>)";

TEST(AutoFocusEditor, TwoCommandsWithTheirCaptionsAsLoadingTexts)
{
    auto row = MakeRow(QString::fromLatin1(kTwoCommands));
    auto* e = dynamic_cast<TqLoAutoFocusParamWidget*>(row->editor);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->AreaToggle()->isVisible());
    EXPECT_EQ(e->FocusButton()->text(), "Auto focus");
    e->FocusButton2()->click();
    EXPECT_EQ(row->node->strLoadingText, "Fine focus");
    e->FocusButton()->click();
    EXPECT_EQ(Codes(*row), (QList<int>{PARAM_ACTION_FOCUS_COMMAND_2, PARAM_ACTION_FOCUS_COMMAND}));
}

struct AreaRow {
    std::unique_ptr<Row> row;
    TqLoAutoFocusParamWidget* e = nullptr;
    AreaFocusParamValue* area = nullptr;
};

AreaRow MakeAreaRow()
{
    AreaRow r;
    r.row = MakeRow(QString::fromLatin1(kWithArea));
    r.e = dynamic_cast<TqLoAutoFocusParamWidget*>(r.row->editor);
    r.area = r.row->node->listChildren.at(1)->valueAs<AreaFocusParamValue>();
    r.area->sizeInfo.nMin = 64;
    r.area->sizeInfo.nMax = 512;
    r.area->sizeInfo.nInc = 8;
    r.area->sizeInfo.nCurValue = 128;
    return r;
}

TEST(AutoFocusEditor, AreaModeSizesTheAreaOnTheDevicesGrid)
{
    AreaRow r = MakeAreaRow();
    ASSERT_NE(r.area, nullptr);
    const int closed = r.e->height();
    EXPECT_GE(closed, r.e->sizeHint().height());
    r.e->AreaToggle()->click();
    EXPECT_EQ(Codes(*r.row), (QList<int>{PARAM_ACTION_DISABLE_OTHERS, PARAM_ACTION_VALUE_CHANGED,
                                         PARAM_ACTION_FOCUS_AREA_SHOW}));
    EXPECT_EQ(r.area->nPendingOp, 1);
    // The size slider and its label fit under the buttons.
    EXPECT_GE(r.e->height(), r.e->sizeHint().height());
    EXPECT_FALSE(r.e->FocusButton()->isEnabled());
    // The panel read the size range.
    r.area->bLastResult = true;
    r.e->UpdateWidget();
    EXPECT_EQ(r.e->SizeSlider()->cMaximum(), 512);

    // Dragging re-centres; the release writes the size on the grid.
    r.area->dCenterX = 0.2;
    r.row->actions->clear();
    emit r.e->SizeSlider()->valueChanged(203);
    EXPECT_DOUBLE_EQ(r.area->dCenterX, 0.5);
    r.e->SizeSlider()->cSetValue(203);
    emit r.e->SizeSlider()->sliderRelease();
    EXPECT_EQ(r.area->nSize, 200);
    EXPECT_EQ(r.area->nPendingOp, 2);
    EXPECT_EQ(Codes(*r.row), (QList<int>{PARAM_ACTION_FOCUS_AREA_CHANGED, PARAM_ACTION_AREA_HIDE,
                                         PARAM_ACTION_VALUE_CHANGED, PARAM_ACTION_FOCUS_AREA_SHOW}));
    r.row->actions->clear();
    r.e->SizeSlider()->cSetValue(64);
    r.e->SizeSlider()->cSetRange(0, 512);
    r.e->SizeSlider()->cSetValue(60);
    emit r.e->SizeSlider()->sliderRelease();
    EXPECT_TRUE(r.row->actions->isEmpty()) << "below the range: nothing written";

    // Hidden while on: the mode ends.
    r.row->host.hide();
    EXPECT_EQ(Codes(*r.row), (QList<int>{PARAM_ACTION_ENABLE_OTHERS, PARAM_ACTION_AREA_HIDE}));
    EXPECT_EQ(r.e->height(), closed);
}

TEST(AutoFocusEditor, AnAreaNearTheEdgeIsMovedInside)
{
    AreaRow r = MakeAreaRow();
    r.area->nImageWidth = 1920;
    r.area->nImageHeight = 1080;
    r.area->dCenterX = 0.99;
    r.area->dCenterY = 0.5;
    r.e->SizeSlider()->cSetRange(0, 1000);
    r.e->SizeSlider()->cSetValue(400);
    ASSERT_TRUE(r.e->AdjustArea());
    EXPECT_DOUBLE_EQ(r.area->dCenterX, 1888.0 / 1920);
    EXPECT_DOUBLE_EQ(r.area->dCenterY, 0.5);
    EXPECT_EQ(r.area->nSize, 64);
    r.area->dCenterX = 1.0;
    EXPECT_FALSE(r.e->AdjustArea()) << "the centre must lie inside";
}

TEST(FocusPositionEditor, LabelsAndASnappedTarget)
{
    auto row = MakeRow(QStringLiteral(R"(<Node ui_param_display_type="focus_position" ui_display_en_name="Lens">
        <SubNode ui_param_name="FocusPosition" ui_param_type="Integer"/>
        <SubNode ui_param_name="FocusTargetPosition" ui_param_type="Integer"/></Node>)"));
    auto* e = dynamic_cast<TqLoFocusPositionParamWidget*>(row->editor);
    ASSERT_NE(e, nullptr);
    QString first, second;
    GetFocusNodeNames(&first, &second);
    EXPECT_EQ(first, "FocusPosition");
    EXPECT_EQ(GetFocusStepNodeName(), "FocusStep");
    auto* target = row->node->listChildren.at(1)->valueAs<IntegerParamValue>();
    target->nMin = 0;
    target->nMax = 1000;
    target->nIncrement = 10;
    target->nValue = 300;
    row->node->listChildren.at(0)->valueAs<IntegerParamValue>()->nValue = 250;
    e->UpdateWidget();
    EXPECT_EQ(e->MinLabel()->text(), "0");
    EXPECT_EQ(e->MaxLabel()->text(), "1000");
    EXPECT_EQ(e->Slider()->cProgress(), 250);
    e->Slider()->cSetValue(503);
    e->OnSliderReleased();
    EXPECT_EQ(target->nValue, 500);
    EXPECT_EQ(Codes(*row), QList<int>{PARAM_ACTION_FOCUS_POSITION_SET});
    e->Slider()->cSetValue(500);
    e->OnSliderReleased();
    EXPECT_EQ(row->reported().size(), 1) << "the same target sends nothing";
    e->AddButton()->click();
    EXPECT_EQ(Codes(*row).last(), PARAM_ACTION_FOCUS_POSITION_ADD);
    SetFocusNodeNames(QString(), QString());
}

} // namespace
