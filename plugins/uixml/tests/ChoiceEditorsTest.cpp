// Editors that hand a choice to the panel: the histogram toggle and its
// process-wide index, the sub-source menu and its Chinese reference text,
// the combo-button list with "IO Setting", the range buttons, and the
// base-image buttons.
#include <gtest/gtest.h>

#include <QAction>

#include "EditorTestSupport.h"
#include "SubscribeMenu.h"
#include "TqLoBaseImageEditors.h"
#include "TqLoChoiceEditors.h"
#include "TqLoDeviceValues.h"
#include "TqLoModelState.h"
#include "TqLoParamAction.h"
#include "TqLoRegionValues.h"
#include "TqLoRoiEditors.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomMenu.h"
#include "ZEVCustomPushButton.h"

namespace {

using namespace TqLoParseUIXml;
using editortest::MakeRow;
using editortest::Row;

QList<int> ChoiceCodes(const Row& r)
{
    QList<int> out;
    for (const auto& a : r.reported())
        out << a.first;
    return out;
}

// --- Histogram toggle -----------------------------------------------------------------------

QString HistRow(const QString& attributes)
{
    return QStringLiteral(R"(<Node ui_param_display_type="hist_edit" ui_param_name="CommandHist"
        ui_display_en_name="Histogram" ui_param_button_name="Histogram" ui_param_button_cn_name="直方图" %1/>)")
        .arg(attributes);
}

TEST(HistEditor, SetNamesAndTheProcessWideIndex)
{
    ASSERT_EQ(TqLoHistEditParamWidget::HistogramEditorCount(), 0);
    {
        auto first = MakeRow(HistRow(R"(ui_histogram_set_name="Low,High" ui_threshold_get_name="  Threshold ")"));
        auto* h = first->node->valueAs<HistDataParamValue>();
        EXPECT_EQ(h->strFirstSetNode, "Low");
        EXPECT_EQ(h->strSecondSetNode, "High");
        EXPECT_EQ(h->strThresholdNode, "Threshold");
        EXPECT_EQ(h->nIndex, 0);
        auto second = MakeRow(HistRow(R"(ui_histogram_set_name=",Only")"));
        auto* h2 = second->node->valueAs<HistDataParamValue>();
        EXPECT_EQ(h2->strFirstSetNode, "Only");
        EXPECT_TRUE(h2->strSecondSetNode.isEmpty());
        EXPECT_EQ(h2->nIndex, 1);
        EXPECT_EQ(TqLoHistEditParamWidget::HistogramEditorCount(), 2);
    }
    EXPECT_EQ(TqLoHistEditParamWidget::HistogramEditorCount(), 0);
    auto again = MakeRow(HistRow(QString()));
    EXPECT_EQ(again->node->valueAs<HistDataParamValue>()->nIndex, 0);
}

TEST(HistEditor, ShowAndHideReports)
{
    auto row = MakeRow(HistRow(QString()));
    auto* e = dynamic_cast<TqLoHistEditParamWidget*>(row->editor);
    EXPECT_EQ(ChoiceCodes(*row), QList<int>{PARAM_ACTION_HISTOGRAM_SHOW}) << "shown with its row";
    EXPECT_EQ(e->Button()->text(), "Histogram");
    EXPECT_TRUE(row->node->valueAs<HistDataParamValue>()->bEditorVisible);

    row->actions->clear();
    e->Button()->click();
    EXPECT_FALSE(e->IsShown());
    EXPECT_EQ(ChoiceCodes(*row), QList<int>{PARAM_ACTION_HISTOGRAM_HIDE});

    row->actions->clear();
    row->host.hide();
    EXPECT_EQ(ChoiceCodes(*row), QList<int>{PARAM_ACTION_HISTOGRAM_HIDE}) << "hidden while not shown still reports";

    // A read that finds the host not showing it: grey, silently.
    row->host.show();
    e->Button()->click();
    row->actions->clear();
    row->node->valueAs<HistDataParamValue>()->bShownByHost = false;
    e->OnNodeRead();
    EXPECT_FALSE(e->IsShown());
    EXPECT_TRUE(row->actions->isEmpty());
}

// --- Sub-source, combo button, range buttons ----------------------------------------------

TEST(SubSourceEditor, TheReferenceInChineseAndEveryChoiceReported)
{
    FeatureTranslateMap() = {{"blobcount", {"Blob count", "斑点计数"}}, {"BlobCount", {"Blob count", "斑点数"}}};
    EXPECT_EQ(TqLoSubSourceParamWidget::DisplayText("3 blobcount.BlobCount", false), "3 blobcount.BlobCount");
    EXPECT_EQ(TqLoSubSourceParamWidget::DisplayText("3 blobcount.BlobCount", true), "3 斑点计数.斑点数");
    EXPECT_EQ(TqLoSubSourceParamWidget::DisplayText("3 other.Thing", true), "3 other.Thing") << "nothing to translate";
    FeatureTranslateMap().clear();

    auto row = MakeRow(QStringLiteral(R"(<Node ui_param_display_type="sub_source" ui_param_name="Src"
        ui_param_type="String" ui_display_en_name="Source"/>)"));
    auto* e = dynamic_cast<TqLoSubSourceParamWidget*>(row->editor);
    ASSERT_NE(e, nullptr);
    QAction choice(QStringLiteral("Blob count"));
    choice.setData(QVariant::fromValue(ACTION_DATA{"a", "b", "3 blobcount.BlobCount", "int"}));
    e->OnSourceChosen(&choice);
    e->OnSourceChosen(&choice);
    EXPECT_EQ(ChoiceCodes(*row), (QList<int>{PARAM_ACTION_VALUE_CHANGED, PARAM_ACTION_VALUE_CHANGED}));
    EXPECT_EQ(row->node->value().toString(), "3 blobcount.BlobCount");
    e->UpdateWidget();
    EXPECT_EQ(e->LineEdit()->text(), "3 blobcount.BlobCount");
}

TEST(ComboButtonEditor, IoSettingAsksTheHostAndShowingRereads)
{
    auto row = MakeRow(QStringLiteral(R"(<Node ui_param_name="Io" ui_param_type="Enumeration"
        ui_display_en_name="Input"><EnumEntry Name="A" Value="0" DisplayName="A"/>
        <EnumEntry Name="B" Value="1" DisplayName="B"/></Node>)"));
    row->host.hide();
    auto* e = new TqLoComboButtonParamWidget(row->node, true, &row->host);
    e->InitWidget();
    for (EnumEntryInfo& entry : row->node->valueAs<EnumParamValue>()->listEntries)
        entry.bOffered = true;
    e->UpdateWidget();
    QSignalSpy actions(e, &TqLoOneParamWidget::sigAction);
    row->host.show();
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions.first().at(0).toInt(), PARAM_ACTION_RELOAD_NODE);
    ASSERT_EQ(e->List()->count(), 3);
    EXPECT_EQ(e->List()->itemText(2), "IO Setting");
    actions.clear();
    const qint64 before = row->node->value().toLongLong();
    emit e->List()->sigButtonClicked(2);
    ASSERT_EQ(actions.count(), 1);
    EXPECT_EQ(actions.first().at(0).toInt(), PARAM_ACTION_COMBO_BUTTON_CLICKED);
    EXPECT_EQ(row->node->value().toLongLong(), before) << "no value change";
}

TEST(RangeAddlessEditor, EachButtonTriggersItsSubNode)
{
    auto row = MakeRow(QStringLiteral(R"(<Node ui_param_display_type="rangaddless" ui_display_en_name="Range">
        <SubNode ui_param_name="Minus" ui_param_type="Command"/><SubNode ui_param_name="Plus" ui_param_type="Command"/>
        <SubNode ui_param_name="Delete" ui_param_type="Command"/></Node>)"));
    const QList<ZEVCustomPushButton*> buttons = row->editor->findChildren<ZEVCustomPushButton*>();
    ASSERT_EQ(buttons.size(), 3);
    for (ZEVCustomPushButton* b : buttons)
        b->click();
    QStringList names;
    for (const auto& a : row->reported())
        names << a.second->strParamName;
    EXPECT_EQ(names, (QStringList{"Minus", "Plus", "Delete"}));
}

// --- Base image ----------------------------------------------------------------------------

const char kBaseImageRow[] = R"(<Node ui_param_display_type="baseimage_ctrl" ui_display_en_name="Base image">
    <SubNode ui_param_name="CommandDeviceBaseImageCurrent" ui_param_type="Command" ui_display_en_name="Current"/>
    <SubNode ui_param_name="CommandSaveImgImportBaseImage" ui_param_type="Command" ui_display_en_name="Stored"/>
    <SubNode ui_param_name="BaseImageFromPc" ui_param_type="Command" ui_display_en_name="PC"/></Node>)";

TEST(BaseImageEditor, ButtonsAskTheHostAfterRegionEditingEnds)
{
    for (int series : {0, 2, 3}) {
        SCOPED_TRACE(series);
        SetDeviceSeries(series);
        auto row = MakeRow(QString::fromLatin1(kBaseImageRow));
        auto* e = dynamic_cast<TqLoBaseIamgeWidget*>(row->editor);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->PcButton() == nullptr, series != 0) << "no PC button on series 2 and 3";
        EXPECT_EQ(e->CurrentButton()->text(), "Current");

        auto mask = MakeRow(QStringLiteral(R"(<Node ui_param_display_type="mask_roi" ui_display_en_name="M">
            <SubNode ui_type="roi_param" ui_param_display_type="mask_roi" ui_param_name="R"/></Node>)"));
        auto* maskEditor = dynamic_cast<TqLoROIParamWidget*>(mask->editor);
        maskEditor->EditButton()->click();
        e->CurrentButton()->click();
        EXPECT_FALSE(maskEditor->IsEditing()) << "region editing ends first";
        e->HistoryButton()->click();
        if (e->PcButton())
            e->PcButton()->click();
        const QList<int> expected = series == 0 ? QList<int>{PARAM_ACTION_IMAGE_FROM_CURRENT, PARAM_ACTION_IMAGE_FROM_HISTORY,
                                                             PARAM_ACTION_IMAGE_FROM_PC}
                                                : QList<int>{PARAM_ACTION_IMAGE_FROM_CURRENT, PARAM_ACTION_IMAGE_FROM_PC};
        EXPECT_EQ(ChoiceCodes(*row), expected);
    }
    SetDeviceSeries(0);
}

} // namespace
