<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CImgSwitchRenderWidget</name>
    <message>
        <source>Auto Fit</source>
        <translation>自适应</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原图</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>CSubSourceItemWidget</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>CTagItemWidget</name>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>CThumbnailItemWidget</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>ConditionItemWidget</name>
    <message>
        <source>Min:%1; Max:%2</source>
        <translation>最小值:%1; 最大值:%2</translation>
    </message>
    <message>
        <source>Min:%1; Max:%2; Step Value:%3</source>
        <translation>最小值:%1; 最大值:%2; 步长:%3</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>LogicItemWidget</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
</context>
<context>
    <name>QAddRegularRuleWidget</name>
    <message>
        <source>Regular Expression Filter Rules</source>
        <translation>正则表达式过滤规则</translation>
    </message>
    <message>
        <source>Rule Name</source>
        <translation>规则名称</translation>
    </message>
    <message>
        <source>Length Limit</source>
        <translation>长度限制</translation>
    </message>
    <message>
        <source>Start With</source>
        <translation>开头为</translation>
    </message>
    <message>
        <source>End With</source>
        <translation>结尾为</translation>
    </message>
    <message>
        <source>Not Start With</source>
        <translation>开头不为</translation>
    </message>
    <message>
        <source>Not End With</source>
        <translation>结尾不为</translation>
    </message>
    <message>
        <source>Include</source>
        <translation>包含</translation>
    </message>
    <message>
        <source>Exclude</source>
        <translation>不包含</translation>
    </message>
    <message>
        <source>All Conditions</source>
        <translation>全部条件</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>字母</translation>
    </message>
    <message>
        <source>Digit</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>Use &quot;;&quot; to separate multiple character strings. &quot;;&quot; here represents &quot;or&quot;. </source>
        <translation>使用&quot;;&quot;分隔多个字符串，&quot;;&quot;在此表示&quot;或&quot;。</translation>
    </message>
    <message>
        <source>Use &quot;;&quot; to separate multiple character strings. &quot;;&quot; here represents &quot;and&quot;. </source>
        <translation>使用&quot;;&quot;分隔多个字符串，&quot;;&quot;在此表示&quot;且&quot;。</translation>
    </message>
    <message>
        <source>It is not allowed to include and exclude the same character.</source>
        <translation>不允许同时包含和不包含相同的字符。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Invalid regular expression.</source>
        <translation>无效的正则表达式。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Min:%1; Max:%2; Step Value:%3</source>
        <translation>最小值:%1; 最大值:%2; 步长:%3</translation>
    </message>
    <message>
        <source>Min:%1; Max:%2</source>
        <translation>最小值:%1; 最大值:%2</translation>
    </message>
    <message>
        <source>MaxLength : %1</source>
        <translation>最大长度 : %1</translation>
    </message>
    <message>
        <source>Set regional focusing parameters failed.</source>
        <translation>设置区域对焦参数失败。</translation>
    </message>
    <message>
        <source>Export Calibration Data</source>
        <translation>导出标定数据</translation>
    </message>
    <message>
        <source>Getting calibration data failed.</source>
        <translation>获取标定数据失败。</translation>
    </message>
    <message>
        <source>Failed to export calibration data.</source>
        <translation>导出标定数据失败。</translation>
    </message>
    <message>
        <source>Export calibration data successfully.</source>
        <translation>导出标定数据成功。</translation>
    </message>
    <message>
        <source>Export calibration board data</source>
        <translation>导出标定板数据</translation>
    </message>
    <message>
        <source>Getting calibration board data failed.</source>
        <translation>获取标定板数据失败。</translation>
    </message>
    <message>
        <source>Failed to export calibration board data.</source>
        <translation>导出标定板数据失败。</translation>
    </message>
    <message>
        <source>Export calibration board data successfully.</source>
        <translation>导出标定板数据成功。</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>File path is empty.</source>
        <translation>文件路径为空。</translation>
    </message>
    <message>
        <source>The file name can only contain a combination of uppercase letters, lowercase letters, numbers and underscores.</source>
        <translation>文件名只能包含大写字母、小写字母、数字和下划线的组合。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>QRegularRuleWidget</name>
    <message>
        <source>(Valid)</source>
        <translation>(有效)</translation>
    </message>
    <message>
        <source>(Invalid)</source>
        <translation>(无效)</translation>
    </message>
</context>
<context>
    <name>RangeAndResultItemWidget</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>The length of output result is out of range.</source>
        <translation>输出结果的长度超出范围。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>RangeConditionItemWidget</name>
    <message>
        <source>Min:%1; Max:%2</source>
        <translation>最小值:%1; 最大值:%2</translation>
    </message>
    <message>
        <source>Min:%1; Max:%2; Step Value:%3</source>
        <translation>最小值:%1; 最大值:%2; 步长:%3</translation>
    </message>
