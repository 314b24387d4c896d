<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>TqLoAddToolDialog</name>
    <message>
        <source>Add Tool</source>
        <translation>添加工具</translation>
    </message>
    <message>
        <source>&lt; Back to Tool List</source>
        <translation>&lt; 返回工具列表</translation>
    </message>
</context>
<context>
    <name>TqLoAddToolItemDesc</name>
    <message>
        <source>Please hover your mouse over the tool 
on the left to view the instructions</source>
        <translation>请将鼠标悬停在左侧工具上
查看说明</translation>
    </message>
</context>
<context>
    <name>TqLoAddToolListWidget</name>
    <message>
        <source>Please select one feature from the following options that is obvious in the base image</source>
        <translation>请从以下选项中选择一个在基准图像中明显的特征</translation>
    </message>
</context>
<context>
    <name>TqLoAddToolOnePage</name>
    <message>
        <source>Don&apos;t know how to select a tool?</source>
        <translation>不知道如何选择工具？</translation>
    </message>
    <message>
        <source>Try</source>
        <translation>试试</translation>
    </message>
    <message>
        <source>Image Feature Selector &gt;</source>
        <translation>图像特征选择器 &gt;</translation>
    </message>
</context>
<context>
    <name>TqLoToolEditDialogPrivate</name>
    <message>
        <source>Stop Running</source>
        <translation>停止运行</translation>
    </message>
    <message>
        <source>Test Running</source>
        <translation>测试运行</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>执行</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
</TS>
