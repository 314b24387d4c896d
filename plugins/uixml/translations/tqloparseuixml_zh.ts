<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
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
        <source>Bulid the fixture base, correct the fixture offset of the object, follow the vision image.</source>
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
    <name>TqLoComboButtonParamWidget</name>
    <message>
        <source>IO Setting</source>
        <translation>IO设置</translation>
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
    <name>TqLoTipsParamWidget</name>
    <message>
        <source>Turn the focus button on camera to the fixed position</source>
        <translation>将相机上的对焦旋钮转到固定位置</translation>
    </message>
</context>
</TS>
