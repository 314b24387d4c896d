// The element reader: what each UI XML element becomes (node type, value
// class, editor kind, parameter name, flags, relations, entries) and whether
// the device is asked for the parameter's feature nodes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "TqLoDeviceValues.h"
#include "TqLoEditingValues.h"
#include "TqLoModelState.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"
#include "TqLoUiXmlDocument.h"
#include "lotqr/testsupport/FakeControl.h"

namespace TqLoParseUIXml {
namespace {

// Reads one Node element (with its children) the way a panel does.
class Reader {
public:
    explicit Reader(TqLoControlInterface* device = nullptr) : m_device(device) {}

    Node* row(const QString& nodeXml) { return read(nodeXml, false); }
    Node* group(const QString& groupAttributes)
    {
        return read(QStringLiteral("<Group %1/>").arg(groupAttributes), true);
    }

private:
    Node* read(const QString& xml, bool isGroup)
    {
        const QString text = isGroup ? QStringLiteral("<Root>%1</Root>").arg(xml)
                                     : QStringLiteral("<Root><Group>%1</Group></Root>").arg(xml);
        QString error;
        m_roots.push_back(std::make_unique<Node>());
        EXPECT_TRUE(BuildNodeTree(text, m_device, m_roots.back().get(), nullptr, &error)) << error.toStdString();
        Node* group = m_roots.back()->listChildren.value(0);
        return isGroup || !group ? group : group->listChildren.value(0);
    }

