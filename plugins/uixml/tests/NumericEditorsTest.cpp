// The integer editors: spin box, slider with spin box, range spin boxes and
// the two-handle slider, driven as a user drives them.
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "TqLoNumericEditors.h"
#include "TqLoParamAction.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomSlider.h"
#include "ZEVCustomSliderSpinBox.h"
#include "ZEVCustomSpinBox.h"

namespace {

using namespace editortest;
using namespace TqLoParseUIXml;

void SetInteger(Node* n, qint64 min, qint64 max, qint64 inc, qint64 value)
{
    auto* v = n->valueAs<IntegerParamValue>();
    v->nMin = min;
    v->nMax = max;
    v->nIncrement = inc;
    v->nValue = value;
}

// What the user commits in a spin box: the box takes the value (clamped to
// its range), then reports the commit.
void Commit(ZEVCustomDoubleSpinBox* box, double value)
{
    box->setValue(value);
    emit box->SigSaveParam();
}

TEST(SpinBoxEditor, CommitsSnappedValuesAndReportsOnlyChanges)
{
    auto row = MakeRow(R"(<Node ui_param_name="P" ui_param_type="Integer" ui_param_display_type="spinbox"/>)");
    SetInteger(row->node, 0, 100, 5, 10);
    row->editor->UpdateWidget();
    auto* box = ControlOf<ZEVCustomDoubleSpinBox>(row->editor);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->value(), 10.0);
    EXPECT_EQ(box->text(), "10") << "a whole number shows no decimals";
    EXPECT_EQ(box->maximum(), 100.0);
    EXPECT_EQ(box->singleStep(), 5.0);
    EXPECT_EQ(box->toolTip(), "Min:0; Max:100; Step Value:5");
    EXPECT_EQ(box->size(), QSize(160, 30));
    EXPECT_EQ(row->editor->height(), 44);

    Commit(box, 12);
    EXPECT_EQ(row->actions->count(), 0) << "12 snaps back to 10";
    EXPECT_EQ(box->value(), 10.0) << "the box shows what was stored";

    Commit(box, 103);
    ASSERT_EQ(row->actions->count(), 1);
    EXPECT_EQ(row->reported().first(), qMakePair(int(PARAM_ACTION_VALUE_CHANGED), row->node));
    EXPECT_EQ(row->node->valueAs<IntegerParamValue>()->nValue, 100);

    Commit(box, 47.6);
    EXPECT_EQ(row->node->valueAs<IntegerParamValue>()->nValue, 45) << "rounded to 48, snapped down";
    emit box->editingFinished();
    EXPECT_EQ(row->actions->count(), 2) << "the second commit signal of one edit changes nothing";

    SetInteger(row->node, 0, 50, 1, 7);
    row->editor->UpdateWidget();
    EXPECT_EQ(box->value(), 7.0);
    EXPECT_EQ(row->actions->count(), 2) << "a refresh never reports";
}

TEST(SliderSpinBoxEditor, ADragReportsOnceWhenReleased)
{
    auto row = MakeRow(R"(<Node ui_param_name="T" ui_param_type="Integer" ui_param_display_type="slider_spinbox"/>)");
    SetInteger(row->node, 0, 255, 1, 128);
    row->editor->UpdateWidget();
    auto* control = ControlOf<ZEVCustomSliderSpinBox>(row->editor);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->cGetValue(), 128);
    EXPECT_EQ(row->actions->count(), 0);

    ZEVCustomSlider* slider = control->getSlider();
    const int w = slider->width();
    Drag(slider, {w / 2, w / 3, w / 4, w / 5});
    ASSERT_EQ(row->actions->count(), 1);
    const qint64 released = slider->cValue();
    EXPECT_LT(released, 128);
    EXPECT_EQ(row->node->valueAs<IntegerParamValue>()->nValue, released);
    EXPECT_EQ(control->toolTip(), "Min:0; Max:255; Step Value:1");

    SetInteger(row->node, 0, 255, 1, 200);
    row->editor->UpdateWidget();
    EXPECT_EQ(control->cGetValue(), 200);
    EXPECT_EQ(row->actions->count(), 1);
}

