<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>QAboutDlg</name>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Copyright %1 The LOTQR developers. All rights reserved.</source>
        <translation>版权所有 %1 LOTQR 开发者。保留所有权利。</translation>
    </message>
</context>
<context>
    <name>TqLoFileAccessProgressWidget</name>
    <message>
        <source>%1/%2 imported.</source>
        <translation>已导入 %1/%2。</translation>
    </message>
    <message>
        <source>%1/%2 exported.</source>
        <translation>已导出 %1/%2。</translation>
    </message>
    <message>
        <source>Importing Progress</source>
        <translation>导入进度</translation>
    </message>
    <message>
        <source>Exporting Progress</source>
        <translation>导出进度</translation>
    </message>
</context>
<context>
    <name>TqLoLabelEdit</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>TqLoProgressWidget</name>
    <message>
        <source>Progress for Switching Project</source>
        <translation>切换方案进度</translation>
    </message>
    <message>
        <source>Progress for Saving Project</source>
        <translation>保存方案进度</translation>
    </message>
    <message>
        <source>Progress for Saving As</source>
        <translation>另存为进度</translation>
    </message>
    <message>
        <source>Progress for Creating Project</source>
        <translation>新建方案进度</translation>
    </message>
    <message>
        <source>Progress for Importing Project</source>
        <translation>导入方案进度</translation>
    </message>
    <message>
        <source>Set Time Progress</source>
        <translation>设置时间进度</translation>
    </message>
    <message>
        <source>Copy Project Progress</source>
        <translation>复制方案进度</translation>
    </message>
    <message>
        <source>Rename Project Progress</source>
        <translation>重命名方案进度</translation>
    </message>
    <message>
        <source>Recover Device Progress</source>
        <translation>恢复设备进度</translation>
    </message>
    <message>
        <source>Export Camera Log</source>
        <translation>导出相机日志</translation>
    </message>
    <message>
        <source>Progress for Importing Quick Setting</source>
        <translation>导入快速设置进度</translation>
    </message>
</context>
</TS>