    TqLoControlInterface* m_device;
    std::vector<std::unique_ptr<Node>> m_roots;
};

// The value class the reader must make for each node type.
bool HoldsClassOfType(const Node& n)
{
    const ParamValue* v = n.pValue.get();
    switch (n.nType) {
    case NODE_TYPE_NONE: return v && typeid(*v) == typeid(ParamValue);
    case NODE_TYPE_INTEGER: return dynamic_cast<const IntegerParamValue*>(v);
    case NODE_TYPE_BOOLEAN: return dynamic_cast<const BooleanParamValue*>(v);
    case NODE_TYPE_FLOAT: return dynamic_cast<const FloatParamValue*>(v);
    case NODE_TYPE_STRING: return v && typeid(*v) == typeid(StringParamValue);
    case NODE_TYPE_COMMAND: return dynamic_cast<const CommandParamValue*>(v);
    case NODE_TYPE_ENUMERATION: return dynamic_cast<const EnumParamValue*>(v);
    case NODE_TYPE_ROI: return v && typeid(*v) == typeid(ROIParamValue);
    case NODE_TYPE_IMAGE_ROI: return dynamic_cast<const ImageROIParamValue*>(v);
    case NODE_TYPE_MODEL_LIST: return dynamic_cast<const OCRModelParamValue*>(v);
    case NODE_TYPE_HIST_EDIT: return dynamic_cast<const HistDataParamValue*>(v);
    case NODE_TYPE_COLOR_FEATURE: return dynamic_cast<const ColorFeatureParamValue*>(v);
    case NODE_TYPE_LIGHT: return dynamic_cast<const LightParamValue*>(v);
    case NODE_TYPE_THUMBNAIL: return dynamic_cast<const ThumbnailParamValue*>(v);
    case NODE_TYPE_SUB_SOURCE: return v && typeid(*v) == typeid(SubSourceParamValue);
    case NODE_TYPE_LOGIC_JUDGE:
    case NODE_TYPE_CONDITION_JUDGE: return dynamic_cast<const OperatorJudgeParamValue*>(v);
    case NODE_TYPE_COMBINATION_JUDGE: return dynamic_cast<const CombinationJudgeParamValue*>(v);
    case NODE_TYPE_EDIT_CALIB_POINT: return dynamic_cast<const EditCalibPointParamValue*>(v);
    case NODE_TYPE_ANOMALY_DETECT: return dynamic_cast<const AbnormalDetectParamValue*>(v);
    case NODE_TYPE_TEMPLATE_TRAIN: return dynamic_cast<const TemplateTrainParamValue*>(v);
    case NODE_TYPE_VAR_CALC: return dynamic_cast<const VarCalcParamValue*>(v);
    case NODE_TYPE_SCRIPT: return dynamic_cast<const ScriptParamValue*>(v);
    case NODE_TYPE_AREA_FOCUS: return dynamic_cast<const AreaFocusParamValue*>(v);
    case NODE_TYPE_REG_EXP_RULE: return dynamic_cast<const RegExpRuleEditParamValue*>(v);
    }
    return false;
}

struct KeywordCase {
    const char* keyword;
    int kind;
    int type;         // on an element that also says ui_param_type "Integer"
    const char* name; // the node's name when the element has none
};

// Every display keyword: its editor kind, and the special node it makes
// whatever ui_param_type says.
const KeywordCase kKeywords[] = {
    {"tip", 1, NODE_TYPE_INTEGER, ""},
    {"checkbox", 2, NODE_TYPE_INTEGER, ""},
    {"spinbox", 3, NODE_TYPE_INTEGER, ""},
    {"slider_spinbox", 4, NODE_TYPE_INTEGER, ""},
    {"rangespinbox", 5, NODE_TYPE_INTEGER, ""},
    {"rangeslider", 6, NODE_TYPE_INTEGER, ""},
    {"marksslider", 7, NODE_TYPE_INTEGER, ""},
    {"mask_roi", 8, NODE_TYPE_INTEGER, ""},
    {"find_roi", 8, NODE_TYPE_INTEGER, ""},
    {"combobox", 9, NODE_TYPE_INTEGER, ""},
    {"combobox_button", 9, NODE_TYPE_INTEGER, ""},
    {"button", 10, NODE_TYPE_INTEGER, ""},
    {"radiogroup", 11, NODE_TYPE_INTEGER, ""},
    {"lineedit", 12, NODE_TYPE_INTEGER, ""},
    {"label", 13, NODE_TYPE_INTEGER, ""},
    {"baseimage_ctrl", 14, NODE_TYPE_INTEGER, ""},
    {"Ifmodule_ctrl", 14, NODE_TYPE_INTEGER, ""},
    {"awb_form", 15, NODE_TYPE_INTEGER, ""},
    {"ccm_form", 16, NODE_TYPE_INTEGER, ""},
    {"sub_source", 17, NODE_TYPE_SUB_SOURCE, ""},
    {"rangstraw", 18, NODE_TYPE_ROI, ""},
    {"rangaddless", 19, NODE_TYPE_INTEGER, ""},
    {"image_roi", 20, NODE_TYPE_IMAGE_ROI, "custom_image_roi"},
    {"light_ctrl", 22, NODE_TYPE_LIGHT, "LOTQR_CUSTOM_LIGHT"},
    {"multicheck_combobox", 23, NODE_TYPE_INTEGER, ""},
    {"modellist", 24, NODE_TYPE_MODEL_LIST, "LOTQR_CUSTOM_OCR_MODEL"},
    {"colorfeature", 25, NODE_TYPE_COLOR_FEATURE, ""},
    {"hist_edit", 26, NODE_TYPE_HIST_EDIT, ""},
    {"rangcircle", 27, NODE_TYPE_INTEGER, ""},
    {"BaseimageFixtureEnableTip", 28, NODE_TYPE_INTEGER, ""},
    {"fixture_enable_ctrl", 29, NODE_TYPE_INTEGER, ""},
    {"focus_ctrl", 30, NODE_TYPE_INTEGER, ""},
    {"rotoimg_ctrl", 31, NODE_TYPE_THUMBNAIL, ""},
    {"codeselect_ctrl", 32, NODE_TYPE_INTEGER, ""},
    {"focus_position", 33, NODE_TYPE_INTEGER, ""},
    {"color_recog_template_train", 34, NODE_TYPE_TEMPLATE_TRAIN, "LOTQR_CUSTOM_TEMPLATE_TRAIN"},
    {"logicjudge_ctrl", 35, NODE_TYPE_LOGIC_JUDGE, "LOTQR_CUSTOM_LOGIC_JUDGE"},
    {"conditionjudge_ctrl", 36, NODE_TYPE_CONDITION_JUDGE, "LOTQR_CUSTOM_CONDITION_JUDGE"},
    {"combinationjudge_ctrl", 37, NODE_TYPE_COMBINATION_JUDGE, "LOTQR_CUSTOM_COMBINATION_JUDGE"},
    {"AnomalyDetectModelCtrl", 38, NODE_TYPE_ANOMALY_DETECT, "LOTQR_CUSTOM_AnomalyDetectModel"},
    {"TrainButton", 39, NODE_TYPE_INTEGER, ""},
    {"calculator_ctrl", 40, NODE_TYPE_VAR_CALC, "LOTQR_CUSTOM_VARIABLE_CALC"},
    {"ScriptCtrl", 41, NODE_TYPE_SCRIPT, "LOTQR_CUSTOM_SCRIPT_NODE"},
    {"reg_exp_edit", 42, NODE_TYPE_REG_EXP_RULE, "LOTQR_CUSTOM_REGEXP_RULE_EDIT"},
    {"Spinbox", 0, NODE_TYPE_INTEGER, ""},
    {"", 0, NODE_TYPE_INTEGER, ""},
};

TEST(ElementReader, EveryDisplayKeywordGivesItsKindAndSpecialNode)
{
    for (const KeywordCase& c : kKeywords) {
        SCOPED_TRACE(c.keyword);
        Reader reader;
        Node* n = reader.row(
            QStringLiteral("<Node ui_param_type=\"Integer\" ui_param_display_type=\"%1\"/>").arg(c.keyword));
        EXPECT_EQ(DisplayTypeToWidgetKind(QString::fromLatin1(c.keyword)), c.kind);
        EXPECT_EQ(n->nWidgetKind, c.kind);
        EXPECT_EQ(n->nType, c.type);
        EXPECT_TRUE(HoldsClassOfType(*n));
        EXPECT_EQ(n->strParamName, QString::fromLatin1(c.name));
        EXPECT_EQ(n->nLevel, 1);
    }
}

struct ReaderCase {
    const char* label;
    const char* xml; // one Node element
    int type;
    int kind;
    const char* name;
    bool queried; // the device was asked for the feature nodes
    std::function<void(const Node&)> more;
};

template <class T>
const T& ValueOf(const Node& n)
{
    const T* v = n.valueAs<T>();
    EXPECT_NE(v, nullptr);
    static const T none;
    return v ? *v : none;
}

const ReaderCase kCases[] = {
    {"find region in any case with ui_type",
     R"(<Node ui_type="roi_param" ui_param_display_type="FIND_ROI" ui_param_name="BlobRoi"/>)", NODE_TYPE_ROI, 0,
     "BlobRoi", true, [](const Node& n) { EXPECT_TRUE(ValueOf<ROIParamValue>(n).bFind); }},
    {"find_roi in capitals without ui_type", R"(<Node ui_param_display_type="FIND_ROI" ui_param_type="Integer" ui_param_name="P"/>)",
     NODE_TYPE_INTEGER, 0, "P", true, nullptr},
    {"mask region with shapes",
     R"(<Node ui_type="roi_param" ui_param_display_type="mask_roi" ui_param_name="MaskRoi" ui_roi_need_back="1"
              ui_roi_num_min="1" ui_roi_num_max="3" ui_roi_seek_type="2" ui_roi_param_type="box;circle,,polygon"/>)",
     NODE_TYPE_ROI, 8, "MaskRoi", true,
     [](const Node& n) {
         const auto& v = ValueOf<ROIParamValue>(n);
         EXPECT_FALSE(v.bFind);
         EXPECT_TRUE(v.bNeedBack);
         EXPECT_EQ(v.nSeekType, 2);
         EXPECT_EQ(v.nNumMin, 1);
         EXPECT_EQ(v.nNumMax, 3);
         EXPECT_EQ(v.listTypeExprs, (QStringList{"box && circle", "polygon"}));
         EXPECT_EQ(v.listTypeTexts, (QStringList{QString::fromUtf8("矩形 && 圆形"), QString::fromUtf8("多边形")}));
         EXPECT_EQ(v.nRoiTypeMask, 2 | 8 | 32);
         EXPECT_FALSE(n.bWaitForFinish);
     }},
    {"region without a largest count", R"(<Node ui_type="roi_param" ui_param_name="R" ui_roi_num_min="x"/>)",
     NODE_TYPE_ROI, 0, "R", true,
     [](const Node& n) {
         EXPECT_EQ(ValueOf<ROIParamValue>(n).nNumMax, 0);
         EXPECT_EQ(ValueOf<ROIParamValue>(n).nNumMin, 0);
     }},
    {"model region waits for its write", R"(<Node ui_type="roi_param" ui_param_name="BaseimageModelRoi"/>)",
     NODE_TYPE_ROI, 0, "BaseimageModelRoi", true,
     [](const Node& n) {
         EXPECT_TRUE(ValueOf<ROIParamValue>(n).bModelRoi);
         EXPECT_TRUE(ValueOf<ROIParamValue>(n).bBaseImageModelRoi);
         EXPECT_TRUE(n.bWaitForFinish);
     }},
    {"waitforfinish 0 clears the model region's wait",
     R"(<Node ui_type="roi_param" ui_param_name="matchmodelroi" ui_param_waitforfinish="0"/>)", NODE_TYPE_ROI, 0,
     "matchmodelroi", true,
     [](const Node& n) {
         EXPECT_TRUE(ValueOf<ROIParamValue>(n).bModelRoi);
         EXPECT_FALSE(n.bWaitForFinish);
     }},
    {"angle-measure region", R"(<Node ui_type="roi_param" ui_param_name="AnglemeasureRoi"/>)", NODE_TYPE_ROI, 0,
     "AnglemeasureRoi", true, [](const Node& n) { EXPECT_TRUE(ValueOf<ROIParamValue>(n).bAngleMeasure); }},
    {"straw region draws one box",
     R"(<Node ui_param_display_type="rangstraw" ui_param_name="Straw" ui_roi_num_max="5" ui_roi_param_type="circle"/>)",
     NODE_TYPE_ROI, 18, "Straw", true,
     [](const Node& n) {
         const auto& v = ValueOf<ROIParamValue>(n);
         EXPECT_TRUE(v.bStraw);
         EXPECT_EQ(v.nNumMin, 1);
         EXPECT_EQ(v.nNumMax, 1);
         EXPECT_EQ(v.listTypeExprs, QStringList{"box"});
         EXPECT_TRUE(v.listTypeTexts.isEmpty());
         EXPECT_EQ(v.nRoiTypeMask, 2);
     }},
    {"image_roi with roi_param is a region", R"(<Node ui_type="roi_param" ui_param_display_type="image_roi"/>)",
     NODE_TYPE_ROI, 20, "", false, nullptr},
    {"image region is custom", R"(<Node ui_param_display_type="image_roi"/>)", NODE_TYPE_IMAGE_ROI, 20,
     "custom_image_roi", false, nullptr},
    {"unnamed model list", R"(<Node ui_param_display_type="modellist"/>)", NODE_TYPE_MODEL_LIST, 24,
     "LOTQR_CUSTOM_OCR_MODEL", true, nullptr},
    {"named model list", R"(<Node ui_param_display_type="modellist" ui_param_name="OcrModels"/>)",
     NODE_TYPE_MODEL_LIST, 24, "OcrModels", true,
     [](const Node& n) {
         EXPECT_EQ(n.strImplementedNode, "OcrImplemented");
         EXPECT_EQ(n.strAvailableNode, "");
         EXPECT_EQ(n.strLockedNode, "OcrLocked");
     }},
    {"AreaFocus shown as a spin box",
     R"(<Node ui_param_name="AreaFocus" ui_param_display_type="spinbox" ui_param_boxsize="FocusSize" ui_param_roidata="FocusRoi"/>)",
     NODE_TYPE_AREA_FOCUS, 3, "AreaFocus", true,
     [](const Node& n) {
         EXPECT_EQ(ValueOf<AreaFocusParamValue>(n).strSizeNode, "FocusSize");
         EXPECT_EQ(ValueOf<AreaFocusParamValue>(n).strRegionNode, "FocusRoi");
     }},
    {"AreaFocus shown as a light is a light", R"(<Node ui_param_name="AreaFocus" ui_param_display_type="light_ctrl"/>)",
     NODE_TYPE_LIGHT, 22, "AreaFocus", true, nullptr},
    {"calibration-point button",
     R"(<Node ui_param_name="MatchCalibEditCalibPoint" ui_param_display_type="button" ui_param_calib_edit_relate=",Rotations,x"/>)",
     NODE_TYPE_EDIT_CALIB_POINT, 10, "MatchCalibEditCalibPoint", true,
     [](const Node& n) {
         EXPECT_EQ(ValueOf<EditCalibPointParamValue>(n).strTranslateNode, "");
         EXPECT_EQ(ValueOf<EditCalibPointParamValue>(n).strRotateNode, "Rotations");
     }},
    {"calibration-point button with one name",
     R"(<Node ui_param_name="MatchCalibEditCalibPoint" ui_param_display_type="button" ui_param_calib_edit_relate="Moves"/>)",
     NODE_TYPE_EDIT_CALIB_POINT, 10, "MatchCalibEditCalibPoint", true,
     [](const Node& n) { EXPECT_TRUE(ValueOf<EditCalibPointParamValue>(n).strTranslateNode.isEmpty()); }},
    {"calibration-point name without a button",
     R"(<Node ui_param_name="MatchCalibEditCalibPoint" ui_param_display_type="spinbox" ui_param_type="Command"/>)",
     NODE_TYPE_COMMAND, 3, "MatchCalibEditCalibPoint", true, nullptr},
    {"automatic sub-source", R"(<Node ui_param_display_type="sub_source" ui_param_name="Src" ui_param_sub_mode="auto" ui_param_sub_type="int"/>)",
     NODE_TYPE_SUB_SOURCE, 17, "Src", true,
     [](const Node& n) {
         EXPECT_TRUE(ValueOf<SubSourceParamValue>(n).bAutoMode);
         EXPECT_EQ(n.strSubType, "int");
     }},
    {"sub-source of another mode", R"(<Node ui_param_display_type="sub_source" ui_param_sub_mode="Auto"/>)",
     NODE_TYPE_SUB_SOURCE, 17, "", false, [](const Node& n) { EXPECT_FALSE(ValueOf<SubSourceParamValue>(n).bAutoMode); }},
    {"judge with its own name", R"(<Node ui_param_display_type="logicjudge_ctrl" ui_param_name="LogicNode"/>)",
     NODE_TYPE_LOGIC_JUDGE, 35, "LogicNode", true, nullptr},
    {"lower-case custom_ is not queried", R"(<Node ui_param_name="custom_gain" ui_param_type="Float"/>)",
     NODE_TYPE_FLOAT, 0, "custom_gain", false, [](const Node& n) { EXPECT_FALSE(n.bDelayedWrite); }},
    {"Custom_ with a capital is queried", R"(<Node ui_param_name="Custom_gain" ui_param_type="Boolean"/>)",
     NODE_TYPE_BOOLEAN, 0, "Custom_gain", true, [](const Node& n) { EXPECT_TRUE(n.bDelayedWrite); }},
    {"a row without a name is not queried", R"(<Node ui_param_display_type="rangespinbox"/>)", NODE_TYPE_NONE, 5, "",
     false, nullptr},
    {"StringReg is a string", R"(<Node ui_param_name="P" ui_param_type="StringReg" ui_value_validity_check="2"/>)",
     NODE_TYPE_STRING, 0, "P", true, [](const Node& n) { EXPECT_EQ(n.strValidityCheck, "2"); }},
    {"unknown type keyword", R"(<Node ui_param_name="P" ui_param_type="integer"/>)", NODE_TYPE_NONE, 0, "P", true,
     nullptr},
    {"integer writes are debounced", R"(<Node ui_param_name="P" ui_param_type="Integer"/>)", NODE_TYPE_INTEGER, 0,
     "P", true, [](const Node& n) { EXPECT_TRUE(n.bDelayedWrite); }},
    {"flags are decimal numbers above 0",
     R"(<Node ui_param_name="P" ui_param_type="Integer" ui_param_polling="true" ui_param_highlight="2"
              ui_param_waitforfinish="1" ui_param_level="-1"/>)",
     NODE_TYPE_INTEGER, 0, "P", true,
     [](const Node& n) {
         EXPECT_FALSE(n.bPolling);
         EXPECT_TRUE(n.bHighlight);
         EXPECT_TRUE(n.bWaitForFinish);
         EXPECT_FALSE(n.bAdvanced);
     }},
    {"polling 2", R"(<Node ui_param_name="P" ui_param_type="Integer" ui_param_polling="2"/>)", NODE_TYPE_INTEGER, 0,
     "P", true, [](const Node& n) { EXPECT_TRUE(n.bPolling); }},
    {"texts and every attribute kept",
     R"(<Node ui_param_name="P" ui_param_type="Integer" ui_display_name="p" ui_display_en_name="Pee" ui_display_cn_name="皮"
              ui_param_note_en="note" vendor_x="1"/>)",
     NODE_TYPE_INTEGER, 0, "P", true,
     [](const Node& n) {
         EXPECT_EQ(n.strDisplayName, "p");
         EXPECT_EQ(n.strDisplayNameEn, "Pee");
         EXPECT_EQ(n.strDisplayNameCn, QString::fromUtf8("皮"));
         EXPECT_EQ(n.mapAttributes.value("ui_param_note_en"), "note");
         EXPECT_EQ(n.mapAttributes.value("vendor_x"), "1");
         EXPECT_EQ(n.mapAttributes.size(), 7);
     }},
    {"relation list drops empty items and the own name once",
     R"(<Node ui_param_name="A" ui_param_type="Integer"><RelationList>,A,,B,A</RelationList><RelationList>C</RelationList></Node>)",
     NODE_TYPE_INTEGER, 0, "A", true, [](const Node& n) { EXPECT_EQ(n.listRelationNames, (QStringList{"B", "A"})); }},
    {"mirroring re-reads the image region",
     R"(<Node ui_param_name="MirrorXEnable" ui_param_type="Boolean"><RelationList> Width</RelationList></Node>)",
     NODE_TYPE_BOOLEAN, 0, "MirrorXEnable", true,
     [](const Node& n) { EXPECT_EQ(n.listRelationNames, (QStringList{" Width", "custom_image_roi"})); }},
    {"integer with calipers", R"(<Node ui_param_name="P" ui_param_type="Integer" ui_calipers_show_timer="500"/>)",
     NODE_TYPE_INTEGER, 0, "P", true,
     [](const Node& n) {
         ASSERT_TRUE(ValueOf<IntegerParamValue>(n).pCaliperData);
         EXPECT_EQ(ValueOf<IntegerParamValue>(n).pCaliperData->nShowTime, 500);
     }},
    {"calipers only on integers", R"(<Node ui_param_name="P" ui_param_type="Integer" ui_calipers_show_timer="0"/>)",
     NODE_TYPE_INTEGER, 0, "P", true, [](const Node& n) { EXPECT_FALSE(ValueOf<IntegerParamValue>(n).pCaliperData); }},
    {"enumeration entries",
     R"(<Node ui_param_name="Polarity" ui_param_type="Enumeration" ui_param_display_type="combobox">
          <EnumEntry Name="Dark" Value="0" DisplayName="Dark blobs"/>
          <EnumEntry Name="Bright" DisplayName="Bright blobs" pIsImplemented="I" pIsAvailable="BrightOk" pIsLocked="L"/>
          <EnumEntry Name="Odd" Value="x"/>
          <Other/>
        </Node>)",
     NODE_TYPE_ENUMERATION, 9, "Polarity", true,
     [](const Node& n) {
         const auto& entries = ValueOf<EnumParamValue>(n).listEntries;
         ASSERT_EQ(entries.size(), 3);
         EXPECT_EQ(entries[0].Value, 0);
         EXPECT_EQ(entries[0].DisplayNameCn, QString::fromUtf8("暗"));
         EXPECT_EQ(entries[1].Value, -1);
         EXPECT_EQ(entries[1].DisplayName, "Bright blobs");
         EXPECT_EQ(entries[1].DisplayNameCn, "") << "one text only: no translation";
         EXPECT_EQ(entries[1].pIsImplemented, "I");
         EXPECT_EQ(entries[1].pIsAvailable, "BrightOk");
         EXPECT_EQ(entries[1].pIsLocked, "L");
         EXPECT_EQ(entries[2].Value, 0);
         EXPECT_TRUE(entries[2].bOffered);
     }},
    {"entries of a non-enumeration are ignored",
     R"(<Node ui_param_name="P" ui_param_type="Integer"><EnumEntry Name="Dark" Value="0"/></Node>)", NODE_TYPE_INTEGER,
     0, "P", true, nullptr},
    {"three sub-parameters make a range slider",
     R"(<Node ui_param_display_type="rangespinbox"><SubNode/><SubNode/><SubNode/></Node>)",
     NODE_TYPE_NONE, 6, "", false, nullptr},
    {"a Node inside a Node counts as a sub-parameter",
     R"(<Node ui_param_display_type="rangespinbox"><Node ui_display_name="C"/><SubNode ui_display_name="A"/><SubNode ui_display_name="B"/></Node>)",
     NODE_TYPE_NONE, 6, "", false,
     [](const Node& n) {
         ASSERT_EQ(n.listChildren.size(), 3);
         EXPECT_EQ(n.listChildren[0]->strDisplayName, "A") << "SubNodes first";
         EXPECT_EQ(n.listChildren[2]->strDisplayName, "C");
         EXPECT_EQ(n.listChildren[2]->nLevel, 2);
     }},
    {"four sub-parameters keep the range spin box",
     R"(<Node ui_param_display_type="rangespinbox"><SubNode/><SubNode/><SubNode/><SubNode/></Node>)", NODE_TYPE_NONE, 5,
     "", false, nullptr},
    {"a SubNode never becomes a range slider",
     R"(<Node><SubNode ui_param_display_type="rangespinbox"><SubNode/><SubNode/><SubNode/></SubNode></Node>)",
     NODE_TYPE_NONE, 0, "", false,
     [](const Node& n) {
         ASSERT_EQ(n.listChildren.size(), 1);
         EXPECT_EQ(n.listChildren[0]->nWidgetKind, 5);
         EXPECT_EQ(n.listChildren[0]->listChildren.size(), 3);
         EXPECT_EQ(n.listChildren[0]->listChildren[0]->nLevel, 2);
     }},
    {"an unknown feature leaves the node names empty", R"(<Node ui_param_name="Unknown" ui_param_type="Integer"/>)",
     NODE_TYPE_INTEGER, 0, "Unknown", true,
     [](const Node& n) {
         EXPECT_TRUE(n.strImplementedNode.isEmpty());
         EXPECT_TRUE(n.strLockedNode.isEmpty());
     }},
};