</context>
<context>
    <name>RegularExpressionRulesWidget</name>
    <message>
        <source>Regular Expression Filter Settings</source>
        <translation>正则表达式过滤设置</translation>
    </message>
    <message>
        <source>Code Check</source>
        <translation>条码校验</translation>
    </message>
    <message>
        <source>Result:</source>
        <translation>结果：</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>No rule exists. Add rule(s) first.</source>
        <translation>暂无规则，请先添加规则。</translation>
    </message>
    <message>
        <source>Adding rule failed. Maximum rules reached.</source>
        <translation>添加规则失败，已达到规则数量上限。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The file path is too long.</source>
        <translation>文件路径过长。</translation>
    </message>
    <message>
        <source>Import Rule XML</source>
        <translation>导入规则XML</translation>
    </message>
    <message>
        <source>File imported.</source>
        <translation>文件已导入。</translation>
    </message>
    <message>
        <source>Failed to import the file.</source>
        <translation>导入文件失败。</translation>
    </message>
    <message>
        <source>Import rules failed. Maximum rules reached.</source>
        <translation>导入规则失败，已达到规则数量上限。</translation>
    </message>
    <message>
        <source>There is no rule, please add rule first</source>
        <translation>没有规则，请先添加规则</translation>
    </message>
    <message>
        <source>Export Rule XML</source>
        <translation>导出规则XML</translation>
    </message>
    <message>
        <source>Exporting file failed.</source>
        <translation>导出文件失败。</translation>
    </message>
    <message>
        <source>File exported.</source>
        <translation>文件已导出。</translation>
    </message>
    <message>
        <source>Valid</source>
        <translation>有效</translation>
    </message>
    <message>
        <source>Invalid</source>
        <translation>无效</translation>
    </message>
    <message>
        <source>There is at least one invalid rule.</source>
        <translation>至少有一条规则无效。</translation>
    </message>
</context>
<context>
    <name>TqLoAbnImageViewer</name>
    <message>
        <source>OK Images</source>
        <translation>OK图像</translation>
    </message>
    <message>
        <source>NG Images</source>
        <translation>NG图像</translation>
    </message>
    <message>
        <source>Failed to match the feature.</source>
        <translation>特征匹配失败。</translation>
    </message>
</context>
<context>
    <name>TqLoAbnModelParamWidget</name>
    <message>
        <source>Model Learning</source>
        <translation>模型学习</translation>
    </message>
    <message>
        <source>OK Register Image</source>
        <translation>OK注册图像</translation>
    </message>
    <message>
        <source>NG Register Image</source>
        <translation>NG注册图像</translation>
    </message>
    <message>
        <source>Import Model</source>
        <translation>导入模型</translation>
    </message>
    <message>
        <source>Export Model</source>
        <translation>导出模型</translation>
    </message>
    <message>
        <source>Current Image</source>
        <translation>当前图像</translation>
    </message>
    <message>
        <source>Import from Camera</source>
        <translation>从相机导入</translation>
    </message>
    <message>
        <source>Import from PC</source>
        <translation>从本地导入</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Deleting the image...</source>
        <translation>正在删除图像...</translation>
    </message>
    <message>
        <source>Clearing all images...</source>
        <translation>正在清空所有图像...</translation>
    </message>
    <message>
        <source>Detecting the image...</source>
        <translation>正在检测图像...</translation>
    </message>
    <message>
        <source>Importing the model...</source>
        <translation>正在导入模型...</translation>
    </message>
    <message>
        <source>Exporting the model...</source>
        <translation>正在导出模型...</translation>
    </message>
    <message>
        <source>Importing the image...</source>
        <translation>正在导入图像...</translation>
    </message>
    <message>
        <source>Select model file.</source>
        <translation>选择模型文件</translation>
    </message>
    <message>
        <source>Select image file.</source>
        <translation>选择图像文件</translation>
    </message>
    <message>
        <source>Image(%1)</source>
        <translation>图像(%1)</translation>
    </message>
    <message>
        <source>Training Model...</source>
        <translation>正在训练模型...</translation>
    </message>
</context>
<context>
    <name>TqLoAbnThumbLabel</name>
    <message>
        <source>No Image.</source>
        <translation>无图像。</translation>
    </message>
</context>
<context>
    <name>TqLoAutoFocusParamWidget</name>
    <message>
        <source>Area Box Size</source>
        <translation>区域框大小</translation>
    </message>
    <message>
        <source>Adjust area focus data failed.</source>
        <translation>调整区域对焦数据失败。</translation>
    </message>
</context>
<context>
    <name>TqLoAwbFormParamWidget</name>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