TEST(SliderSpinBoxEditor, SliderTipsMakeRoomUnderTheSlider)
{
    auto tipped = MakeRow(R"(<Node ui_param_name="T" ui_param_type="Integer" ui_param_display_type="slider_spinbox"
                                    ui_param_slidertip="Dark;;Bright"/>)");
    auto* control = ControlOf<ZEVCustomSliderSpinBox>(tipped->editor);
    EXPECT_EQ(control->height(), 50);
    EXPECT_EQ(control->getSpinBox()->height(), 30);
    EXPECT_EQ(tipped->editor->height(), 12 + 32 + 54);

    auto plain = MakeRow(R"(<Node ui_param_name="T" ui_param_type="Integer" ui_param_display_type="slider_spinbox"/>)");
    EXPECT_EQ(ControlOf<ZEVCustomSliderSpinBox>(plain->editor)->height(), 30);
    EXPECT_EQ(plain->editor->height(), 12 + 32 + 34);
}

const char kRange[] = R"(<Node ui_display_name="range" ui_param_display_type="rangespinbox">
    <SubNode ui_param_name="Low" ui_param_type="Integer"/><SubNode ui_param_name="High" ui_param_type="Integer"/></Node>)";

TEST(RangeSpinBoxEditor, EachBoxWritesItsBoundAtOnce)
{
    auto row = MakeRow(QString::fromLatin1(kRange));
    Node* low = row->node->listChildren[0];
    Node* high = row->node->listChildren[1];
    low->bDelayedWrite = true; // as a fresh read leaves it
    SetInteger(low, 0, 100, 1, 4);
    SetInteger(high, 0, 100, 1, 9);
    row->editor->UpdateWidget();
    EXPECT_FALSE(low->bDelayedWrite);
    EXPECT_FALSE(high->bDelayedWrite);
    const auto boxes = row->editor->findChildren<ZEVCustomDoubleSpinBox*>();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0]->value(), 4.0);
    EXPECT_EQ(boxes[1]->value(), 9.0);
    EXPECT_EQ(boxes[0]->text() + "-" + boxes[1]->text(), "4-9") << "whole numbers show no decimals";
    EXPECT_EQ(row->editor->height(), 12 + 32 + 42);

    Commit(boxes[0], 6);
    Commit(boxes[1], 12);
    EXPECT_EQ(row->reported(), (QList<QPair<int, Node*>>{{PARAM_ACTION_VALUE_CHANGED, low}, {PARAM_ACTION_VALUE_CHANGED, high}}))
        << "the bounds, never the row's own node";
    EXPECT_EQ(low->valueAs<IntegerParamValue>()->nValue, 6);

    high->pValue->bVisible = false;
    row->editor->UpdateWidget();
    EXPECT_TRUE(row->editor->isHidden()) << "hidden unless both bounds are visible";
    EXPECT_EQ(row->actions->count(), 2);
}

const char kTwoHandles[] = R"(<Node ui_display_name="range" ui_param_display_type="rangeslider">
    <SubNode ui_param_name="Low" ui_param_type="Integer"><RelationList>High,Other</RelationList></SubNode>
    <SubNode ui_param_name="High" ui_param_type="Integer"><RelationList>Low</RelationList></SubNode></Node>)";

TEST(TwoHandleSliderEditor, ReleaseReportsTheUpperBoundThenTheLower)
{
    auto row = MakeRow(QString::fromLatin1(kTwoHandles));
    Node* low = row->node->listChildren[0];
    Node* high = row->node->listChildren[1];
    EXPECT_EQ(low->listRelationNames, QStringList{"Other"}) << "writing one bound does not re-read the other";
    EXPECT_TRUE(high->listRelationNames.isEmpty());
    SetInteger(low, 0, 100, 1, 10);
    SetInteger(high, 0, 100, 1, 20);
    row->editor->UpdateWidget();
    auto* slider = ControlOf<ZEVCustomTwoHandleSlider>(row->editor);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->cLittleValue(), 10);
    EXPECT_EQ(slider->cLargeValue(), 20);
    EXPECT_EQ(row->editor->height(), 12 + 32 + 90);
    EXPECT_TRUE(ControlOf<ZEVCustomComboBox>(row->editor)->isHidden()) << "no third child, no choice";

    slider->cInitValue(10, 25);
    emit slider->sliderRelease();
    ASSERT_EQ(row->reported(), (QList<QPair<int, Node*>>{{PARAM_ACTION_VALUE_CHANGED, high}}));
    const auto* upper = high->valueAs<IntegerParamValue>();
    EXPECT_EQ(upper->nValue, 25);
    EXPECT_EQ(upper->nMin, 10);
    EXPECT_GE(upper->nMax, 25);

    row->actions->clear();
    slider->cInitValue(30, 20); // the control may report its handles either way round
    emit slider->sliderRelease();
    EXPECT_EQ(row->reported(), (QList<QPair<int, Node*>>{{PARAM_ACTION_VALUE_CHANGED, high},
                                                          {PARAM_ACTION_VALUE_CHANGED, low}}));
    EXPECT_EQ(upper->nValue, 30);
    EXPECT_EQ(low->valueAs<IntegerParamValue>()->nValue, 20);
    EXPECT_EQ(low->valueAs<IntegerParamValue>()->nMax, 30);

    row->actions->clear();
    row->editor->UpdateWidget();
    EXPECT_EQ(row->actions->count(), 0);
}