class ElementReaderCases : public ::testing::Test {
protected:
    void SetUp() override
    {
        FeatureTranslateMap() = {{"Dark", {"Dark", QString::fromUtf8("暗")}}, {"Bright", {"Bright"}}};
        m_device.SetNodeFeature("OcrModels", "OcrImplemented", "", "OcrLocked");
        for (const char* name : {"BlobRoi", "P", "MaskRoi", "R", "BaseimageModelRoi", "matchmodelroi",
                                 "AnglemeasureRoi", "Straw", "LOTQR_CUSTOM_OCR_MODEL", "AreaFocus",
                                 "MatchCalibEditCalibPoint", "Src", "LogicNode", "Custom_gain", "A",
                                 "MirrorXEnable", "Polarity"})
            m_device.SetNodeFeature(name, "", "", "");
    }
    void TearDown() override { FeatureTranslateMap().clear(); }

    lotqr::test::FakeControl m_device;
};

TEST_F(ElementReaderCases, EachElementReadsAsItsPartsSay)
{
    for (const ReaderCase& c : kCases) {
        SCOPED_TRACE(c.label);
        m_device.ClearCallLog();
        Reader reader(&m_device);
        Node* n = reader.row(QString::fromUtf8(c.xml));
        EXPECT_EQ(n->nType, c.type);
        EXPECT_TRUE(HoldsClassOfType(*n));
        EXPECT_EQ(n->nWidgetKind, c.kind);
        EXPECT_EQ(n->strParamName, QString::fromUtf8(c.name));
        EXPECT_EQ(m_device.CallCount("GetNodeFeature") > 0, c.queried);
        if (c.queried) {
            EXPECT_EQ(m_device.CallLog().first(), QStringLiteral("GetNodeFeature(%1, ptr)").arg(c.name));
        }
        if (c.more)
            c.more(*n);
    }
}

