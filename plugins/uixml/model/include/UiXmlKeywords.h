#pragma once
// The vocabulary of a module's UI XML: element and attribute names, the
// keyword values of the typed attributes and the fixed parameter names of
// special nodes. Every comparison with them is exact and case-sensitive
// unless the caller says otherwise.
#include <QLatin1String>

namespace TqLoParseUIXml::UiXml {

// A keyword of a string literal, its length known at compile time.
template <int N>
constexpr QLatin1String Keyword(const char (&text)[N])
{
    return QLatin1String(text, N - 1);
}

// Elements. The document element's own tag is not read.
inline constexpr QLatin1String GroupElement = Keyword("Group");
inline constexpr QLatin1String NodeElement = Keyword("Node");
inline constexpr QLatin1String SubNodeElement = Keyword("SubNode");
inline constexpr QLatin1String EnumEntryElement = Keyword("EnumEntry");
inline constexpr QLatin1String RelationListElement = Keyword("RelationList");

// Attributes of Group, Node and SubNode.
namespace Attr {
inline constexpr QLatin1String ParamName = Keyword("ui_param_name");
inline constexpr QLatin1String ParamType = Keyword("ui_param_type");
inline constexpr QLatin1String DisplayType = Keyword("ui_param_display_type");
inline constexpr QLatin1String Type = Keyword("ui_type");
inline constexpr QLatin1String DisplayName = Keyword("ui_display_name");
inline constexpr QLatin1String DisplayNameCn = Keyword("ui_display_cn_name");
inline constexpr QLatin1String DisplayNameEn = Keyword("ui_display_en_name");
inline constexpr QLatin1String Polling = Keyword("ui_param_polling");
inline constexpr QLatin1String Level = Keyword("ui_param_level");
inline constexpr QLatin1String Highlight = Keyword("ui_param_highlight");
inline constexpr QLatin1String WaitForFinish = Keyword("ui_param_waitforfinish");
inline constexpr QLatin1String SubType = Keyword("ui_param_sub_type");
inline constexpr QLatin1String ValidityCheck = Keyword("ui_value_validity_check");
inline constexpr QLatin1String CalipersShowTimer = Keyword("ui_calipers_show_timer");

// Attributes of special elements.
inline constexpr QLatin1String RoiNeedBack = Keyword("ui_roi_need_back");
inline constexpr QLatin1String RoiSeekType = Keyword("ui_roi_seek_type");
inline constexpr QLatin1String ModelFeaturePoints = Keyword("ui_model_feature_points");
inline constexpr QLatin1String RoiNumMin = Keyword("ui_roi_num_min");
inline constexpr QLatin1String RoiNumMax = Keyword("ui_roi_num_max");
inline constexpr QLatin1String RoiParamType = Keyword("ui_roi_param_type");
inline constexpr QLatin1String SubMode = Keyword("ui_param_sub_mode");
inline constexpr QLatin1String CalibEditRelate = Keyword("ui_param_calib_edit_relate");
inline constexpr QLatin1String BoxSize = Keyword("ui_param_boxsize");
inline constexpr QLatin1String RoiData = Keyword("ui_param_roidata");

// Attributes the editors and the panel read from a node's attribute map.
inline constexpr QLatin1String NoteEn = Keyword("ui_param_note_en");
inline constexpr QLatin1String NoteCn = Keyword("ui_param_note_cn");
inline constexpr QLatin1String SliderTip = Keyword("ui_param_slidertip");
inline constexpr QLatin1String SliderTipCn = Keyword("ui_param_slidertip_cn");
inline constexpr QLatin1String ButtonName = Keyword("ui_param_button_name");
inline constexpr QLatin1String ButtonNameCn = Keyword("ui_param_button_cn_name");
inline constexpr QLatin1String SliderReverse = Keyword("ui_param_slider_reverse");
inline constexpr QLatin1String LinkageName = Keyword("ui_param_linkage_name");
inline constexpr QLatin1String UpdateOutlineModelRoi = Keyword("ui_param_update_outline_modelroi");
inline constexpr QLatin1String ModelListFileName = Keyword("ui_model_list_file_name");
inline constexpr QLatin1String ThresholdGetName = Keyword("ui_threshold_get_name");
inline constexpr QLatin1String HistogramShowTimer = Keyword("ui_histogram_show_timer");
inline constexpr QLatin1String HistogramNeedBack = Keyword("ui_histogram_need_back");
inline constexpr QLatin1String HistogramSetName = Keyword("ui_histogram_set_name");
inline constexpr QLatin1String ColorFeatureNeedBack = Keyword("ui_color_feature_need_back");
inline constexpr QLatin1String HintType = Keyword("ui_hint_type");
} // namespace Attr

// Attributes of EnumEntry.
namespace EntryAttr {
inline constexpr QLatin1String Value = Keyword("Value");
inline constexpr QLatin1String Name = Keyword("Name");
inline constexpr QLatin1String DisplayName = Keyword("DisplayName");
inline constexpr QLatin1String IsImplemented = Keyword("pIsImplemented");
inline constexpr QLatin1String IsAvailable = Keyword("pIsAvailable");
inline constexpr QLatin1String IsLocked = Keyword("pIsLocked");
} // namespace EntryAttr

// Values of ui_param_type.
namespace ParamType {
inline constexpr QLatin1String Integer = Keyword("Integer");
inline constexpr QLatin1String Boolean = Keyword("Boolean");
inline constexpr QLatin1String Float = Keyword("Float");
inline constexpr QLatin1String String = Keyword("String");
inline constexpr QLatin1String StringReg = Keyword("StringReg");
inline constexpr QLatin1String Command = Keyword("Command");
inline constexpr QLatin1String Enumeration = Keyword("Enumeration");
} // namespace ParamType

// ui_type of a region node.
inline constexpr QLatin1String RoiParamType = Keyword("roi_param");

// Values of ui_param_display_type, in the order of their editor kinds.
namespace Display {
inline constexpr QLatin1String Tip = Keyword("tip");
inline constexpr QLatin1String CheckBox = Keyword("checkbox");
inline constexpr QLatin1String SpinBox = Keyword("spinbox");
inline constexpr QLatin1String SliderSpinBox = Keyword("slider_spinbox");
inline constexpr QLatin1String RangeSpinBox = Keyword("rangespinbox");
inline constexpr QLatin1String RangeSlider = Keyword("rangeslider");
inline constexpr QLatin1String MarksSlider = Keyword("marksslider");
inline constexpr QLatin1String MaskRoi = Keyword("mask_roi");
inline constexpr QLatin1String FindRoi = Keyword("find_roi");
inline constexpr QLatin1String ComboBox = Keyword("combobox");
inline constexpr QLatin1String ComboBoxButton = Keyword("combobox_button");
inline constexpr QLatin1String Button = Keyword("button");
inline constexpr QLatin1String RadioGroup = Keyword("radiogroup");
inline constexpr QLatin1String LineEdit = Keyword("lineedit");
inline constexpr QLatin1String Label = Keyword("label");
inline constexpr QLatin1String BaseImage = Keyword("baseimage_ctrl");
inline constexpr QLatin1String IfModule = Keyword("Ifmodule_ctrl");
inline constexpr QLatin1String AwbForm = Keyword("awb_form");
inline constexpr QLatin1String CcmForm = Keyword("ccm_form");
inline constexpr QLatin1String SubSource = Keyword("sub_source");
inline constexpr QLatin1String Straw = Keyword("rangstraw");
inline constexpr QLatin1String RangeAddless = Keyword("rangaddless");
inline constexpr QLatin1String ImageRoi = Keyword("image_roi");
inline constexpr QLatin1String Light = Keyword("light_ctrl");
inline constexpr QLatin1String MultiCheckComboBox = Keyword("multicheck_combobox");
inline constexpr QLatin1String ModelList = Keyword("modellist");
inline constexpr QLatin1String ColorFeature = Keyword("colorfeature");
inline constexpr QLatin1String HistEdit = Keyword("hist_edit");
inline constexpr QLatin1String ColorRange = Keyword("rangcircle");
inline constexpr QLatin1String BaseImageFixtureTip = Keyword("BaseimageFixtureEnableTip");
inline constexpr QLatin1String FixtureEnable = Keyword("fixture_enable_ctrl");
inline constexpr QLatin1String Focus = Keyword("focus_ctrl");
inline constexpr QLatin1String RotateImage = Keyword("rotoimg_ctrl");
inline constexpr QLatin1String CodeSelect = Keyword("codeselect_ctrl");
inline constexpr QLatin1String FocusPosition = Keyword("focus_position");
inline constexpr QLatin1String TemplateTrain = Keyword("color_recog_template_train");
inline constexpr QLatin1String LogicJudge = Keyword("logicjudge_ctrl");
inline constexpr QLatin1String ConditionJudge = Keyword("conditionjudge_ctrl");
inline constexpr QLatin1String CombinationJudge = Keyword("combinationjudge_ctrl");
inline constexpr QLatin1String AnomalyModel = Keyword("AnomalyDetectModelCtrl");
inline constexpr QLatin1String TrainButton = Keyword("TrainButton");
inline constexpr QLatin1String Calculator = Keyword("calculator_ctrl");
inline constexpr QLatin1String Script = Keyword("ScriptCtrl");
inline constexpr QLatin1String RegExpEdit = Keyword("reg_exp_edit");
} // namespace Display

// Parameter names that make or mark special nodes, and the fixed names the
// reader gives special nodes (a non-empty ui_param_name replaces them).
namespace Name {
inline constexpr QLatin1String CustomPrefix = Keyword("custom_");
inline constexpr QLatin1String ModelRoiPart = Keyword("ModelRoi");
inline constexpr QLatin1String BaseImageModelRoi = Keyword("BaseimageModelRoi");
inline constexpr QLatin1String AngleMeasureRoi = Keyword("AnglemeasureRoi");
inline constexpr QLatin1String EditCalibPoint = Keyword("MatchCalibEditCalibPoint");
inline constexpr QLatin1String AreaFocus = Keyword("AreaFocus");
inline constexpr QLatin1String MirrorXEnable = Keyword("MirrorXEnable");
inline constexpr QLatin1String ImageRoi = Keyword("custom_image_roi");
inline constexpr QLatin1String OcrModel = Keyword("LOTQR_CUSTOM_OCR_MODEL");
inline constexpr QLatin1String Light = Keyword("LOTQR_CUSTOM_LIGHT");
inline constexpr QLatin1String LogicJudge = Keyword("LOTQR_CUSTOM_LOGIC_JUDGE");
inline constexpr QLatin1String ConditionJudge = Keyword("LOTQR_CUSTOM_CONDITION_JUDGE");
inline constexpr QLatin1String CombinationJudge = Keyword("LOTQR_CUSTOM_COMBINATION_JUDGE");
inline constexpr QLatin1String AnomalyModel = Keyword("LOTQR_CUSTOM_AnomalyDetectModel");
inline constexpr QLatin1String TemplateTrain = Keyword("LOTQR_CUSTOM_TEMPLATE_TRAIN");
inline constexpr QLatin1String VariableCalc = Keyword("LOTQR_CUSTOM_VARIABLE_CALC");
inline constexpr QLatin1String Script = Keyword("LOTQR_CUSTOM_SCRIPT_NODE");
inline constexpr QLatin1String RegExpRuleEdit = Keyword("LOTQR_CUSTOM_REGEXP_RULE_EDIT");
} // namespace Name

// ui_param_sub_mode that switches a sub-source to automatic mode.
inline constexpr QLatin1String AutoSubMode = Keyword("auto");

} // namespace TqLoParseUIXml::UiXml
