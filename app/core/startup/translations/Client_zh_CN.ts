<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CfgResultShowDialog</name>
    <message>
        <source>Result Display</source>
        <translation>结果显示</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Configuring result display failed.</source>
        <translation>配置结果显示失败。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
</context>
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
    <name>RunInfoWidget</name>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>总数：%1</translation>
    </message>
    <message>
        <source>NG: %1</source>
        <translation>NG：%1</translation>
    </message>
</context>
<context>
    <name>SchemeRunWidget</name>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Start Continue Grabbing Failed.</source>
        <translation>启动连续采集失败。</translation>
    </message>
    <message>
        <source>RunAllTestImage Failed</source>
        <translation>运行全部测试图像失败</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Run Once</source>
        <translation>单次运行</translation>
    </message>
    <message>
        <source>RunAll</source>
        <translation>全部运行</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Hide Statistics</source>
        <translation>隐藏统计</translation>
    </message>
    <message>
        <source>Show Statistics</source>
        <translation>显示统计</translation>
    </message>
    <message>
        <source>Get show result err!</source>
        <translation>获取结果显示项失败！</translation>
    </message>
</context>
<context>
    <name>TqLoAddRemoteDevWidget</name>
    <message>
        <source>IP Address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Add Camera Remotely</source>
        <translation>远程添加相机</translation>
    </message>
    <message>
        <source>Make sure the IP address is valid.</source>
        <translation>请确保 IP 地址有效。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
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
    <name>TqLoForceIPWidget</name>
    <message>
        <source>Edit IP Address</source>
        <translation>修改 IP 地址</translation>
    </message>
    <message>
        <source>Static IP</source>
        <translation>静态 IP</translation>
    </message>
    <message>
        <source>DHCP</source>
        <translation>DHCP</translation>
    </message>
    <message>
        <source>LLA</source>
        <translation>LLA</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>Default Gateway</source>
        <translation>默认网关</translation>
    </message>
    <message>
        <source>Make sure the IP address is valid.</source>
        <translation>请确保 IP 地址有效。</translation>
    </message>
    <message>
        <source>Camera IP address mismatches with camera gateway.</source>
        <translation>相机 IP 地址与相机网关不匹配。</translation>
    </message>
    <message>
        <source>This IP address is not accessible. Continue?</source>
        <translation>该 IP 地址不可访问，是否继续？</translation>
    </message>
    <message>
        <source>Check subnet mask.</source>
        <translation>请检查子网掩码。</translation>
    </message>
    <message>
        <source>The subnet mask of camera is not the same as the subnet mask of NIC.</source>
        <translation>相机的子网掩码与网卡的子网掩码不一致。</translation>
    </message>
    <message>
        <source>Check default gateway.</source>
        <translation>请检查默认网关。</translation>
    </message>
    <message>
        <source>Camera gateway mismatches with camera IP address.</source>
        <translation>相机网关与相机 IP 地址不匹配。</translation>
    </message>
    <message>
        <source>The camera gateway is not accessible. Continue?</source>
        <translation>相机网关不可访问，是否继续？</translation>
    </message>
    <message>
        <source>Edit the IP address to connect to the camera.
%1</source>
        <translation>修改 IP 地址以连接相机。
%1</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The IP address is already used by other device.</source>
        <translation>该 IP 地址已被其他设备使用。</translation>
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
<context>
    <name>TqLoResetWidget</name>
    <message>
        <source>Contact our technical support to get the resetting file.</source>
        <translation>请联系技术支持获取重置文件。</translation>
    </message>
    <message>
        <source>Camera Serial No.</source>
        <translation>相机序列号</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>联系方式</translation>
    </message>
    <message>
        <source>+1 555 0100</source>
        <translation>+1 555 0100</translation>
    </message>
    <message>
        <source>support@example.com</source>
        <translation>support@example.com</translation>
    </message>
    <message>
        <source>Import Resetting File</source>
        <translation>导入重置文件</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Select Resetting File</source>
        <translation>选择重置文件</translation>
    </message>
    <message>
        <source>Key (*.key)</source>
        <translation>密钥文件 (*.key)</translation>
    </message>
    <message>
        <source>The password is reset.</source>
        <translation>密码已重置。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Resetting password failed.</source>
        <translation>密码重置失败。</translation>
    </message>
</context>
</TS>
