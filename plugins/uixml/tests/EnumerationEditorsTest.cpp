// The enumeration editors: drop-down list, multi-check list, switch buttons
// and dot slider.
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "TqLoEnumerationEditors.h"
#include "TqLoModelState.h"
#include "TqLoParamAction.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomSlider.h"
#include "ZEVCustomSwitchButton.h"

namespace {

using namespace editortest;
using namespace TqLoParseUIXml;

using Reports = QList<QPair<int, Node*>>;

// A (1), B (2, not offered), C (4).
const char kEntries[] = R"(<EnumEntry Name="A" Value="1" DisplayName="Alpha"/>
    <EnumEntry Name="B" Value="2" DisplayName="Beta"/><EnumEntry Name="C" Value="4" DisplayName="Gamma"/>)";

std::unique_ptr<Row> EnumRow(const char* display, qint64 value)
{
    auto row = MakeRow(QStringLiteral(R"(<Node ui_param_name="E" ui_param_type="Enumeration" ui_param_display_type="%1">%2</Node>)")
                           .arg(QLatin1String(display), QLatin1String(kEntries)));
    auto* e = row->node->valueAs<EnumParamValue>();
    e->listEntries[1].bOffered = false;
    e->nValue = value;
    row->editor->UpdateWidget();
    return row;
}

TEST(ComboBoxEditor, OffersOnlyOfferedEntriesAndFallsBackToTheLast)
{
    auto row = EnumRow("combobox", 2);
    auto* combo = ControlOf<ZEVCustomComboBox>(row->editor);
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "Alpha");
    EXPECT_EQ(combo->itemText(1), "Gamma");
    EXPECT_EQ(combo->currentIndex(), 1) << "2 is not offered: the last offered entry";
    EXPECT_EQ(combo->toolTip(), "Gamma");
    EXPECT_EQ(row->actions->count(), 0) << "a refresh writes nothing";

    combo->setCurrentIndex(0);
    EXPECT_EQ(row->reported(), (Reports{{PARAM_ACTION_VALUE_CHANGED, row->node}}));
    EXPECT_EQ(row->node->valueAs<EnumParamValue>()->nValue, 1);
    combo->setCurrentIndex(1);
    EXPECT_EQ(row->node->valueAs<EnumParamValue>()->nValue, 4);
    EXPECT_EQ(row->actions->count(), 2);
    row->editor->UpdateWidget();
    EXPECT_EQ(row->actions->count(), 2);
}

// A refresh with the same entries leaves the list as it is; changed entries
// replace the old ones.
TEST(ComboBoxEditor, EntriesAreMadeAgainOnlyWhenTheyChanged)
{
    auto row = EnumRow("combobox", 4);
    auto* combo = ControlOf<ZEVCustomComboBox>(row->editor);
    ASSERT_NE(combo, nullptr);
    int resets = 0;
    QObject::connect(combo->model(), &QAbstractItemModel::rowsRemoved, [&] { ++resets; });
    QObject::connect(combo->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
    row->editor->UpdateWidget();
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), 1);

    auto* e = row->node->valueAs<EnumParamValue>();
    e->listEntries[1].bOffered = true;
    e->nValue = 2;
    row->editor->UpdateWidget();
    EXPECT_GT(resets, 0);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1), "Beta");
    EXPECT_EQ(combo->currentIndex(), 1);
    e->listEntries[2].DisplayName = QStringLiteral("Gamma 2");
    row->editor->UpdateWidget();
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), "Gamma 2") << "a renamed entry is shown by its new name";
    EXPECT_EQ(row->actions->count(), 0) << "refreshes write nothing";
}

TEST(ComboBoxEditor, ChineseShowsTranslatedEntriesWhereThereAreSome)
{
    LanguageScope chinese(true);
    FeatureTranslateMap() = {{"C", {"Gamma", QString::fromUtf8("丙")}}};
    auto row = EnumRow("combobox_button", 4);
    FeatureTranslateMap().clear();
    auto* combo = ControlOf<ZEVCustomComboBox>(row->editor);
    EXPECT_EQ(combo->itemText(0), "Alpha");
    EXPECT_EQ(combo->itemText(1), QString::fromUtf8("丙"));
}

