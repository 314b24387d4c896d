<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>TqLoIOControlWidget</name>
    <message>
        <source>IO</source>
        <translation>IO</translation>
    </message>
    <message>
        <source>IO Type</source>
        <translation>IO类型</translation>
    </message>
    <message>
        <source>Trigger Type</source>
        <translation>触发类型</translation>
    </message>
    <message>
        <source>Filter Time(us)</source>
        <translation>滤波时间(us)</translation>
    </message>
    <message>
        <source>Polar</source>
        <translation>极性</translation>
    </message>
</context>
<context>
    <name>TqLoIOSettingWidget</name>
    <message>
        <source>Basic Setting</source>
        <translation>基本设置</translation>
    </message>
    <message>
        <source>IO Control</source>
        <translation>IO控制</translation>
    </message>
    <message>
        <source>IO Output Type</source>
        <translation>IO输出类型</translation>
    </message>
    <message>
        <source>IO SyncTime(us)</source>
        <translation>IO同步时间(us)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
</TS>