TEST_F(ElementReaderCases, GroupsAreLevelZeroWithTheirOwnFlags)
{
    Reader reader(&m_device);
    Node* g = reader.group(R"(ui_display_name="result_judgment" ui_param_level="1" ui_display_en_name="Judgement")");
    EXPECT_EQ(g->nLevel, 0);
    EXPECT_TRUE(g->bAdvanced);
    EXPECT_EQ(g->strDisplayName, "result_judgment");
    EXPECT_EQ(g->nWidgetKind, 0);
    EXPECT_EQ(g->nType, NODE_TYPE_NONE);
    EXPECT_EQ(m_device.CallCount("GetNodeFeature"), 0) << "a group without a name asks nothing";
}

TEST(ElementReader, WithoutDeviceNothingIsAsked)
{
    Reader reader;
    Node* n = reader.row(R"(<Node ui_param_name="P" ui_param_type="Integer"/>)");
    EXPECT_EQ(n->nType, NODE_TYPE_INTEGER);
    EXPECT_TRUE(n->strImplementedNode.isEmpty());
}

TEST(ElementReader, SetParamTypeReplacesTheValue)
{
    Node n;
    n.SetParamType(QStringLiteral("Integer"));
    EXPECT_TRUE(n.bDelayedWrite);
    n.SetParamType(QStringLiteral("Command"));
    EXPECT_EQ(n.nType, NODE_TYPE_COMMAND);
    EXPECT_TRUE(n.valueAs<CommandParamValue>());
    EXPECT_FALSE(n.bDelayedWrite);
}

