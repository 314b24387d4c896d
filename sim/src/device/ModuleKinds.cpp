#include "device/ModuleKinds.h"

#include <cctype>

#include "device/SchemeEngine.h"

namespace camsim {

namespace {
// The fields every parameter has; the rest keep their defaults.
ParameterSpec basic(const std::string& feature, ParameterSpec::Type type, const char* en, const char* cn, double min,
                    double max, Json::Value value)
{
    ParameterSpec p;
    p.feature = feature;
    p.type = type;
    p.displayName = en;
    p.displayNameCn = cn;
    p.min = min;
    p.max = max;
    p.defaultValue = std::move(value);
    return p;
}
ParameterSpec integer(const std::string& feature, const char* en, const char* cn, int min, int max, int value)
{
    return basic(feature, ParameterSpec::Integer, en, cn, double(min), double(max), Json::Value(value));
}
ParameterSpec real(const std::string& feature, const char* en, const char* cn, double min, double max, double value)
{
    return basic(feature, ParameterSpec::Float, en, cn, min, max, Json::Value(value));
}
ParameterSpec choice(const std::string& feature, const char* en, const char* cn,
                     std::vector<std::pair<std::string, int64_t>> entries, int value)
{
    ParameterSpec p = basic(feature, ParameterSpec::Enumeration, en, cn, 0, 0, Json::Value(value));
    p.entries = std::move(entries);
    return p;
}
ParameterSpec flag(const std::string& feature, const char* en, const char* cn, bool value)
{
    return basic(feature, ParameterSpec::Boolean, en, cn, 0, 1, Json::Value(value));
}
// A limit that decides OK/NG rather than how the tool works.
ParameterSpec limit(ParameterSpec p)
{
    p.judgement = true;
    return p;
}
ParameterSpec text(const std::string& feature, const char* en, const char* cn, int maxLength)
{
    return basic(feature, ParameterSpec::Text, en, cn, 0, double(maxLength), Json::Value(""));
}
ParameterSpec advanced(ParameterSpec p)
{
    p.advanced = true;
    return p;
}
// A read-only integer node the camera computes; hidden nodes only serve
// other parameters (their availability or lock).
ParameterSpec derived(const std::string& feature, const char* en, const char* cn, int max,
                      decltype(ParameterSpec::derive) derive)
{
    ParameterSpec p = integer(feature, en, cn, 0, max, 0);
    p.derive = std::move(derive);
    p.hidden = true;
    return p;
}

// A row of the client's own (no feature behind it): what it edits is named
// in its UI attributes.
ParameterSpec uiRow(const char* displayType, const char* en, const char* cn,
                    std::map<std::string, std::string> attributes = {})
{
    ParameterSpec p;
    p.displayType = displayType;
    p.displayName = en;
    p.displayNameCn = cn;
    p.uiAttributes = std::move(attributes);
    return p;
}

// A row of device features kept outside the modules (the sensor's).
ParameterSpec deviceFeatureRow(const char* feature, const char* type, const char* en, const char* cn)
{
    return uiRow("", en, cn, {{"ui_param_name", feature}, {"ui_param_type", type}, {"ui_display_name", feature}});
}

// The point counts, the point table the client edits (its button names
// the two counts) and the export of the computed calibration.
std::vector<ParameterSpec> matchCalibParameters()
{
    ParameterSpec edit = uiRow("button", "Calibration points", "标定点",
                               {{"ui_param_name", "MatchCalibEditCalibPoint"},
                                {"ui_display_name", "MatchCalibEditCalibPoint"},
                                {"ui_param_button_name", "Edit"},
                                {"ui_param_button_cn_name", "编辑"},
                                {"ui_param_calib_edit_relate", "MatchcalibTranslateTimes,MatchcalibRotateTimes"}});
    // The client shows the counts the point table wrote.
    edit.relations = {"MatchcalibTranslateTimes", "MatchcalibRotateTimes"};
    ParameterSpec exportData = uiRow("button", "Calibration data", "标定数据",
                                     {{"ui_param_name", "MatchCalibExportIcwal"},
                                      {"ui_display_name", "MatchCalibExportIcwal"},
                                      {"ui_param_button_name", "Export"},
                                      {"ui_param_button_cn_name", "导出"}});
    return {integer("MatchcalibTranslateTimes", "Translations", "平移次数", 3, 16, 9),
            integer("MatchcalibRotateTimes", "Rotations", "旋转次数", 0, 8, 3),
            edit,
            exportData,
            choice("MatchcalibUnit", "Unit", "单位", {{"mm", 0}, {"um", 1}}, 0)};
}

// A region row: the region node (read and written as the module's region
// document "Roi", or the model region) under a row of the same display type.
// The find and the mask region of a module share one name.
ParameterSpec regionRow(const char* displayType, const char* en, const char* cn, const std::string& name,
                        const char* shapes, int min, int max, std::map<std::string, std::string> extra = {})
{
    ParameterSpec region = uiRow(displayType, en, cn,
                                 {{"ui_type", "roi_param"},
                                  {"ui_param_name", name},
                                  {"ui_roi_param_type", shapes},
                                  {"ui_roi_num_min", std::to_string(min)},
                                  {"ui_roi_num_max", std::to_string(max)}});
    region.uiAttributes.insert(extra.begin(), extra.end());
    ParameterSpec row = uiRow(displayType, en, cn, {{"ui_display_name", name + "_" + displayType}});
    row.subParameters = {region};
    return row;
}

// Code reading: the code kinds to look for, chosen on a grid of their
// pictures (the mask is the chosen kinds' bits).
ParameterSpec codeKinds()
{
    ParameterSpec row = uiRow("codeselect_ctrl", "Code kinds", "码制", {{"ui_display_name", "CoderecogCodeSelect"}});
    row.subParameters = {integer("CoderecogCodeMask", "Code kinds chosen", "所选码制", 0, 31, 31),
                         choice("CoderecogCodeKinds", "Code kind", "码制",
                                {{"QRCode", 1}, {"DataMatrix", 2}, {"Code128", 4}, {"Code39", 8}, {"EAN13", 16}}, 1)};
    return row;
}

// The colour area: pixels whose hue lies between the two hues (degrees,
// counter-clockwise from red; a range may wrap through red).
std::vector<ParameterSpec> colorAreaParameters()
{
    ParameterSpec hues = uiRow("rangcircle", "Hue range", "色调范围", {{"ui_display_name", "ColorareaHueRange"}});
    hues.subParameters = {integer("ColorareaHueLow", "Lower hue", "色调下限", 0, 359, 0),
                          integer("ColorareaHueHigh", "Upper hue", "色调上限", 0, 359, 60)};
    // The region's hue, saturation and brightness histograms, read back
    // whenever the hues are written.
    for (ParameterSpec& hue : hues.subParameters)
        hue.uiAttributes = {{"ui_color_feature_need_back", "1"}};
    ParameterSpec feature = uiRow("colorfeature", "Colour feature", "颜色特征",
                                  {{"ui_param_name", "ColorareaFeature"}, {"ui_display_name", "ColorareaFeature"}});
    return {hues, feature, regionRow("find_roi", "Find region", "查找区域", "ColorareaRoi", "box,circle,polygon", 1, 1)};
}

// An earlier tool's output to send: "<module id> <module name>.<output>",
// chosen from the camera's subscription menu.
ParameterSpec subSource()
{
    ParameterSpec p = text("FormatSubSource", "Source", "数据来源", 127);
    p.displayType = "sub_source";
    return p;
}

// The base image's sources: the camera's current picture and a stored one
// are the camera's commands; a PC picture is the host's upload.
ParameterSpec baseImageSources()
{
    ParameterSpec row = uiRow("baseimage_ctrl", "Base image", "基准图像", {{"ui_display_name", "BaseimageSource"}});
    row.subParameters = {uiRow("", "Current image", "当前图像",
                               {{"ui_param_name", "CommandDeviceBaseImageCurrent"}, {"ui_param_type", "Command"}}),
                         uiRow("", "Stored image", "历史图像",
                               {{"ui_param_name", "CommandSaveImgImportBaseImage"}, {"ui_param_type", "Command"}}),
                         uiRow("", "PC image", "本地图像")};
    return row;
}

// A judgement's table, edited by the client's own editor (the display type
// names it); its menu offers the earlier tools' outputs of the sub types.
ParameterSpec judgeRow(const char* displayType, const char* en, const char* cn, const char* subTypes)
{
    return uiRow(displayType, en, cn, {{"ui_param_sub_type", subTypes}});
}

// Position correction from the base image (the client asks for a base image first).
ParameterSpec fixtureEnable()
{
    ParameterSpec p = flag("BaseimageSubFixtureEnable", "Position correction", "位置修正", false);
    p.displayType = "fixture_enable_ctrl";
    return p;
}

// The image source: exposure steps of 100 us, locked while automatic
// exposure chooses it, so the client re-reads it when that switches.
std::vector<ParameterSpec> imageParameters()
{
    ParameterSpec exposure = integer("ImageExposureTime", "Exposure time (us)", "曝光时间(us)", 100, 100000, 5000);
    exposure.increment = 100;
    exposure.lockedNode = "ImageExposureLocked";
    ParameterSpec automatic = flag("ImageAutoExposure", "Automatic exposure", "自动曝光", false);
    automatic.relations = {"ImageExposureTime"};
    ParameterSpec locked = derived("ImageExposureLocked", "Exposure set automatically", "曝光由相机设定", 1,
                                   [](const Json::Value& params, const ModuleOutcome*) {
                                       const Json::Value& on = params["ImageAutoExposure"];
                                       return int64_t(on.isBool() ? on.asBool() : on.isNumeric() && on.asDouble() != 0);
                                   });
    // The sensor's read-out window and mirror (device features, not the module's).
    ParameterSpec window = uiRow("image_roi", "Image region", "图像区域", {{"ui_display_name", "custom_image_roi"}});
    window.subParameters = {deviceFeatureRow("Width", "Integer", "Width", "宽度"),
                            deviceFeatureRow("Height", "Integer", "Height", "高度"),
                            deviceFeatureRow("OffsetX", "Integer", "Offset X", "水平偏移"),
                            deviceFeatureRow("OffsetY", "Integer", "Offset Y", "垂直偏移")};
    // White balance gains (R, G, B, 0-4095) and the colour matrix (three rows
    // of -15.99 to 15.99), each a text of numbers that ends with a comma.
    ParameterSpec balance = text("ImageAwbGains", "White balance", "白平衡", 63);
    balance.displayType = "awb_form";
    balance.defaultValue = "1024,1024,1024,";
    ParameterSpec matrix = text("ImageCcmMatrix", "Colour matrix", "颜色校正矩阵", 127);
    matrix.displayType = "ccm_form";
    matrix.defaultValue = "1.00,0.00,0.00,0.00,1.00,0.00,0.00,0.00,1.00,";
    ParameterSpec mirror = deviceFeatureRow("MirrorXEnable", "Boolean", "Mirror horizontally", "水平镜像");
    mirror.displayType = "checkbox";
    // The lens: two focus commands with the focus area between them, and the
    // lens position under its target.
    ParameterSpec focus = uiRow("focus_ctrl", "Focus", "对焦", {{"ui_display_name", "FocusControl"}});
    focus.subParameters = {
        uiRow("", "Auto focus", "自动对焦", {{"ui_param_name", "FocusAuto"}, {"ui_param_type", "Command"}}),
        uiRow("", "Area focus", "区域对焦",
              {{"ui_param_name", "AreaFocus"}, {"ui_param_roidata", "FocusAreaRoi"}, {"ui_param_boxsize", "FocusAreaSize"}}),
        uiRow("", "Fine focus", "精细对焦", {{"ui_param_name", "FocusFine"}, {"ui_param_type", "Command"}})};
    focus.subParameters.front().uiAttributes["ui_param_linkage_name"] = "FocusStatus";
    focus.uiAttributes["ui_param_linkage_name"] = "FocusStatus";
    ParameterSpec lens = uiRow("focus_position", "Lens position", "镜头位置", {{"ui_display_name", "FocusLens"}});
    lens.subParameters = {deviceFeatureRow("FocusPosition", "Integer", "Position", "位置"),
                          deviceFeatureRow("FocusTargetPosition", "Integer", "Target", "目标")};
    // The ring light: the place enumeration, its switch and the aiming light.
    ParameterSpec light = uiRow("light_ctrl", "Light", "光源", {{"ui_display_name", "LightControl"}});
    light.subParameters = {deviceFeatureRow("LightPosition", "Enumeration", "Light position", "光源位置"),
                           deviceFeatureRow("LightEnable", "Boolean", "Light on", "光源开启"),
                           deviceFeatureRow("SightMode", "Enumeration", "Aiming light", "瞄准光")};
    // The trigger delay is the IO lines' "LineTriggerDelay" under a second
    // name; the button opens the host's IO settings (a panel action, not a
    // command the camera runs).
    ParameterSpec triggerDelay = deviceFeatureRow("TriggerDelay", "Integer", "Trigger delay (us)", "触发延时(us)");
    triggerDelay.displayType = "spinbox";
    ParameterSpec ioSettings = uiRow("button", "IO Settings", "IO设置",
                                     {{"ui_param_name", "IOParamOption"},
                                      {"ui_param_type", "Command"},
                                      {"ui_display_name", "IOParamOption"},
                                      {"ui_param_button_name", "IO Settings"},
                                      {"ui_param_button_cn_name", "IO设置"}});
    return {exposure, real("ImageGain", "Gain (dB)", "增益(dB)", 0, 24, 0), automatic, locked, window, mirror,
            balance, matrix, light, focus, lens, triggerDelay, ioSettings};
}

// An output module's switch: off for a new module, a node only (the
// client's output page shows it as a check box). A switched-off output
// does not run.
ParameterSpec outputSwitch(const std::string& feature, const char* en, const char* cn)
{
    ParameterSpec p = flag(feature, en, cn, false);
    p.hidden = true;
    return p;
}

// How the project result decides the scheme's verdict: every tool OK, the
// last judgement, or the operator's list of results ("AlgoPrivate"). A
// node only: the client's output page chooses it.
ParameterSpec logicType()
{
    ParameterSpec p = choice("LogicType", "Logic type", "逻辑类型",
                             {{"AllTools", kLogicAllTools}, {"LastJudgement", kLogicLastJudgement},
                              {"CustomLogic", kLogicCustom}},
                             kLogicLastJudgement);
    p.hidden = true;
    return p;
}

// The IO output: which output line pulses when the scheme is OK and which
// when it is NG, and for how long.
std::vector<ParameterSpec> ioModuleParameters()
{
    const std::vector<std::pair<std::string, int64_t>> lines = {
        {"Off", 0}, {"Line0", 1}, {"Line1", 2}, {"Line2", 3}, {"Line3", 4}};
    return {outputSwitch("iomodule_enable", "IO output on", "IO输出开启"), choice("IomoduleOkLine", "Line on OK", "OK输出线", lines, 0),
            choice("IomoduleNgLine", "Line on NG", "NG输出线", lines, 0),
            integer("IomodulePulseWidth", "Pulse width (ms)", "脉冲宽度(ms)", 1, 1000, 100)};
}

std::vector<ParameterSpec> blobCountParameters()
{
    ParameterSpec threshold = integer("BlobcountThreshold", "Threshold", "阈值", 0, 255, 128);
    threshold.displayType = "slider_spinbox";
    threshold.uiAttributes = {
        {"ui_param_note_en", "Pixels brighter than this (or darker, by polarity) form blobs."},
        {"ui_param_note_cn", "亮于(或按极性暗于)此值的像素组成斑点。"},
        {"ui_param_slidertip", "Dark;;Bright"},
        {"ui_param_slidertip_cn", "暗;;亮"},
    };
    ParameterSpec polarity = choice("BlobcountPolarity", "Polarity", "极性", {{"Dark", 0}, {"Bright", 1}}, 1);
    polarity.entryAvailable = {{"Bright", "BlobcountBrightAvailable"}};
    // Every sensor of this camera thresholds both ways; the node lets the
    // entry be withdrawn where one could not (a scheme that sets the
    // module's "BlobcountBrightAvailable" to 0 plays such a sensor).
    ParameterSpec brightAvailable = derived("BlobcountBrightAvailable", "Bright blobs can be counted",
                                            "可统计亮斑点", 1, [](const Json::Value& params, const ModuleOutcome*) {
                                                const Json::Value& v = params["BlobcountBrightAvailable"];
                                                return int64_t(v.isIntegral() ? v.asInt64() : 1);
                                            });
    ParameterSpec range;
    range.type = ParameterSpec::Integer;
    range.displayName = "Count range";
    range.displayNameCn = "数量范围";
    range.displayType = "rangespinbox";
    range.judgement = true;
    range.uiAttributes = {{"ui_display_name", "BlobcountCountRange"}};
    range.subParameters = {integer("BlobcountNumberLimitLow", "Count lower limit", "数量下限", 0, 10000, 1),
                           integer("BlobcountNumberLimitHigh", "Count upper limit", "数量上限", 0, 10000, 100)};
    ParameterSpec lastCount = derived("BlobcountLastCount", "Blobs found last run", "上次运行的斑点数", 1000000,
                                      [](const Json::Value&, const ModuleOutcome* last) {
                                          return int64_t(last && last->ran ? last->resultCount : 0);
                                      });
    lastCount.hidden = false;
    lastCount.polling = true;
    lastCount.displayType = "label";
    // The grey histogram of the region, its threshold line on the threshold.
    ParameterSpec histogram = uiRow("hist_edit", "Histogram", "直方图",
                                    {{"ui_param_name", "CommandRegionHistogram"},
                                     {"ui_display_name", "CommandRegionHistogram"},
                                     {"ui_threshold_get_name", "BlobcountThreshold"},
                                     {"ui_histogram_set_name", "BlobcountThreshold"},
                                     {"ui_param_button_name", "Histogram"},
                                     {"ui_param_button_cn_name", "直方图"}});
    // The line sets the threshold: the client shows what it wrote.
    histogram.relations = {"BlobcountThreshold"};
    return {threshold,
            histogram,
            regionRow("find_roi", "Find region", "查找区域", "BlobcountRoi", "box,circle,polygon", 1, 1),
            regionRow("mask_roi", "Mask regions", "屏蔽区域", "BlobcountRoi", "box,circle,polygon", 1, 4),
            polarity,
            brightAvailable,
            advanced(integer("BlobcountMinArea", "Minimum area (px)", "最小面积(像素)", 1, 1000000, 20)),
            advanced(flag("BlobcountIgnoreBorder", "Ignore regions touching the border", "忽略接触边界的区域", false)),
            range,
            lastCount};
}

std::vector<ParameterSpec> edgeFindParameters()
{
    ParameterSpec direction =
        choice("EdgefindDirection", "Direction", "方向", {{"LeftToRight", 0}, {"TopToBottom", 1}}, 0);
    direction.displayType = "radiogroup";
    // The edge is looked for along the box's rows or columns.
    return {integer("EdgefindThreshold", "Contrast threshold", "对比度阈值", 1, 255, 30), direction,
            regionRow("find_roi", "Find region", "查找区域", "EdgefindRoi", "box", 1, 1),
            choice("EdgefindPolarity", "Edge polarity", "边缘极性", {{"Any", 0}, {"DarkToBright", 1}, {"BrightToDark", 2}}, 0),
            limit(real("EdgefindMeasureLimitLow", "Position lower limit (px)", "位置下限(像素)", 0, 100000, 0)),
            limit(real("EdgefindMeasureLimitHigh", "Position upper limit (px)", "位置上限(像素)", 0, 100000, 100000))};
}

// The branch runs its tools when the subscribed output gives the chosen
// result; its tools run on the image it keeps while the operator edits them.
std::vector<ParameterSpec> branchParameters()
{
    ParameterSpec source = text("SINGLE_if_sub_status", "Condition source", "条件来源", 255);
    source.hidden = true;
    ParameterSpec image = text("IfmoduleExternAlgoRunImgName", "Branch image", "分支图像", 63);
    image.defaultValue = "BranchBaseImage";
    image.hidden = true;
    return {source, choice("IfmoduleIfJudgeCondition", "Run when the result is", "结果为此时运行", {{"NG", 0}, {"OK", 1}}, 1),
            integer("IfmodulePriFixtureEnable", "Position correction", "位置修正", 0, 1, 0), image};
}

// Character recognition: the text to expect and the models to read with,
// the camera's own and uploaded ones (see OcrModelFunction.h).
std::vector<ParameterSpec> ocrParameters()
{
    ParameterSpec models = uiRow("modellist", "Character model", "字符模型",
                                 {{"ui_display_name", "OcrModelList"}, {"ui_model_list_file_name", "OcrModelListFile;ocr"}});
    models.subParameters = {deviceFeatureRow("OcrModelListFile", "String", "Model list", "模型列表"),
                            deviceFeatureRow("OcrModelDelete", "String", "Delete model", "删除模型"),
                            deviceFeatureRow("OcrModelSelect", "String", "Current model", "当前模型")};
    return {text("OcrExpected", "Expected text (empty: any)", "期望内容(空为任意)", 63), models};
}

// Anomaly detection: the training sets and the model row (the client's own
// editor), three working parameters, the train button and the score limit;
// the sets and the model are the anomaly function's (AnomalyFunction.h).
std::vector<ParameterSpec> anomalyParameters()
{
    ParameterSpec model = uiRow("AnomalyDetectModelCtrl", "Model", "模型", {{"ui_display_name", "AnomalyDetectModel"}});
    ParameterSpec save = flag("AnomalyDetectSaveImgEnable", "Keep the NG pictures", "保存NG图像", false);
    save.displayType = "checkbox";
    ParameterSpec train = uiRow("TrainButton", "Train the model", "训练模型",
                                {{"ui_param_name", "AnomalyDetectStartTrain"},
                                 {"ui_param_type", "Command"},
                                 {"ui_display_name", "AnomalyDetectStartTrain"},
                                 {"ui_param_button_name", "Train"},
                                 {"ui_param_button_cn_name", "训练"}});
    return {model,
            save,
            choice("AnomalyDetectCellMode", "Cell mode", "单元模式", {{"Fine", 0}, {"Coarse", 1}}, 0),
            integer("AnomalyDetectCellSize", "Cell size (px)", "单元尺寸(像素)", 8, 64, 16),
            train,
            limit(integer("AnomalyDetectScoreLimit", "Score upper limit", "分数上限", 0, 255, 20))};
}

// Colour recognition: the template row (the client's training dialog over
// ColorTemplateFunction.h) with the three settings its dialog shows, a find
// region and the tag the result must name.
std::vector<ParameterSpec> colorRecognitionParameters()
{
    ParameterSpec templates = uiRow("color_recog_template_train", "Colour template", "颜色模板",
                                    {{"ui_display_name", "ColorrecognitionTemplate"}});
    ParameterSpec brightness = flag("ColorrecognitionIgnoreBrightness", "Ignore brightness", "忽略亮度", false);
    ParameterSpec tolerance = choice("ColorrecognitionTolerance", "Tolerance", "容差",
                                     {{"Strict", 0}, {"Normal", 1}, {"Loose", 2}}, 1);
    tolerance.displayType = "marksslider";
    templates.subParameters = {
        choice("ColorrecognitionColorSpace", "Colour space", "颜色空间", {{"RGB", 0}, {"HSV", 1}}, 0), brightness,
        tolerance};
    templates.modelSetting = true;
    return {templates, regionRow("find_roi", "Find region", "查找区域", "ColorrecognitionRoi", "box", 1, 1),
            limit(text("ColorrecognitionExpectedTag", "Expected tag (empty: any)", "期望标签(空为任意)", 63))};
}

// A communication module's switch: named "<kind>_enable", off for a new
// module, a node of the module only (the client's list shows it as a check
// box). It breaks the kind-prefix rule because that is the name the client
// reads.
ParameterSpec communicationSwitch(const std::string& kindName)
{
    ParameterSpec p = flag(kindName + "_enable", "Enabled", "启用", false);
    p.hidden = true;
    return p;
}

ParameterSpec address(const std::string& feature, const char* en, const char* cn, const char* value)
{
    ParameterSpec p = text(feature, en, cn, 15);
    p.defaultValue = value;
    return p;
}

std::vector<ModuleKind> communicationKinds()
{
    const auto kind = [](const char* name, const char* en, const char* cn, const char* description,
                         const char* descriptionCn, std::vector<ParameterSpec> parameters) {
        parameters.insert(parameters.begin(), communicationSwitch(name));
        return ModuleKind{name, 3, en, cn, "Communication", "通信", "Communication", "通信",
                          description, descriptionCn, std::move(parameters)};
    };
    return {kind("tcpserver", "TCP server", "TCP服务器", "Sends the scheme's output to the clients that connect",
                 "向连接的客户端发送方案输出", {integer("TcpserverPort", "Port", "端口", 1, 65535, 6000)}),
            kind("tcpclient", "TCP client", "TCP客户端", "Sends the scheme's output to a server",
                 "向服务器发送方案输出",
                 {address("TcpclientServerIp", "Server IP", "服务器IP", "192.168.1.100"),
                  integer("TcpclientServerPort", "Server port", "服务器端口", 1, 65535, 6000)}),
            kind("udp", "UDP", "UDP", "Sends the scheme's output as datagrams", "以数据报发送方案输出",
                 {address("UdpTargetIp", "Target IP", "目标IP", "192.168.1.100"),
                  integer("UdpTargetPort", "Target port", "目标端口", 1, 65535, 6001)}),
            kind("serial", "Serial port", "串口", "Sends the scheme's output over the serial port",
                 "通过串口发送方案输出",
                 {choice("SerialBaudRate", "Baud rate", "波特率",
                         {{"Baud9600", 9600}, {"Baud19200", 19200}, {"Baud38400", 38400}, {"Baud57600", 57600},
                          {"Baud115200", 115200}},
                         115200),
                  choice("SerialParity", "Parity", "校验位", {{"None", 0}, {"Odd", 1}, {"Even", 2}}, 0)})};
}

void collectFeatures(const std::vector<ParameterSpec>& parameters, std::vector<const ParameterSpec*>& out)
{
    for (const auto& p : parameters) {
        if (!p.feature.empty())
            out.push_back(&p);
        collectFeatures(p.subParameters, out);
    }
}
} // namespace

const std::vector<ModuleKind>& moduleKinds()
{
    static const std::vector<ModuleKind> kinds = [] {
        std::vector<ModuleKind> k = {
            {"image", 1, "Image source", "图像源", "Input", "输入", "Input", "输入",
             "Takes the next image from the camera", "从相机获取下一幅图像",
             imageParameters()},
            {"baseimage", 0, "Base image", "基准图像", "", "", "", "", "The scheme's reference image", "方案的基准图像",
             {flag("BaseimageEnable", "Use a base image", "使用基准图像", false),
              baseImageSources(),
              fixtureEnable(),
              // The client's hint, named for the relation that shows it only
              // while position correction is off.
              uiRow("BaseimageFixtureEnableTip", "Fixture", "位置修正",
                    {{"ui_display_name", "BaseimageFixtureEnableTip"}, {"ui_param_name", "BaseimageFixtureEnableTip"}}),
              // The model region: the camera teaches the edge points inside it.
              regionRow("find_roi", "Model region", "模型区域", "BaseimageModelRoi", "box", 1, 1,
                        {{"ui_model_feature_points", "1"}}),
              uiRow("rotoimg_ctrl", "Model", "模型",
                    {{"ui_param_name", "BaseimageModelImage"}, {"ui_display_name", "BaseimageModelImage"}})}},
            {"blobcount", 2, "Blob count", "斑点计数", "Count", "计数", "Presence", "有无检测",
             "Counts connected regions above or below a threshold", "统计阈值分割后的连通区域个数",
             blobCountParameters()},
            {"edgefind", 2, "Edge position", "边缘位置", "Measure", "测量", "Position", "定位",
             "Finds the first edge along a direction and measures its position", "沿方向查找第一个边缘并测量其位置",
             edgeFindParameters()},
            {"intensitymeasure", 2, "Brightness", "亮度检测", "Measure", "测量", "Measure", "测量",
             "Measures the mean grey value of the region", "测量区域的平均灰度",
             {regionRow("find_roi", "Find region", "查找区域", "IntensitymeasureRoi", "box,circle,polygon", 1, 1),
              regionRow("mask_roi", "Mask regions", "屏蔽区域", "IntensitymeasureRoi", "box,circle,polygon", 1, 4),
              limit(real("IntensitymeasureMeasureLimitLow", "Mean lower limit", "均值下限", 0, 255, 50)),
              limit(real("IntensitymeasureMeasureLimitHigh", "Mean upper limit", "均值上限", 0, 255, 200))}},
            {"coderecog", 2, "Code reading", "读码", "Identify", "识别", "Identify", "识别",
             "Reads the bar code in the region", "读取区域内的条码",
             {text("CoderecogExpected", "Expected text (empty: any)", "期望内容(空为任意)", 63),
              integer("CoderecogMaxCount", "Codes to read", "读码个数", 1, 8, 1), codeKinds(),
              regionRow("find_roi", "Find region", "查找区域", "CoderecogRoi", "box,circle,polygon", 1, 1),
              // The module's "AlgoRegExp" (see FilterRules.h), edited by the client's rule editor.
              uiRow("reg_exp_edit", "Filter rules", "过滤规则",
                    {{"ui_display_name", "CoderecogFilterRules"}, {"ui_param_button_name", "Edit"},
                     {"ui_param_button_cn_name", "编辑"}})}},
            {"ocr", 2, "Character recognition", "字符识别", "Identify", "识别", "Identify", "识别",
             "Reads the characters in the region with the chosen model", "用所选模型识别区域内的字符",
             ocrParameters()},
            {"anomalydetect", 2, "Anomaly detection", "异常检测", "DeepLearning", "深度学习", "Appearance", "外观",
             "Tells parts that differ from the taught OK images", "找出与示教OK图像不同的零件",
             anomalyParameters()},
            {"colorrecognition", 2, "Colour recognition", "颜色识别", "Identify", "识别", "Identify", "识别",
             "Names the taught colour tag nearest to the region's colour", "识别与区域颜色最接近的示教颜色标签",
             colorRecognitionParameters()},
            {"colorarea", 2, "Color area", "颜色面积", "Count", "计数", "Presence", "有无检测",
             "Counts the pixels whose hue lies in the range", "统计色调在范围内的像素个数",
             colorAreaParameters()},
            {"colormatch", 2, "Color match", "颜色匹配", "Match", "匹配", "Appearance", "外观",
             "Compares the colours of the region with the taught template", "将区域颜色与示教模板比较",
             {integer("ColormatchTolerance", "Colour tolerance", "颜色容差", 0, 255, 30),
              regionRow("find_roi", "Find region", "查找区域", "ColormatchRoi", "box,circle,polygon", 1, 1),
              limit(integer("ColormatchSimilarityLimit", "Similarity lower limit", "相似度下限", 0, 100, 80))}},
            {"patternmatch", 2, "Pattern match", "图案匹配", "Match", "匹配", "Appearance", "外观",
             "Finds the taught pattern in the region and scores its similarity", "在区域内查找示教图案并评估相似度",
             {integer("PatternmatchAngleRange", "Angle range (deg)", "角度范围(度)", 0, 180, 15),
              regionRow("find_roi", "Find region", "查找区域", "PatternmatchRoi", "box", 1, 1),
              limit(integer("PatternmatchSimilarityLimitLow", "Similarity lower limit", "相似度下限", 0, 100, 60)),
              limit(integer("PatternmatchSimilarityLimitHigh", "Similarity upper limit", "相似度上限", 0, 100, 100))}},
            {"matchcalib", 2, "Match calibration", "匹配标定", "Calibration", "标定", "", "",
             "Turns image positions into world coordinates from matched points", "根据匹配点将图像坐标转换为实际坐标",
             matchCalibParameters()},
            {"ifmodule", 2, "Branch", "分支", "Logic", "逻辑", "", "",
             "Runs the tools inside it when its condition holds", "条件满足时运行其内部的工具",
             branchParameters()},
            {"format", 5, "Output format", "格式化输出", "Output", "输出", "Output", "输出",
             "Joins the tools' results into the text sent after each image", "将工具结果组合为每幅图像后发送的文本",
             {outputSwitch("FormatEnable", "Send the result text", "发送结果文本"), subSource()}},
            {"iomodule", 5, "IO output", "IO输出", "Output", "输出", "", "",
             "Pulses an output line when the scheme is OK or NG", "方案OK或NG时在输出线上输出脉冲",
             ioModuleParameters()},
            {"logic", 5, "Project result", "项目结果", "Output", "输出", "", "",
             "Decides the scheme's verdict from its tools' results", "根据工具结果决定方案的判定",
             {logicType()}},
            {"saveimage", 5, "Save image", "保存图像", "Output", "输出", "", "",
             "Stores the run's picture with the camera's stored images", "将运行的图像保存到相机的存储图像中",
             {outputSwitch("saveimage_enable", "Save images", "保存图像"),
              choice("SaveimageCondition", "Save when", "保存条件", {{"All", 0}, {"OK", 1}, {"NG", 2}}, 0),
              choice("SaveimageFormat", "Image format", "图像格式", {{"JPG", 0}, {"BMP", 1}}, 0)}},
            {"conditionjudge", 2, "OK/NG judgement", "条件判断", "Logic", "逻辑", "", "",
             "Judges the scheme OK when the outputs of the tools before it lie in their ranges",
             "根据之前工具的输出是否在范围内判断方案OK/NG",
             {judgeRow("conditionjudge_ctrl", "Conditions", "条件", "int,float"),
              flag("ConditionjudgeInvert", "Invert the verdict", "结果取反", false)}},
            {"logicjudge", 2, "Logic judgement", "逻辑判断", "Logic", "逻辑", "", "",
             "Combines outputs of the tools before it with AND, OR, NOR or NAND", "用与、或、或非、与非组合之前工具的输出",
             {judgeRow("logicjudge_ctrl", "Operation", "运算", "int")}},
            {"combinationjudge", 2, "Combination judgement", "组合判断", "Logic", "逻辑", "", "",
             "Gives the result text of the first entry whose ranges all hold", "给出范围全部满足的第一项的结果文本",
             {judgeRow("combinationjudge_ctrl", "Combination", "组合", "int,float")}},
            {"calculator", 2, "Variable calculation", "变量计算", "Logic", "逻辑", "", "",
             "Computes named variables from the outputs of the tools before it", "用之前工具的输出计算命名变量",
             {judgeRow("calculator_ctrl", "Variables", "变量", "int,float")}},
            {"script", 2, "Script", "脚本", "Logic", "逻辑", "", "",
             "Runs a script over the outputs of the tools before it", "对之前工具的输出运行脚本",
             {uiRow("ScriptCtrl", "Script", "脚本")}},
        };
        // The communication modules send the scheme's output after the tools.
        for (ModuleKind& kind : communicationKinds())
            k.push_back(std::move(kind));
        // The branch runs the tools placed inside it.
        for (auto& kind : k)
            kind.holdsSubModules = kind.name == "ifmodule";
        return k;
    }();
    return kinds;
}

const EntryText* entryText(const std::string& entryName)
{
    static const std::map<std::string, EntryText> texts = {
        {"Dark", {"Dark", "暗"}},
        {"Bright", {"Bright", "亮"}},
        {"LeftToRight", {"Left to right", "从左到右"}},
        {"TopToBottom", {"Top to bottom", "从上到下"}},
        {"Any", {"Any", "任意"}},
        {"DarkToBright", {"Dark to bright", "由暗到亮"}},
        {"BrightToDark", {"Bright to dark", "由亮到暗"}},
        {"None", {"None", "无"}},
        {"mm", {"mm", "毫米"}},
        {"NG", {"NG", "NG"}},
        {"OK", {"OK", "OK"}},
        {"um", {"um", "微米"}},
        {"QRCode", {"QR code", "二维码"}},
        {"DataMatrix", {"Data Matrix", "DM码"}},
        {"Code128", {"Code 128", "Code 128"}},
        {"Code39", {"Code 39", "Code 39"}},
        {"EAN13", {"EAN-13", "EAN-13"}},
        {"Fine", {"Fine", "精细"}},
        {"Strict", {"Strict", "严格"}},
        {"Normal", {"Normal", "正常"}},
        {"Loose", {"Loose", "宽松"}},
        {"RGB", {"RGB", "RGB"}},
        {"HSV", {"HSV", "HSV"}},
        {"Coarse", {"Coarse", "粗略"}},
        // The ring light's places and its aiming light.
        {"UpLeft", {"Up left", "左上"}},
        {"Up", {"Up", "上"}},
        {"UpRight", {"Up right", "右上"}},
        {"DownLeft", {"Down left", "左下"}},
        {"Down", {"Down", "下"}},
        {"DownRight", {"Down right", "右下"}},
        {"Centre", {"Centre", "中心"}},
        {"Off", {"Off", "关闭"}},
        {"NoExposue_On", {"On", "开启"}},
        // The serial port's rates and parities.
        {"Baud9600", {"9600", "9600"}},
        {"Baud19200", {"19200", "19200"}},
        {"Baud38400", {"38400", "38400"}},
        {"Baud57600", {"57600", "57600"}},
        {"Baud115200", {"115200", "115200"}},
        {"Odd", {"Odd", "奇校验"}},
        {"Even", {"Even", "偶校验"}},
        // The IO output's lines.
        {"Line0", {"Line 0", "线路0"}},
        {"Line1", {"Line 1", "线路1"}},
        {"Line2", {"Line 2", "线路2"}},
        {"Line3", {"Line 3", "线路3"}},
        // The project result's logic types and the image saving's choices.
        {"AllTools", {"All tools OK", "所有工具OK"}},
        {"LastJudgement", {"Last judgement", "最后判断"}},
        {"CustomLogic", {"Custom logic", "自定义逻辑"}},
        {"All", {"All", "全部"}},
    };
    auto it = texts.find(entryName);
    return it == texts.end() ? nullptr : &it->second;
}

std::vector<ModuleOutput> moduleOutputs(const std::string& kindName)
{
    // Outputs and communication run after the tools: nothing may subscribe to them.
    if (runsAfterTools(kindName))
        return {};
    std::vector<ModuleOutput> outputs = {{"ModuleStatus", "int", "Status", "状态"}};
    if (kindName == "blobcount")
        outputs.push_back({"BlobCount", "int", "Blob count", "斑点数"});
    else if (kindName == "edgefind")
        outputs.push_back({"EdgePosition", "float", "Edge position", "边缘位置"});
    else if (kindName == "intensitymeasure")
        outputs.push_back({"MeanGray", "float", "Mean grey value", "平均灰度"});
    else if (kindName == "coderecog")
        outputs.push_back({"CodeText", "string", "Code text", "条码内容"});
    else if (kindName == "colorarea")
        outputs.push_back({"ColorArea", "int", "Colour area", "颜色面积"});
    else if (kindName == "colorrecognition")
        outputs.push_back({"ColorLabelName", "string", "Colour tag", "颜色标签"});
    else if (kindName == "colormatch" || kindName == "patternmatch")
        outputs.push_back({"Similarity", "int", "Similarity", "相似度"});
    else if (kindName == "logicjudge")
        outputs.push_back({"LogicResult", "int", "Logic result", "逻辑结果"});
    else if (kindName == "combinationjudge")
        outputs.push_back({"JudgeResult", "string", "Judge result", "判断结果"});
    // Every tool's verdict of its last run as "OK" or "NG": the output
    // format sends its own texts for it.
    if (const ModuleKind* kind = findModuleKind(kindName); kind && kind->classfy == 2)
        outputs.push_back({"SINGLE_param_status_string", "string", "Status text", "状态文本"});
    return outputs;
}

Json::Value parameterValue(const ModuleInstance& m, const ModuleKind& kind, const std::string& feature)
{
    if (m.params.isObject() && m.params.isMember(feature))
        return m.params[feature];
    for (const ParameterSpec* p : featureParameters(kind))
        if (p->feature == feature)
            return p->defaultValue;
    return Json::Value();
}

bool runsAfterTools(const std::string& kindName)
{
    const ModuleKind* kind = findModuleKind(kindName);
    return kind && (kind->classfy == 3 || kind->classfy == 5);
}

const ModuleKind* findModuleKind(const std::string& name)
{
    for (const auto& k : moduleKinds())
        if (k.name == name)
            return &k;
    return nullptr;
}

std::string featurePrefix(const std::string& kindName)
{
    std::string p = kindName;
    if (!p.empty())
        p[0] = char(std::toupper(static_cast<unsigned char>(p[0])));
    return p;
}

std::vector<const ParameterSpec*> featureParameters(const ModuleKind& kind)
{
    std::vector<const ParameterSpec*> out;
    collectFeatures(kind.parameters, out);
    return out;
}

Json::Value defaultParameters(const ModuleKind& kind)
{
    Json::Value params(Json::objectValue);
    for (const ParameterSpec* p : featureParameters(kind))
        if (!p->derive)
            params[p->feature] = p->defaultValue;
    return params;
}

std::vector<ModuleInstance> standardModules()
{
    std::vector<ModuleInstance> modules;
    int id = 0;
    for (const char* name : {"image", "baseimage", "iomodule"}) {
        ModuleInstance module;
        module.id = id++;
        module.kind = name;
        if (const ModuleKind* kind = findModuleKind(module.kind))
            module.params = defaultParameters(*kind);
        modules.push_back(module);
    }
    return modules;
}

} // namespace camsim
