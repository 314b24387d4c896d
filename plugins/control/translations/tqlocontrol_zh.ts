<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>TqLoControl</name>
    <message>
        <source>The camera handle is null or invalid</source>
        <translation>相机句柄为空或无效</translation>
    </message>
    <message>
        <source>Parameter error</source>
        <translation>参数错误</translation>
    </message>
    <message>
        <source>Malloc error</source>
        <translation>内存分配错误</translation>
    </message>
    <message>
        <source>Function call sequence is wrong</source>
        <translation>函数调用顺序错误</translation>
    </message>
    <message>
        <source>Unsupported feature</source>
        <translation>不支持的功能</translation>
    </message>
    <message>
        <source>No data</source>
        <translation>无数据</translation>
    </message>
    <message>
        <source>Failed to open file</source>
        <translation>打开文件失败</translation>
    </message>
    <message>
        <source>Buffer overflow</source>
        <translation>缓冲区溢出</translation>
    </message>
    <message>
        <source>The handle is null or invalid</source>
        <translation>句柄为空或无效</translation>
    </message>
    <message>
        <source>Buffer space is full</source>
        <translation>缓冲区已满</translation>
    </message>
    <message>
        <source>Function call sequence error</source>
        <translation>函数调用顺序错误</translation>
    </message>
    <message>
        <source>The precondition is wrong, or the operating environment has changed</source>
        <translation>前置条件有误，或运行环境已变化</translation>
    </message>
    <message>
        <source>SDK version does not match</source>
        <translation>SDK 版本不匹配</translation>
    </message>
    <message>
        <source>Input buffer size not enough</source>
        <translation>输入缓冲区大小不足</translation>
    </message>
    <message>
        <source>Abnormal image, may be incomplete image due to packet loss</source>
        <translation>图像异常，可能因丢包导致图像不完整</translation>
    </message>
    <message>
        <source>Load library error</source>
        <translation>加载库错误</translation>
    </message>
    <message>
        <source>Output buffer size not enough</source>
        <translation>输出缓冲区大小不足</translation>
    </message>
    <message>
        <source>File error</source>
        <translation>文件错误</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>Generic error</source>
        <translation>通用错误</translation>
    </message>
    <message>
        <source>Invalid parameter</source>
        <translation>无效参数</translation>
    </message>
    <message>
        <source>Value out of range</source>
        <translation>数值超出范围</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性错误</translation>
    </message>
    <message>
        <source>Runtime error</source>
        <translation>运行时错误</translation>
    </message>
    <message>
        <source>Logical error</source>
        <translation>逻辑错误</translation>
    </message>
    <message>
        <source>Node access conditions error</source>
        <translation>节点访问条件错误</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>Conversion error</source>
        <translation>转换错误</translation>
    </message>
    <message>
        <source>GenICam unknown error</source>
        <translation>GenICam 未知错误</translation>
    </message>
    <message>
        <source>Command is not supported by the device</source>
        <translation>设备不支持该命令</translation>
    </message>
    <message>
        <source>Target address of the visit does not exist</source>
        <translation>访问的目标地址不存在</translation>
    </message>
    <message>
        <source>Target addr write error</source>
        <translation>目标地址写入错误</translation>
    </message>
    <message>
        <source>No access</source>
        <translation>无访问权限</translation>
    </message>
    <message>
        <source>Device busy, or network is disconnected</source>
        <translation>设备忙，或网络已断开</translation>
    </message>
    <message>
        <source>Network packet data error</source>
        <translation>网络数据包错误</translation>
    </message>
    <message>
        <source>Network error</source>
        <translation>网络错误</translation>
    </message>
    <message>
        <source>IP conflict error</source>
        <translation>IP 冲突</translation>
    </message>
    <message>
        <source>Driver is not bound</source>
        <translation>驱动未绑定</translation>
    </message>
    <message>
        <source>Operate time out</source>
        <translation>操作超时</translation>
    </message>
    <message>
        <source>Usb read error</source>
        <translation>USB 读取错误</translation>
    </message>
    <message>
        <source>Usb write error</source>
        <translation>USB 写入错误</translation>
    </message>
    <message>
        <source>Equipment abnormal</source>
        <translation>设备异常</translation>
    </message>
    <message>
        <source>GenICam error</source>
        <translation>GenICam 错误</translation>
    </message>
    <message>
        <source>Insufficient bandwidth</source>
        <translation>带宽不足</translation>
    </message>
    <message>
        <source>Driver does not match or driver is not installed</source>
        <translation>驱动不匹配或未安装驱动</translation>
    </message>
    <message>
        <source>Usb error</source>
        <translation>USB 错误</translation>
    </message>
    <message>
        <source>Upgrade firmware does not match</source>
        <translation>升级固件不匹配</translation>
    </message>
    <message>
        <source>Upgrade firmware language does not match</source>
        <translation>升级固件语言不匹配</translation>
    </message>
    <message>
        <source>Already being upgraded</source>
        <translation>正在升级中</translation>
    </message>
    <message>
        <source>An error occurred inside the camera during the upgrade</source>
        <translation>升级过程中相机内部出错</translation>
    </message>
    <message>
        <source>Upgrade unknown error</source>
        <translation>升级未知错误</translation>
    </message>
    <message>
        <source>Password Error</source>
        <translation>密码错误</translation>
    </message>
    <message>
        <source>Password empty</source>
        <translation>密码为空</translation>
    </message>
    <message>
        <source>Set password error</source>
        <translation>设置密码出错</translation>
    </message>
    <message>
        <source>Old password incorrect</source>
        <translation>旧密码不正确</translation>
    </message>
    <message>
        <source>Difference with confirm password</source>
        <translation>与确认密码不一致</translation>
    </message>
    <message>
        <source>Same as old password</source>
        <translation>与旧密码相同</translation>
    </message>
    <message>
        <source>Connection already exists</source>
        <translation>连接已存在</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation>登录失败</translation>
    </message>
    <message>
        <source>Logout failed</source>
        <translation>注销失败</translation>
    </message>
    <message>
        <source>Parameters error</source>
        <translation>参数错误</translation>
    </message>
    <message>
        <source>Verification error</source>
        <translation>校验错误</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>Continuous operation error</source>
        <translation>连续运行错误</translation>
    </message>
    <message>
        <source>Run error</source>
        <translation>运行错误</translation>
    </message>
    <message>
        <source>File name check error</source>
        <translation>文件名校验错误</translation>
    </message>
    <message>
        <source>Load project failed</source>
        <translation>加载方案失败</translation>
    </message>
    <message>
        <source>Create project failed</source>
        <translation>创建方案失败</translation>
    </message>
    <message>
        <source>Stop project time out</source>
        <translation>停止方案超时</translation>
    </message>
    <message>
        <source>Stop project failed</source>
        <translation>停止方案失败</translation>
    </message>
    <message>
        <source>Upload project failed</source>
        <translation>上传方案失败</translation>
    </message>
    <message>
        <source>Download project failed</source>
        <translation>下载方案失败</translation>
    </message>
    <message>
        <source>Copying project failed</source>
        <translation>复制方案失败</translation>
    </message>
    <message>
        <source>Save project failed</source>
        <translation>保存方案失败</translation>
    </message>
    <message>
        <source>Remove project failed</source>
        <translation>移除方案失败</translation>
    </message>
    <message>
        <source>Change project parameters failed</source>
        <translation>修改方案参数失败</translation>
    </message>
    <message>
        <source>Edit project failed</source>
        <translation>编辑方案失败</translation>
    </message>
    <message>
        <source>Rename project failed</source>
        <translation>重命名方案失败</translation>
    </message>
    <message>
        <source>Project size over</source>
        <translation>方案大小超出限制</translation>
    </message>
    <message>
        <source>Project already exists</source>
        <translation>方案已存在</translation>
    </message>
    <message>
        <source>Project count over</source>
        <translation>方案数量超出限制</translation>
    </message>
    <message>
        <source>Change Project failed</source>
        <translation>切换方案失败</translation>
    </message>
    <message>
        <source>Delete project failed</source>
        <translation>删除方案失败</translation>
    </message>
    <message>
        <source>The total number of modules reaches the upper limit</source>
        <translation>工具总数已达上限</translation>
    </message>
    <message>
        <source>The number of modules reaches the upper limit</source>
        <translation>工具数量已达上限</translation>
    </message>
    <message>
        <source>Module not exist</source>
        <translation>工具不存在</translation>
    </message>
    <message>
        <source>Create module failed</source>
        <translation>创建工具失败</translation>
    </message>
    <message>
        <source>Delete module failed</source>
        <translation>删除工具失败</translation>
    </message>
    <message>
        <source>Verification of module capability set failed</source>
        <translation>工具能力集校验失败</translation>
    </message>
    <message>
        <source>Module parameter setting failed</source>
        <translation>设置工具参数失败</translation>
    </message>
    <message>
        <source>Failed to get module parameters</source>
        <translation>获取工具参数失败</translation>
    </message>
    <message>
        <source>Module copy failed</source>
        <translation>复制工具失败</translation>
    </message>
    <message>
        <source>Failed to set module ROI</source>
        <translation>设置工具 ROI 失败</translation>
    </message>
    <message>
        <source>Model/Template failed to set ROI</source>
        <translation>模型/模板设置 ROI 失败</translation>
    </message>
    <message>
        <source>Failed to upload module ROI</source>
        <translation>上传工具 ROI 失败</translation>
    </message>
    <message>
        <source>Wait Module time out</source>
        <translation>等待工具超时</translation>
    </message>
    <message>
        <source>The pixel format of base image is not correct</source>
        <translation>基准图像的像素格式不正确</translation>
    </message>
    <message>
        <source>Download baseline image failed</source>
        <translation>下载基准图像失败</translation>
    </message>
    <message>
        <source>Setting baseline image failed</source>
        <translation>设置基准图像失败</translation>
    </message>
    <message>
        <source>Get subscribe source failed</source>
        <translation>获取订阅源失败</translation>
    </message>
    <message>
        <source>Image source switch failed</source>
        <translation>切换图像源失败</translation>
    </message>
    <message>
        <source>Failed to get all stored images</source>
        <translation>获取全部存储图像失败</translation>
    </message>
    <message>
        <source>Store image query failed</source>
        <translation>查询存储图像失败</translation>
    </message>
    <message>
        <source>Delete image failed</source>
        <translation>删除图像失败</translation>
    </message>
    <message>
        <source>Delete all image failed</source>
        <translation>删除全部图像失败</translation>
    </message>
    <message>
        <source>Failed to get all camera logs</source>
        <translation>获取全部相机日志失败</translation>
    </message>
    <message>
        <source>Failed to query all camera logs</source>
        <translation>查询全部相机日志失败</translation>
    </message>
    <message>
        <source>Failed to delete all camera logs</source>
        <translation>删除全部相机日志失败</translation>
    </message>
    <message>
        <source>Failed to query test image</source>
        <translation>查询测试图像失败</translation>
    </message>
    <message>
        <source>Name conflict error</source>
        <translation>名称冲突</translation>
    </message>
    <message>
        <source>Baseline image does not exist</source>
        <translation>基准图像不存在</translation>
    </message>
    <message>
        <source>Connect FTP Failed</source>
        <translation>连接 FTP 失败</translation>
    </message>
    <message>
        <source>Feature points is not enough</source>
        <translation>特征点不足</translation>
    </message>
    <message>
        <source>Check model failed</source>
        <translation>检查模型失败</translation>
    </message>
    <message>
        <source>Failed to upload test image</source>
        <translation>上传测试图像失败</translation>
    </message>
    <message>
        <source>Failed to set NTP time</source>
        <translation>设置 NTP 时间失败</translation>
    </message>
    <message>
        <source>Failed to restore factory set</source>
        <translation>恢复出厂设置失败</translation>
    </message>
    <message>
        <source>Failed to import the global configuration file</source>
        <translation>导入全局配置文件失败</translation>
    </message>
    <message>
        <source>Plug-in version error</source>
        <translation>插件版本错误</translation>
    </message>
    <message>
        <source>Plug-in failed to get function</source>
        <translation>插件获取函数失败</translation>
    </message>
    <message>
        <source>Plug-in loading failed</source>
        <translation>插件加载失败</translation>
    </message>
    <message>
        <source>Plug-in does not exist</source>
        <translation>插件不存在</translation>
    </message>
    <message>
        <source>No plug-in</source>
        <translation>无插件</translation>
    </message>
</context>
</TS>