// --- Histogram and colour-feature preparation ---------------------------------

Node* NodeWithAttributes(Node* parent, const QMap<QString, QString>& attributes)
{
    auto* n = new Node(parent);
    n->mapAttributes = attributes;
    return n;
}

TEST(HistogramPreparation, AsksOnlyWhenTheWrittenNodeSaysSo)
{
    Node root;
    Node* quiet = NodeWithAttributes(&root, {{"ui_threshold_get_name", "T1"}});
    EXPECT_EQ(quiet->PrepareHistogramNode(nullptr, 0), nullptr);

    Node* timed = NodeWithAttributes(&root, {{"ui_threshold_get_name", "T1,,T2"}, {"ui_histogram_show_timer", "1500"}});
    Node* shared = timed->PrepareHistogramNode(nullptr, 1);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, SharedHistogramNode());
    EXPECT_EQ(shared->nType, NODE_TYPE_HIST_EDIT);
    EXPECT_EQ(shared->pParent, nullptr);
    const auto* h = shared->valueAs<HistDataParamValue>();
    EXPECT_EQ(h->strThresholdNode, "T2");
    EXPECT_EQ(h->nIndex, 1);
    EXPECT_EQ(h->nShowTime, 1500);
    EXPECT_EQ(h->nReadRequest, 2);
    EXPECT_EQ(h->nThreshold, -1);
    EXPECT_EQ(timed->PrepareHistogramNode(nullptr, 1), shared) << "made once";
    ReleaseSharedHistogramNode();
    EXPECT_EQ(SharedHistogramNode(), nullptr);

    // Index 1 with a single threshold name: nothing without a histogram node.
    Node* single = NodeWithAttributes(&root, {{"ui_threshold_get_name", "T1"}, {"ui_histogram_show_timer", "10"}});
    EXPECT_EQ(single->PrepareHistogramNode(nullptr, 1), nullptr);
    // Need-back alone asks the shared node only while the host shows it.
    Node* back = NodeWithAttributes(&root, {{"ui_threshold_get_name", "T1"}, {"ui_histogram_need_back", "1"}});
    EXPECT_EQ(back->PrepareHistogramNode(nullptr, 0), nullptr);
    ReleaseSharedHistogramNode();
}

