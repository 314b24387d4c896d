// The editor factory: the class of every kind, the fallback by value type,
// and the caption labels of dark and light hosts.
#include <gtest/gtest.h>

#include <QVBoxLayout>

#include <memory>
#include <string>
#include <typeindex>

#include "EditorTestSupport.h"
#include "TqLoEditingValues.h"
#include "TqLoEnumerationEditors.h"
#include "TqLoLogicEditors.h"
#include "TqLoRegExpRuleEditWidget.h"
#include "TqLoModelState.h"
#include "TqLoNumericEditors.h"
#include "TqLoParamEditorFactory.h"
#include "TqLoBaseImageEditors.h"
#include "TqLoChoiceEditors.h"
#include "TqLoColorEditors.h"
#include "TqLoControlInterface.h"
#include "TqLoFocusEditors.h"
#include "TqLoLightEditors.h"
#include "TqLoPictureEditors.h"
#include "TqLoRoiEditors.h"
#include "TqLoOcrModelEditors.h"
#include "TqLoSwitchEditors.h"
#include "TqLoTextEditors.h"
#include "TqLoTrainingEditors.h"
#include "ZEVCustomLabel.h"

namespace {

using namespace TqLoParseUIXml;

struct KindCase {
    int kind;
    std::type_index editor;
};

const KindCase kKinds[] = {
    {1, typeid(TqLoTipsParamWidget)},
    {2, typeid(TqLoSwitchParamWidget)},
    {3, typeid(TqLoSpinBoxParamWidget)},
    {4, typeid(TqLoSliderSpinBoxParamWidget)},
    {5, typeid(TqLoRangeSpinBoxParamWidget)},
    {6, typeid(TqLoTwoHandleSliderParamWidget)},
    {7, typeid(TqLoDotSliderParamWidget)},
    {8, typeid(TqLoROIParamWidget)},
    {9, typeid(TqLoComboBoxParamWidget)},
    {10, typeid(TqLoPushButtonParamWidget)},
    {11, typeid(TqLoTwoEnumParamWidget)},
    {12, typeid(TqLoStringParamWidget)},
    {13, typeid(TqLoLabelParamWidget)},
    {14, typeid(TqLoBaseIamgeWidget)},
    {15, typeid(TqLoAwbFormParamWidget)},
    {16, typeid(TqLoCcmFormParamWidget)},
    {17, typeid(TqLoSubSourceParamWidget)},
    {18, typeid(TqLOStrawROIWidget)},
    {19, typeid(TqLoRangeAddlessParamWidget)},
    {20, typeid(TqLoImageROIWidget)},
    {21, typeid(TqLoComboButtonParamWidget)},
    {22, typeid(TqLoLightParamWidget)},
    {23, typeid(TqLoMultiComboBoxParamWidget)},
    {24, typeid(TqLoOcrModelParamWidget)},
    {25, typeid(TqLoColorFeatureParamWidget)},
    {26, typeid(TqLoHistEditParamWidget)},
    {27, typeid(TqLoColorRangeParamWidget)},
    {28, typeid(TqLoBaseImageFutureTip)},
    {29, typeid(TqLoFixtureEnableParamWidget)},
    {30, typeid(TqLoAutoFocusParamWidget)},
    {31, typeid(TqLoThumbnailParamWidget)},
    {32, typeid(TqLoCodeSelectWidget)},
    {33, typeid(TqLoFocusPositionParamWidget)},
    {34, typeid(TqLoTemplateTrainParamWidget)},
    {35, typeid(TqLoOperatorJudgeParamWidget)},
    {36, typeid(TqLoOperatorJudgeParamWidget)},
    {37, typeid(TqLoCombinationJudgeParamWidget)},
    {38, typeid(TqLoAbnModelParamWidget)},
    {39, typeid(TqLoAbnTrainButtonWidget)},
    {40, typeid(TqLoVarCalcParamWidget)},
    {41, typeid(TqLoScriptParamWidget)},
    {42, typeid(TqLoRegExpRuleEditWidget)},
};

TEST(EditorFactory, EveryKindGetsItsClass)
{
    QWidget parent;
    for (const KindCase& c : kKinds) {
        Node node;
        node.SetParamType(QString());
        node.nWidgetKind = c.kind;
        TqLoOneParamWidget* editor = CreateParamEditor(&node, true, &parent);
        ASSERT_NE(editor, nullptr) << c.kind;
        EXPECT_EQ(std::type_index(typeid(*editor)), c.editor) << c.kind;
        EXPECT_EQ(node.nWidgetKind, c.kind) << "the kind that made the editor stays";
        EXPECT_EQ(editor->parent(), &parent);
        EXPECT_EQ(editor->cStyleSelector(), "Default") << "common style 0";
        delete editor;
    }
}

// An editor that says it adds no rows below is laid out without the column
// that would hold them: were it to add some after all, they would be lost.
// Also for the nodes and the camera series that decide it for some kinds.
TEST(EditorFactory, AnEditorSayingItAddsNoRowsBelowAddsNone)
{
    struct Variant {
        const char* label;
        int series;
        const char* paramName;
    };
    const Variant variants[] = {
        {"plain node", 0, ""},
        {"picture-only series", TqLoControlInterface::DEVICE_SERIES_VK210E, ""},
        {"Profinet name", 0, "ProfinetDeviceName"},
        {"one-key adjustment", 0, "OneKeyAdjustParams"},
    };
    QWidget parent;
    int sayingNone = 0;
    for (const Variant& v : variants) {
        for (const KindCase& c : kKinds) {
            SCOPED_TRACE(std::string(v.label) + ", kind " + std::to_string(c.kind));
            SetDeviceSeries(v.series);
            Node node;
            node.SetParamType(QString());
            node.nWidgetKind = c.kind;
            node.strParamName = QString::fromLatin1(v.paramName);
            node.mapAttributes.insert(QStringLiteral("ui_param_name"), node.strParamName);
            std::unique_ptr<TqLoOneParamWidget> editor(CreateParamEditor(&node, true, &parent));
            ASSERT_NE(editor, nullptr);
            if (editor->MayAddRowsBelow())
                continue;
            ++sayingNone;
            QVBoxLayout column;
            editor->AddExtraLayout(&column);
            EXPECT_EQ(editor->CreateExtraControls(&column), 0);
            EXPECT_EQ(column.count(), 0);
        }
    }
    SetDeviceSeries(0);
    EXPECT_GT(sayingNone, 0);
}

TEST(EditorFactory, WithoutAKindTheValueTypeDecides)
{
    const struct {
        const char* type;
        int kind;
        std::type_index editor;
    } cases[] = {
        {"Integer", WIDGET_KIND_SPINBOX, typeid(TqLoSpinBoxParamWidget)},
        {"Boolean", WIDGET_KIND_CHECKBOX, typeid(TqLoSwitchParamWidget)},
        {"Float", WIDGET_KIND_LINE_EDIT, typeid(TqLoStringParamWidget)},
        {"String", WIDGET_KIND_LINE_EDIT, typeid(TqLoStringParamWidget)},
        {"Command", WIDGET_KIND_BUTTON, typeid(TqLoPushButtonParamWidget)},
        {"Enumeration", WIDGET_KIND_COMBOBOX, typeid(TqLoComboBoxParamWidget)},
        {"", WIDGET_KIND_NONE, typeid(TqLoOneParamWidget)},
    };
    QWidget parent;
    for (const auto& c : cases) {
        for (int kind : {0, 43, -1}) {
            Node node;
            node.SetParamType(QString::fromLatin1(c.type));
            node.nWidgetKind = kind;
            TqLoOneParamWidget* editor = CreateParamEditor(&node, false, &parent);
            EXPECT_EQ(std::type_index(typeid(*editor)), c.editor) << c.type << " kind " << kind;
            EXPECT_EQ(node.nWidgetKind, c.kind) << c.type;
            delete editor;
        }
    }
}

TEST(EditorFactory, NullNodeOrParentGivesNoEditor)
{
    Node node;
    node.SetParamType(QStringLiteral("Integer"));
    QWidget parent;
    EXPECT_EQ(CreateParamEditor(nullptr, true, &parent), nullptr);
    EXPECT_EQ(CreateParamEditor(&node, true, nullptr), nullptr);
}

TEST(EditorFactory, JudgeEditorsAndTrainingEditorsGetWhatTheirConstructionPromises)
{
    QWidget parent;
    Node judge;
    judge.SetParamType(QString());
    judge.nWidgetKind = WIDGET_KIND_CONDITION_JUDGE;
    auto* condition = dynamic_cast<TqLoOperatorJudgeParamWidget*>(CreateParamEditor(&judge, true, &parent));
    ASSERT_NE(condition, nullptr);
    EXPECT_FALSE(condition->IsLogicJudge());
    judge.nWidgetKind = WIDGET_KIND_LOGIC_JUDGE;
    EXPECT_TRUE(condition->IsLogicJudge()) << "told apart by the node's kind";

    Node model;
    model.nType = NODE_TYPE_ANOMALY_DETECT;
    model.pValue = std::make_unique<AbnormalDetectParamValue>();
    model.nWidgetKind = WIDGET_KIND_ANOMALY_MODEL;
    ASSERT_NE(CreateParamEditor(&model, true, &parent), nullptr);
    EXPECT_EQ(model.valueAs<AbnormalDetectParamValue>()->strImageTypeNode, "AnomalyDetectGetNowTarinImgType");
    EXPECT_TRUE(model.bWaitForFinish);
}

TEST(EditorFactory, CaptionsOfDarkAndLightHosts)
{
    const struct {
        bool title;
        bool dark;
        const char* color;
        int pixelSize;
        bool bold;
    } cases[] = {
        {true, true, "#F2F2F2", 18, true},
        {true, false, "#464B57", 18, true},
        {false, true, "#E0E0E0", 14, false},
        {false, false, "#666666", 14, false},
    };
    QWidget parent;
    for (const auto& c : cases) {
        ZEVCustomLabel* label = c.title ? CreateTitleLabel(&parent, c.dark) : CreateNameLabel(&parent, c.dark);
        const QFont font = label->cFont(0);
        EXPECT_EQ(font.family(), "Microsoft YaHei");
        EXPECT_EQ(font.pixelSize(), c.pixelSize);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_EQ(label->cAttributeValue(QStringLiteral("FontColor"), 0).toUpper(), QString::fromLatin1(c.color));
        EXPECT_EQ(label->height(), 32);
        EXPECT_EQ(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        EXPECT_EQ(label->parent(), &parent);
    }
}

} // namespace