</context>
<context>
    <name>TqLoBaseImageFutureTip</name>
    <message>
        <source>Build the fixture base, correct the fixture offset of the object, follow the vision image.</source>
        <translation>建立位置修正基准，修正目标的位置偏移，使检测跟随图像。</translation>
    </message>
</context>
<context>
    <name>TqLoColorFeatureParamWidget</name>
    <message>
        <source>Hue</source>
        <translation>色调</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>饱和度</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
</context>
<context>
    <name>TqLoCombinationEditDlg</name>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Conditions</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Valid Range</source>
        <translation>有效范围</translation>
    </message>
    <message>
        <source>Output Result</source>
        <translation>输出结果</translation>
    </message>
    <message>
        <source>No measurement item.</source>
        <translation>没有测量项。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>TqLoCombinationJudgeParamWidget</name>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>Output Result</source>
        <translation>输出结果</translation>
    </message>
</context>
<context>
    <name>TqLoComboButtonParamWidget</name>
    <message>
        <source>IO Setting</source>
        <translation>IO设置</translation>
    </message>
</context>
<context>
    <name>TqLoEditCalibPointDlg</name>
    <message>
        <source>Edit Calibration Point</source>
        <translation>编辑标定点</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Image-X</source>
        <translation>图像X</translation>
    </message>
    <message>
        <source>Image-Y</source>
        <translation>图像Y</translation>
    </message>
    <message>
        <source>Physical X</source>
        <translation>物理X</translation>
    </message>
    <message>
        <source>Physical Y</source>
        <translation>物理Y</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Operation</source>
        <translation>操作</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The data is out of range.</source>
        <translation>数据超出范围。</translation>
    </message>
    <message>
        <source>Data inconsistency.</source>
        <translation>数据不一致。</translation>
    </message>
    <message>
        <source>Translate</source>
        <translation>平移</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>Minimum value reached.</source>
        <translation>已达到最小值。</translation>
    </message>
    <message>
        <source>The file name can only contain a combination of uppercase letters, lowercase letters, numbers and underscores.</source>
        <translation>文件名只能包含大写字母、小写字母、数字和下划线的组合。</translation>
    </message>
    <message>
        <source>Export Calibration Point</source>
        <translation>导出标定点</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Import Calibration Point</source>
        <translation>导入标定点</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Failed to export calibration points.</source>
        <translation>导出标定点失败。</translation>
    </message>
    <message>
        <source>The camera did not accept the imported calibration points.</source>
        <translation>相机未接受导入的标定点。</translation>
    </message>
</context>
<context>
    <name>TqLoFuncItemWidget</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>TqLoImageROIWidget</name>
    <message>
        <source>Original</source>
        <translation>原图</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Image Size Setting</source>
        <translation>图像尺寸设置</translation>
    </message>
    <message>
        <source>Image Width</source>
        <translation>图像宽度</translation>
    </message>
    <message>
        <source>Image Height</source>
        <translation>图像高度</translation>
    </message>
    <message>
        <source>Offset X</source>
        <translation>水平偏移</translation>
    </message>
    <message>
        <source>Offset Y</source>
        <translation>垂直偏移</translation>
    </message>
</context>
<context>
    <name>TqLoLightParamWidget</name>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>None</source>
        <translation>全灭</translation>
    </message>
    <message>
        <source>Light Position</source>
        <translation>光源位置</translation>
    </message>
</context>
<context>
    <name>TqLoOcrModelParamWidget</name>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Please enable a model.</source>
        <translation>请启用一个模型。</translation>
    </message>
    <message>
        <source>System Model</source>
        <translation>系统模型</translation>
    </message>
    <message>
        <source>Select model file.</source>
        <translation>选择模型文件</translation>
    </message>
    <message>
        <source>The file name can only contain a combination of uppercase letters, lowercase letters, numbers and underscores.</source>
        <translation>文件名只能由大写字母、小写字母、数字和下划线组成。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Exist the same model name.</source>
        <translation>已存在同名模型。</translation>
    </message>
    <message>
        <source>Delete model file?</source>
        <translation>是否删除模型文件？</translation>
    </message>
</context>
<context>
    <name>TqLoOneParamWidget</name>
    <message>
        <source>Test Run</source>
        <translation>测试运行</translation>
    </message>
    <message>
        <source>Stop Run</source>
        <translation>停止运行</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>TqLoOperatorJudgeParamWidget</name>
    <message>
        <source>Operation Type</source>
        <translation>运算类型</translation>
    </message>
    <message>
        <source>No measurement item.</source>
        <translation>没有测量项。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The maximum number of data items is %1.</source>
        <translation>数据项最多为%1个。</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>TqLoOperatorJudgeParamWidgetGoup</name>
    <message>
        <source>AND</source>
        <translation>与</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>或</translation>
    </message>
    <message>
        <source>NOR</source>
        <translation>或非</translation>
    </message>
    <message>
        <source>NAND</source>
        <translation>与非</translation>
    </message>
    <message>
        <source>All Match</source>
        <translation>全部满足</translation>
    </message>
    <message>
        <source>Any Match</source>
        <translation>任一满足</translation>
    </message>
    <message>
        <source>Operation Data</source>
        <translation>运算数据</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>Valid Range</source>
        <translation>有效范围</translation>
    </message>