TEST(HistogramPreparation, AGivenHistogramIsRefreshedForItsThreshold)
{
    Node root;
    Node histogram;
    histogram.nType = NODE_TYPE_HIST_EDIT;
    histogram.pValue = std::make_unique<HistDataParamValue>();
    auto* h = histogram.valueAs<HistDataParamValue>();
    h->strThresholdNode = "T2";

    Node* other = NodeWithAttributes(&root, {{"ui_threshold_get_name", "T1"}, {"ui_histogram_need_back", "1"}});
    EXPECT_EQ(other->PrepareHistogramNode(&histogram, 0), nullptr) << "another threshold";

    Node* mine = NodeWithAttributes(&root, {{"ui_threshold_get_name", "T1,T2"}, {"ui_histogram_show_timer", "800"}});
    h->bShownByHost = true;
    h->nReadRequest = 7;
    EXPECT_EQ(mine->PrepareHistogramNode(&histogram, 0), &histogram);
    EXPECT_EQ(h->nShowTime, 0) << "the host shows it already";
    EXPECT_EQ(h->nReadRequest, 0);

    Node* setter = NodeWithAttributes(&root, {{"ui_histogram_need_back", "1"}, {"ui_histogram_set_name", "T2"}});
    EXPECT_EQ(setter->PrepareHistogramNode(&histogram, 0), &histogram) << "no names: any histogram";
    EXPECT_EQ(h->nReadRequest, 2);
}