TEST(MultiCheckEditor, ReportsTheMaskOnTheFirstChild)
{
    auto row = MakeRow(R"(<Node ui_display_name="m" ui_param_display_type="multicheck_combobox">
        <SubNode ui_param_name="Mask" ui_param_type="Integer"/>
        <SubNode ui_param_name="Items" ui_param_type="Enumeration">
          <EnumEntry Name="One" Value="1" DisplayName="One"/><EnumEntry Name="Two" Value="2" DisplayName="Two"/>
          <EnumEntry Name="Four" Value="4" DisplayName="Four"/></SubNode></Node>)");
    Node* mask = row->node->listChildren[0];
    auto* m = mask->valueAs<IntegerParamValue>();
    m->nMin = 0;
    m->nMax = 7;
    m->nValue = 5;
    row->editor->UpdateWidget();
    auto* combo = ControlOf<ZEVCustomComboBox>(row->editor);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->cComboType(), int(ZEVCustomComboBox::MultiCheck));
    EXPECT_EQ(combo->cGetMultiCheckValue(), 5);
    EXPECT_EQ(combo->toolTip(), "One, Four");
    EXPECT_EQ(row->actions->count(), 0);

    // The user checks "Two" as well.
    combo->cSetMultiCheckValue(7);
    emit combo->sigMultiValueChanged(7);
    EXPECT_EQ(row->reported(), (Reports{{PARAM_ACTION_VALUE_CHANGED, mask}})) << "the first child, never the row";
    EXPECT_EQ(m->nValue, 7);
}

TEST(SwitchButtonEditor, AtLeast160WideElseItsOwnWidthPlus16)
{
    const struct {
        const char* entries;
        bool wide;
    } cases[] = {
        {R"(<EnumEntry Name="L" Value="0" DisplayName="L"/><EnumEntry Name="R" Value="1" DisplayName="R"/>)", false},
        {R"(<EnumEntry Name="L" Value="0" DisplayName="Measure from the left edge"/>
            <EnumEntry Name="R" Value="1" DisplayName="Measure from the right edge"/>)", true},
    };
    for (const auto& c : cases) {
        auto row = MakeRow(QStringLiteral(R"(<Node ui_param_name="D" ui_param_type="Enumeration" ui_param_display_type="radiogroup">%1</Node>)")
                               .arg(QLatin1String(c.entries)));
        row->node->valueAs<EnumParamValue>()->nValue = 1;
        row->editor->UpdateWidget();
        auto* buttons = ControlOf<ZEVCustomSwitchButton>(row->editor);
        ASSERT_NE(buttons, nullptr);
        const int natural = buttons->sizeHint().width();
        EXPECT_EQ(natural + 16 > 160, c.wide) << natural;
        EXPECT_EQ(buttons->width(), qMax(natural + 16, 160)) << natural;
        EXPECT_EQ(buttons->height(), 28);
        EXPECT_EQ(buttons->cCheckedIndex(), 1);
        EXPECT_EQ(row->actions->count(), 0);
    }
}

TEST(SwitchButtonEditor, CheckingAnEntryWritesItsValue)
{
    auto row = EnumRow("radiogroup", 1);
    auto* buttons = ControlOf<ZEVCustomSwitchButton>(row->editor);
    EXPECT_EQ(buttons->cButtonNames(), (QStringList{"Alpha", "Gamma"}));
    buttons->cSetCheckIndex(1);
    emit buttons->checkedChanged(1);
    EXPECT_EQ(row->reported(), (Reports{{PARAM_ACTION_VALUE_CHANGED, row->node}}));
    EXPECT_EQ(row->node->valueAs<EnumParamValue>()->nValue, 4);
    emit buttons->checkedChanged(1);
    EXPECT_EQ(row->actions->count(), 1) << "the current entry again writes nothing";
}

TEST(DotSliderEditor, OneDotPerOfferedEntryAndReleaseWrites)
{
    auto row = EnumRow("marksslider", 1);
    auto* dots = ControlOf<ZEVCustomDotSlider>(row->editor);
    ASSERT_NE(dots, nullptr);
    EXPECT_EQ(dots->cMinimum(), 0);
    EXPECT_EQ(dots->cMaximum(), 1) << "two offered entries";
    EXPECT_EQ(dots->cDotCount(), 2);
    EXPECT_EQ(dots->cSingleStep(), 1);
    EXPECT_EQ(dots->height(), 45);

    row->node->valueAs<EnumParamValue>()->listEntries[1].bOffered = true;
    row->editor->UpdateWidget();
    EXPECT_EQ(dots->cDotCount(), 3);
    EXPECT_EQ(row->actions->count(), 0);
    Drag(dots, {5, dots->width() / 2, dots->width() - 2});
    EXPECT_EQ(dots->cValue(), 2);
    EXPECT_EQ(row->reported(), (Reports{{PARAM_ACTION_VALUE_CHANGED, row->node}}));
    EXPECT_EQ(row->node->valueAs<EnumParamValue>()->nValue, 4) << "the third offered entry";

    static_cast<TqLoDotSliderParamWidget*>(row->editor)->SetTextTipFontColor("#666666");
    EXPECT_EQ(dots->cAttributeValue("TextTipFontColor"), "#666666");
}

} // namespace