</context>
<context>
    <name>TqLoROIParamWidget</name>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Maximum ROI counts has been drawing.</source>
        <translation>已绘制最大数量的ROI。</translation>
    </message>
</context>
<context>
    <name>TqLoRegExpRuleEditWidget</name>
    <message>
        <source>No rules! Please add.</source>
        <translation>暂无规则！请添加。</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Parse data failed.</source>
        <translation>解析数据失败。</translation>
    </message>
    <message>
        <source>Convert data failed.</source>
        <translation>转换数据失败。</translation>
    </message>
</context>
<context>
    <name>TqLoScriptParamWidget</name>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Select Code File</source>
        <translation>选择代码文件</translation>
    </message>
    <message>
        <source>Failed to import the file.</source>
        <translation>导入文件失败。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Exporting file failed.</source>
        <translation>导出文件失败。</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Input Variable</source>
        <translation>输入变量</translation>
    </message>
    <message>
        <source>Output Variable</source>
        <translation>输出变量</translation>
    </message>
    <message>
        <source>No Result</source>
        <translation>无结果</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Variable Name</source>
        <translation>变量名</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Initial Value</source>
        <translation>初始值</translation>
    </message>
    <message>
        <source>The variable name already exists.</source>
        <translation>变量名已存在。</translation>
    </message>
</context>
<context>
    <name>TqLoSummaryParamWidgetPrivate</name>
    <message>
        <source>Extend Parameter</source>
        <translation>扩展参数</translation>
    </message>
    <message>
        <source>Feature Setting...</source>
        <translation>参数设置中...</translation>
    </message>
    <message>
        <source>Set &quot;%1&quot; Failed : </source>
        <translation>设置“%1”失败：</translation>
    </message>
    <message>
        <source>Please set one base image before set fixture enable.</source>
        <translation>请先设置一张基准图，再启用位置修正。</translation>
    </message>
    <message>
        <source>Connected success!</source>
        <translation>连接成功！</translation>
    </message>
    <message>
        <source>Not find feature points, Please reset ROI.</source>
        <translation>未找到特征点，请重新设置ROI。</translation>
    </message>
    <message>
        <source>Set ROI Failed.</source>
        <translation>设置ROI失败。</translation>
    </message>
    <message>
        <source>The variable name already exists.</source>
        <translation>变量名已存在。</translation>
    </message>
    <message>
        <source>Failed to export model.</source>
        <translation>导出模型失败。</translation>
    </message>
</context>
<context>
    <name>TqLoTemplateTrainDlg</name>
    <message>
        <source>Template Training</source>
        <translation>模板训练</translation>
    </message>
    <message>
        <source>Add Image</source>
        <translation>添加图像</translation>
    </message>
    <message>
        <source>Rectangle</source>
        <translation>矩形</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Add to Tag</source>
        <translation>添加到标签</translation>
    </message>
    <message>
        <source>Tag List</source>
        <translation>标签列表</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Set Parameter</source>
        <translation>设置参数</translation>
    </message>
    <message>
        <source>The maximum number of samples is %1.</source>
        <translation>样本数量最多为%1个。</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The maximum number of tags is %1.</source>
        <translation>标签数量最多为%1个。</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>The tag name already exists.</source>
        <translation>标签名称已存在。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>TqLoTemplateTrainParamWidget</name>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Import Model File</source>
        <translation>导入模型文件</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Export Model File</source>
        <translation>导出模型文件</translation>
    </message>
    <message>
        <source>Delete all templates?</source>
        <translation>是否删除所有模板？</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>TqLoTipsParamWidget</name>
    <message>
        <source>Turn the focus button on camera to the fixed position</source>
        <translation>将相机上的对焦旋钮转到固定位置</translation>
    </message>
</context>
<context>
    <name>TqLoVarCalcParamWidget</name>
    <message>
        <source>Function Edit</source>
        <translation>函数编辑</translation>
    </message>
    <message>
        <source>Add Variable</source>
        <translation>添加变量</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Illegal expression</source>
        <translation>表达式不合法</translation>
    </message>
    <message>
        <source>The count of subscription var is over %1</source>
        <translation>订阅变量的个数超过 %1</translation>
    </message>
    <message>
        <source>The length of expression is over %1</source>
        <translation>表达式长度超过 %1</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
</context>
</TS>