// Only one handle moves: the other bound keeps its value, unreported and
// unmarked, but its limit follows, so neither bound can be set past the other.
TEST(TwoHandleSliderEditor, MovingOneHandleMovesTheOtherBoundsLimit)
{
    struct Case {
        const char* name;
        qint64 low, high;          // the slider after the move
        qint64 lowerMax, upperMin; // the limits that follow
        int movedChild;
    };
    const Case cases[] = {
        {"upper handle down", 10, 15, 15, 10, 1},
        {"lower handle up", 12, 20, 20, 12, 0},
    };
    for (const Case& c : cases) {
        auto row = MakeRow(QString::fromLatin1(kTwoHandles));
        Node* low = row->node->listChildren[0];
        Node* high = row->node->listChildren[1];
        SetInteger(low, 0, 100, 1, 10);
        SetInteger(high, 0, 100, 1, 20);
        row->editor->UpdateWidget();
        auto* slider = ControlOf<ZEVCustomTwoHandleSlider>(row->editor);
        slider->cInitValue(c.low, c.high);
        emit slider->sliderRelease();

        Node* moved = row->node->listChildren[c.movedChild];
        Node* kept = row->node->listChildren[1 - c.movedChild];
        EXPECT_EQ(row->reported(), (QList<QPair<int, Node*>>{{PARAM_ACTION_VALUE_CHANGED, moved}})) << c.name;
        auto* lower = low->valueAs<IntegerParamValue>();
        auto* upper = high->valueAs<IntegerParamValue>();
        EXPECT_EQ(lower->nMax, c.lowerMax) << c.name;
        EXPECT_EQ(upper->nMin, c.upperMin) << c.name;
        EXPECT_TRUE(ParamValue::applyRead(kept->pValue.get(), [] { return true; }))
            << c.name << ": the bound that stayed holds no edit, so the camera's next read of it is taken";

        // A value committed to the bound that stayed, past the other one,
        // stops at it.
        kept->pValue->setValue(QVariant::fromValue<qint64>(kept == low ? 99 : 1));
        EXPECT_LE(lower->nValue, upper->nValue) << c.name;
    }
}

TEST(TwoHandleSliderEditor, AThirdChildChoosesAmongItsEntries)
{
    auto row = MakeRow(R"(<Node ui_display_name="range" ui_param_display_type="rangespinbox">
        <SubNode ui_param_name="Low" ui_param_type="Integer"/><SubNode ui_param_name="High" ui_param_type="Integer"/>
        <SubNode ui_param_name="Unit" ui_param_type="Enumeration">
          <EnumEntry Name="Px" Value="0" DisplayName="px"/><EnumEntry Name="Mm" Value="1" DisplayName="mm"/>
        </SubNode></Node>)");
    EXPECT_EQ(row->node->nWidgetKind, WIDGET_KIND_RANGE_SLIDER);
    Node* unit = row->node->listChildren[2];
    unit->valueAs<EnumParamValue>()->nValue = 0;
    row->editor->UpdateWidget();
    auto* choice = ControlOf<ZEVCustomComboBox>(row->editor);
    EXPECT_FALSE(choice->isHidden());
    EXPECT_EQ(choice->count(), 2);
    choice->setCurrentIndex(1);
    EXPECT_EQ(row->reported(), (QList<QPair<int, Node*>>{{PARAM_ACTION_VALUE_CHANGED, unit}}));
    EXPECT_EQ(unit->valueAs<EnumParamValue>()->nValue, 1);
    EXPECT_EQ(row->editor->FindNode("Unit"), unit);
}

} // namespace