TEST(ColorFeaturePreparation, SharedNodeOnlyOnRequest)
{
    Node root;
    EXPECT_EQ(NodeWithAttributes(&root, {{"ui_color_feature_need_back", "0"}})->PrepareColorFeatureNode(nullptr),
              nullptr);
    Node* asking = NodeWithAttributes(&root, {{"ui_color_feature_need_back", "1"}});
    Node given;
    EXPECT_EQ(asking->PrepareColorFeatureNode(&given), &given);
    Node* shared = asking->PrepareColorFeatureNode(nullptr);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, SharedColorFeatureNode());
    EXPECT_TRUE(shared->valueAs<ColorFeatureParamValue>());
    EXPECT_EQ(shared->nType, NODE_TYPE_COLOR_FEATURE);
}

TEST(ModelState, FeatureTextsAndProcessValues)
{
    FeatureTranslateMap() = {{"A", {"a", "甲"}}, {"B", {"b"}}, {"C", {"c", "丙", "x"}}};
    EXPECT_EQ(LookupFeatureTexts({"A", "B", "Z", "C"}), (QStringList{QString::fromUtf8("甲"), QString::fromUtf8("丙")}));
    FeatureTranslateMap().clear();

    SetDeviceSeries(3);
    EXPECT_EQ(GetDeviceSeries(), 3);
    SetFocusNodeNames("FocusPos", "FocusMotion");
    SetFocusStepNodeName("FocusStep");
    QString first, second;
    GetFocusNodeNames(&first, &second);
    EXPECT_EQ(first, "FocusPos");
    EXPECT_EQ(second, "FocusMotion");
    EXPECT_EQ(GetFocusStepNodeName(), "FocusStep");
}

} // namespace
} // namespace TqLoParseUIXml
