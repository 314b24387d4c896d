<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AddArrayWidget</name>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>No output item.</source>
        <translation>没有可输出的数据项。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Data list can not be empty.</source>
        <translation>数据列表不能为空。</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>分隔符</translation>
    </message>
    <message>
        <source>Data List</source>
        <translation>数据列表</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Add Array</source>
        <translation>添加数组</translation>
    </message>
</context>
<context>
    <name>BranchCtrConditionEditWindow</name>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Basic Settings</source>
        <translation>基本设置</translation>
    </message>
    <message>
        <source>Custom Name</source>
        <translation>自定义名称</translation>
    </message>
    <message>
        <source>Condition</source>
        <translation>条件</translation>
    </message>
    <message>
        <source>If</source>
        <translation>如果</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Run Branch</source>
        <translation>运行分支</translation>
    </message>
    <message>
        <source>Fixture</source>
        <translation>位置修正</translation>
    </message>
    <message>
        <source>Enable Fixture</source>
        <translation>启用位置修正</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>BranchPosCorrectionWidget</name>
    <message>
        <source>Fixture</source>
        <translation>位置修正</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>测试</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
</context>
<context>
    <name>BtnWidget</name>
    <message>
        <source>edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>CSaveSettingButton</name>
    <message>
        <source>Path Setting</source>
        <translation>路径设置</translation>
    </message>
    <message>
        <source>Saving Status</source>
        <translation>保存状态</translation>
    </message>
</context>
<context>
    <name>CameraSettings</name>
    <message>
        <source>Camera Settings</source>
        <translation>相机设置</translation>
    </message>
    <message>
        <source>Camera Info</source>
        <translation>相机信息</translation>
    </message>
    <message>
        <source>IO Setting</source>
        <translation>IO设置</translation>
    </message>
    <message>
        <source>Check Time</source>
        <translation>校时</translation>
    </message>
    <message>
        <source>More Setting</source>
        <translation>更多设置</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Camera Information</source>
        <translation>相机信息</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Serial No.</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>User ID</source>
        <translation>用户ID</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>固件版本</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>厂商</translation>
    </message>
    <message>
        <source>IP Type</source>
        <translation>IP 类型</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>MAC Address</source>
        <translation>MAC 地址</translation>
    </message>
    <message>
        <source>Subnet Mask</source>
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>网关</translation>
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
        <source>Quick Settings</source>
        <translation>快捷设置</translation>
    </message>
    <message>
        <source>Include IO Settings, Communication Settings, Check Time Settings</source>
        <translation>包括IO设置、通信设置、校时设置</translation>
    </message>
    <message>
        <source>Export Settings</source>
        <translation>导出设置</translation>
    </message>
    <message>
        <source>Import Settings</source>
        <translation>导入设置</translation>
    </message>
    <message>
        <source>Other Settings</source>
        <translation>其他设置</translation>
    </message>
    <message>
        <source>Firmware Upgrade</source>
        <translation>固件升级</translation>
    </message>
    <message>
        <source>Password Settings</source>
        <translation>密码设置</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Reboot</source>
        <translation>重启</translation>
    </message>
    <message>
        <source>Time Correction</source>
        <translation>时间校正</translation>
    </message>
    <message>
        <source>Correction Mode</source>
        <translation>校正方式</translation>
    </message>
    <message>
        <source>Manually Correct</source>
        <translation>手动校正</translation>
    </message>
    <message>
        <source>NTP</source>
        <translation>NTP</translation>
    </message>
    <message>
        <source>Device Time</source>
        <translation>设备时间</translation>
    </message>
    <message>
        <source>Corrected Time</source>
        <translation>校正时间</translation>
    </message>
    <message>
        <source>Synchronize with PC</source>
        <translation>与电脑同步</translation>
    </message>
    <message>
        <source>Service Address</source>
        <translation>服务器地址</translation>
    </message>
    <message>
        <source>Ntp Port</source>
        <translation>NTP端口</translation>
    </message>
    <message>
        <source>Correcting Interval(H)</source>
        <translation>校正间隔(小时)</translation>
    </message>
    <message>
        <source>User ID should contain less than 15 characters.</source>
        <translation>用户ID不能超过15个字符。</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>告警</translation>
    </message>
    <message>
        <source>Renaming user ID failed.</source>
        <translation>修改用户ID失败。</translation>
    </message>
    <message>
        <source>Be sure to reboot?</source>
        <translation>确定重启？</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Reboot failed!</source>
        <translation>重启失败！</translation>
    </message>
    <message>
        <source>Export Setting</source>
        <translation>导出设置</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置文件</translation>
    </message>
    <message>
        <source>Select Setting File</source>
        <translation>选择设置文件</translation>
    </message>
    <message>
        <source>Setting File</source>
        <translation>设置文件</translation>
    </message>
    <message>
        <source>Importing setting file failed.</source>
        <translation>导入设置文件失败。</translation>
    </message>
    <message>
        <source>Importing setting file succeeded.</source>
        <translation>导入设置文件成功。</translation>
    </message>
    <message>
        <source>Exporting failed.</source>
        <translation>导出失败。</translation>
    </message>
    <message>
        <source>Setting file exported.</source>
        <translation>设置文件已导出。</translation>
    </message>
    <message>
        <source>Setting time failed.</source>
        <translation>设置时间失败。</translation>
    </message>
</context>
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
    <name>CommunicationSettingDlg</name>
    <message>
        <source>Communication</source>
        <translation>通信</translation>
    </message>
    <message>
        <source>Content is null</source>
        <translation>内容为空</translation>
    </message>
    <message>
        <source>Change communication state failed!</source>
        <translation>修改通信状态失败！</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Communication Mode</source>
        <translation>通信方式</translation>
    </message>
</context>
<context>
    <name>CustomLogicSettingWidget</name>
    <message>
        <source>delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Logic Type</source>
        <translation>逻辑类型</translation>
    </message>
    <message>
        <source>All OK</source>
        <translation>全部OK</translation>
    </message>
    <message>
        <source>Any One OK</source>
        <translation>任一OK</translation>
    </message>
    <message>
        <source>All NG</source>
        <translation>全部NG</translation>
    </message>
    <message>
        <source>Any One NG</source>
        <translation>任一NG</translation>
    </message>
    <message>
        <source>Logic Data</source>
        <translation>逻辑数据</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Custom Logic</source>
        <translation>自定义逻辑</translation>
    </message>
    <message>
        <source>No measure item.</source>
        <translation>没有测量项。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The Max data size is %1!</source>
        <translation>数据最多为%1条！</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The camera&apos;s logic data could not be read. Overwrite it?</source>
        <translation>无法读取相机的逻辑数据，是否覆盖？</translation>
    </message>
    <message>
        <source>Set logic data failed!</source>
        <translation>设置逻辑数据失败！</translation>
    </message>
</context>
<context>
    <name>CustomTableModel</name>
    <message>
        <source>Array:</source>
        <translation>数组:</translation>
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
        <source>Separator</source>
        <translation>分隔符</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
</context>
<context>
    <name>ImgUpdateThread</name>
    <message>
        <source>Refreshing image list...</source>
        <translation>正在刷新图像列表...</translation>
    </message>
    <message>
        <source>Getting image list failed.</source>
        <translation>获取图像列表失败。</translation>
    </message>
    <message>
        <source>Parsing image list failed.</source>
        <translation>解析图像列表失败。</translation>
    </message>
</context>
<context>
    <name>ImportTestImageThread</name>
    <message>
        <source>Import Test Image Failed :%1</source>
        <translation>导入测试图片失败：%1</translation>
    </message>
    <message>
        <source>QImage loadFromData Failed :%1</source>
        <translation>图片解码失败：%1</translation>
    </message>
    <message>
        <source>Import test image from camera failed :%1</source>
        <translation>从相机导入测试图片失败：%1</translation>
    </message>
</context>
<context>
    <name>LogReplyReader</name>
    <message>
        <source>Parsing device logs failed.</source>
        <translation>解析相机日志失败。</translation>
    </message>
    <message>
        <source>Getting software logs failed.</source>
        <translation>获取软件日志失败。</translation>
    </message>
    <message>
        <source>Parsing software logs failed.</source>
        <translation>解析软件日志失败。</translation>
    </message>
</context>
<context>
    <name>LogTableView</name>
    <message>
        <source>Content is null</source>
        <translation>内容为空</translation>
    </message>
</context>
<context>
    <name>LogTableViewModel</name>
    <message>
        <source>No.</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>跟踪</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>告警</translation>
    </message>
    <message>
        <source>Fatal</source>
        <translation>致命</translation>
    </message>
</context>
<context>
    <name>LogUpdateThread</name>
    <message>
        <source>Refreshing logs...</source>
        <translation>正在刷新日志...</translation>
    </message>
    <message>
        <source>Getting device logs failed.</source>
        <translation>获取相机日志失败。</translation>
    </message>
</context>
<context>
    <name>ModifyPassword</name>
    <message>
        <source>Password Settings</source>
        <translation>密码设置</translation>
    </message>
    <message>
        <source>Old Password</source>
        <translation>旧密码</translation>
    </message>
    <message>
        <source>New Password</source>
        <translation>新密码</translation>
    </message>
    <message>
        <source>Confirm Password</source>
        <translation>确认密码</translation>
    </message>
    <message>
        <source>Please enter new password</source>
        <translation>请输入新密码</translation>
    </message>
    <message>
        <source>Please enter password again</source>
        <translation>请再次输入密码</translation>
    </message>
    <message>
        <source>Please enter old password</source>
        <translation>请输入旧密码</translation>
    </message>
    <message>
        <source>6-15 characters
Choose 2 out of 4 for upper and lower case letters, numbers and special characters (Special characters do not include &apos;(&apos;,&apos;)&apos;,&apos;^&apos;)</source>
        <translation>6-15个字符
大小写字母、数字和特殊字符四选二（特殊字符不包括&apos;(&apos;,&apos;)&apos;,&apos;^&apos;）</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>告警</translation>
    </message>
    <message>
        <source>Password should be constituted by 6-15 numbers and characters</source>
        <translation>密码应由6-15位数字和字符组成</translation>
    </message>
    <message>
        <source>Please choose 2 out of 4 for upper and lower case letters, numbers and special characters</source>
        <translation>请在大小写字母、数字和特殊字符中至少选择两种</translation>
    </message>
    <message>
        <source>Incorrect old password.</source>
        <translation>旧密码错误。</translation>
    </message>
    <message>
        <source>Confirm password is not the same as the new password.</source>
        <translation>确认密码与新密码不一致。</translation>
    </message>
    <message>
        <source>Resetting password failed.</source>
        <translation>重置密码失败。</translation>
    </message>
    <message>
        <source>Change password success! Please login again</source>
        <translation>修改密码成功！请重新登录</translation>
    </message>
</context>
<context>
    <name>NGSettingDlg</name>
    <message>
        <source>Failure prompt cann&apos;t be empty.</source>
        <translation>失败提示不能为空。</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>告警</translation>
    </message>
    <message>
        <source>Setting Failed.</source>
        <translation>设置失败。</translation>
    </message>
    <message>
        <source>Failure Prompt</source>
        <translation>失败提示</translation>
    </message>
    <message>
        <source>Enter Failure Prompt</source>
        <translation>输入失败提示</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>OutputBaseWidget</name>
    <message>
        <source>Test Run</source>
        <translation>试运行</translation>
    </message>
    <message>
        <source>Stop Run</source>
        <translation>停止运行</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Abnormal</source>
        <translation>异常</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>OutputEditTool</name>
    <message>
        <source>Tool Results</source>
        <translation>工具结果</translation>
    </message>
    <message>
        <source>The output data could not be read from the camera. Replace it with this list?</source>
        <translation>无法从相机读取输出数据。用此列表替换吗？</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Set output data failed!</source>
        <translation>设置输出数据失败！</translation>
    </message>
    <message>
        <source>Result prompt:</source>
        <translation>结果提示:</translation>
    </message>
    <message>
        <source>Clear all data?</source>
        <translation>清空所有数据？</translation>
    </message>
    <message>
        <source>+ Add </source>
        <translation>+ 添加 </translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>分隔符</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Symbol</source>
        <translation>符号</translation>
    </message>
    <message>
        <source>Array</source>
        <translation>数组</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
</context>
<context>
    <name>OutputInfoWidget</name>
    <message>
        <source>Unfinished</source>
        <translation>未完成</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>NG</source>
        <translation>NG</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OutputMainWidget</name>
    <message>
        <source>Enable Scheduled Output</source>
        <translation>启用定时输出</translation>
    </message>
    <message>
        <source>Output After (ms)</source>
        <translation>延时输出(ms)</translation>
    </message>
    <message>
        <source>Project Results</source>
        <translation>项目结果</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>保存图像</translation>
    </message>
    <message>
        <source>Tool Results</source>
        <translation>工具结果</translation>
    </message>
    <message>
        <source>I/O</source>
        <translation>I/O</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Set Logic Type failed</source>
        <translation>设置逻辑类型失败</translation>
    </message>
    <message>
        <source>Set Output After failed</source>
        <translation>设置延时输出失败</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>OutputParamWidget</name>
    <message>
        <source>Save Image</source>
        <translation>保存图像</translation>
    </message>
    <message>
        <source>IO Output</source>
        <translation>IO输出</translation>
    </message>
</context>
<context>
    <name>OutputValueEditDlg</name>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Output Value of OK</source>
        <translation>OK输出值</translation>
    </message>
    <message>
        <source>Output Value of NG</source>
        <translation>NG输出值</translation>
    </message>
    <message>
        <source>Output value is required.</source>
        <translation>输出值不能为空。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>PasswordStrengthWidget</name>
    <message>
        <source>Password strength</source>
        <translation>密码强度</translation>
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
    <name>QImageListView</name>
    <message>
        <source>Change image position failed.</source>
        <translation>调整图片位置失败。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>QImageManagerWidget</name>
    <message>
        <source>Add Image</source>
        <translation>添加图片</translation>
    </message>
    <message>
        <source>Add Folder</source>
        <translation>添加文件夹</translation>
    </message>
    <message>
        <source>Import from Camera</source>
        <translation>从相机导入</translation>
    </message>
    <message>
        <source>Clear Image</source>
        <translation>清空图片</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The file name length is too long.</source>
        <translation>文件名过长。</translation>
    </message>
    <message>
        <source>The file path is too long.</source>
        <translation>文件路径过长。</translation>
    </message>
    <message>
        <source>Select Image</source>
        <translation>选择图片</translation>
    </message>
    <message>
        <source>Exist the same name in camera.</source>
        <translation>相机中已存在同名图片。</translation>
    </message>
    <message>
        <source>Exist the same name in camera:%1</source>
        <translation>相机中已存在同名图片：%1</translation>
    </message>
    <message>
        <source>Import test image  from camera failed :no image</source>
        <translation>从相机导入测试图片失败：没有图片</translation>
    </message>
    <message>
        <source>Be sure to clear test images?</source>
        <translation>确定清空测试图片吗？</translation>
    </message>
</context>
<context>
    <name>QImageUpdateThread</name>
    <message>
        <source>Refresh Image List</source>
        <translation>刷新图片列表</translation>
    </message>
</context>
<context>
    <name>QPrevStatusBar</name>
    <message>
        <source>Total Cost: --ms</source>
        <translation>总耗时：--ms</translation>
    </message>
    <message>
        <source>Algorithm Cost: --ms</source>
        <translation>算法耗时：--ms</translation>
    </message>
    <message>
        <source>Tool Cost: --ms</source>
        <translation>工具耗时：--ms</translation>
    </message>
    <message>
        <source>BaseImage Cost: --ms</source>
        <translation>基准图耗时：--ms</translation>
    </message>
    <message>
        <source>X: -- Y: --</source>
        <translation>X: -- Y: --</translation>
    </message>
    <message>
        <source>Total Cost: %1ms</source>
        <translation>总耗时：%1ms</translation>
    </message>
    <message>
        <source>Algorithm Cost: %1ms</source>
        <translation>算法耗时：%1ms</translation>
    </message>
    <message>
        <source>Tool Cost: %1ms</source>
        <translation>工具耗时：%1ms</translation>
    </message>
    <message>
        <source>BaseImage Cost:%1ms</source>
        <translation>基准图耗时：%1ms</translation>
    </message>
</context>
<context>
    <name>QPrevTitleBar</name>
    <message>
        <source>Saving images could not start. Check that the folder set in &quot;Path Setting&quot; can be written.</source>
        <translation>无法开始保存图像。请检查“路径设置”中的文件夹是否可写。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>FitSize</source>
        <translation>适应窗口</translation>
    </message>
    <message>
        <source>ActualSize</source>
        <translation>实际大小</translation>
    </message>
    <message>
        <source>Base Image</source>
        <translation>基准图像</translation>
    </message>
    <message>
        <source>Camera Image</source>
        <translation>相机图像</translation>
    </message>
    <message>
        <source>ZoomIn</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>ZoomOut</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Camera Mode</source>
        <translation>相机模式</translation>
    </message>
    <message>
        <source>Image Mode</source>
        <translation>图像模式</translation>
    </message>
    <message>
        <source>Save Image</source>
        <translation>保存图像</translation>
    </message>
    <message>
        <source>Save Setting</source>
        <translation>保存设置</translation>
    </message>
</context>
<context>
    <name>RecoverWidget</name>
    <message>
        <source>After you recover the camera, the project will be deleted and you need to connect to the camera again.</source>
        <translation>恢复相机后，方案将被删除，需要重新连接相机。</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>告警</translation>
    </message>
    <message>
        <source>Resetting failed.</source>
        <translation>恢复失败。</translation>
    </message>
    <message>
        <source>The input password is incorrect.</source>
        <translation>输入的密码不正确。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Recover success! Please login again</source>
        <translation>恢复成功！请重新登录</translation>
    </message>
</context>
<context>
    <name>RenderTitleBar</name>
    <message>
        <source>Not Running</source>
        <translation>未运行</translation>
    </message>
    <message>
        <source>Save Image Path</source>
        <translation>图像保存路径</translation>
    </message>
    <message>
        <source>Save Image Status</source>
        <translation>图像保存状态</translation>
    </message>
    <message>
        <source>Cancel Saving</source>
        <translation>取消保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Saving Images</source>
        <translation>正在保存图像</translation>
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
    <name>SchemeCopyWidget</name>
    <message>
        <source>Copy Project</source>
        <translation>复制方案</translation>
    </message>
    <message>
        <source>Project name can not be empty.</source>
        <translation>方案名称不能为空。</translation>
    </message>
    <message>
        <source>Project name exceeded %1 characters.</source>
        <translation>方案名称超过%1个字符。</translation>
    </message>
    <message>
        <source>Project name already exists.</source>
        <translation>方案名称已存在。</translation>
    </message>
    <message>
        <source>Project name can&apos;t be named as Untitled</source>
        <translation>方案名称不能为Untitled</translation>
    </message>
</context>
<context>
    <name>SchemeEditWidget</name>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>加载中...</translation>
    </message>
</context>
<context>
    <name>SchemeExhibitWidget</name>
    <message>
        <source>Current Project</source>
        <translation>当前方案</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>切换</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Delete the project?</source>
        <translation>删除该方案？</translation>
    </message>
    <message>
        <source>Deleting project failed.</source>
        <translation>删除方案失败。</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Project Auto-Switch Settings</source>
        <translation>方案自动切换设置</translation>
    </message>
    <message>
        <source>I/O Trigger: %1</source>
        <translation>I/O触发：%1</translation>
    </message>
    <message>
        <source>Communication Trigger: %1</source>
        <translation>通信触发：%1</translation>
    </message>
    <message>
        <source>Auto-Switch: Off</source>
        <translation>自动切换：关闭</translation>
    </message>
</context>
<context>
    <name>SchemeIndexDesWidget</name>
    <message>
        <source>Step %1</source>
        <translation>第%1步</translation>
    </message>
    <message>
        <source>Set trigger method and adjust imaging parameters.</source>
        <translation>设置触发方式，调节成像参数。</translation>
    </message>
    <message>
        <source>Set base image and correct position.</source>
        <translation>设置基准图像，校正位置。</translation>
    </message>
    <message>
        <source>Add tools.</source>
        <translation>添加工具。</translation>
    </message>
    <message>
        <source>Set project output parameters.</source>
        <translation>设置方案输出参数。</translation>
    </message>
</context>
<context>
    <name>SchemeListRefreshThread</name>
    <message>
        <source>Refreshing project list...</source>
        <translation>正在刷新方案列表...</translation>
    </message>
</context>
<context>
    <name>SchemeManagerWidget</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Creating project failed.</source>
        <translation>创建方案失败。</translation>
    </message>
    <message>
        <source>Select Project File</source>
        <translation>选择方案文件</translation>
    </message>
    <message>
        <source>Project File</source>
        <translation>方案文件</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Importing project file failed.</source>
        <translation>导入方案文件失败。</translation>
    </message>
    <message>
        <source>Exporting failed.</source>
        <translation>导出失败。</translation>
    </message>
    <message>
        <source>Project exported.</source>
        <translation>方案已导出。</translation>
    </message>
    <message>
        <source>Copying project failed.</source>
        <translation>复制方案失败。</translation>
    </message>
    <message>
        <source>Switching project failed.</source>
        <translation>切换方案失败。</translation>
    </message>
    <message>
        <source>Switch to the project and edit it?</source>
        <translation>切换到该方案并编辑？</translation>
    </message>
    <message>
        <source>Importing project failed.</source>
        <translation>导入方案失败。</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Project Management</source>
        <translation>方案管理</translation>
    </message>
</context>
<context>
    <name>SchemeNameDialog</name>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Project Name</source>
        <translation>方案名称</translation>
    </message>
</context>
<context>
    <name>SchemeNamingWidget</name>
    <message>
        <source>Saving Project</source>
        <translation>保存方案</translation>
    </message>
    <message>
        <source>Project name can&apos;t be empty</source>
        <translation>方案名称不能为空</translation>
    </message>
    <message>
        <source>Project name size is larger than %1</source>
        <translation>方案名称长度超过%1</translation>
    </message>
    <message>
        <source>Project name can&apos;t be named as Untitled</source>
        <translation>方案名称不能为Untitled</translation>
    </message>
    <message>
        <source>Project name conflicted.</source>
        <translation>方案名称冲突。</translation>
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
    <name>SchemeSaveAsWidget</name>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Project name is required.</source>
        <translation>请输入方案名称。</translation>
    </message>
    <message>
        <source>Project name exceeded %1 characters.</source>
        <translation>方案名称超过%1个字符。</translation>
    </message>
    <message>
        <source>Project name can&apos;t be named as Untitled</source>
        <translation>方案名称不能为Untitled</translation>
    </message>
    <message>
        <source>Project name already exists.</source>
        <translation>方案名称已存在。</translation>
    </message>
</context>
<context>
    <name>SchemeSwitchCfgWidget</name>
    <message>
        <source>Auto-Switch Setting...</source>
        <translation>正在设置自动切换...</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Set Solution SwitchConfig Failed</source>
        <translation>设置方案切换配置失败</translation>
    </message>
    <message>
        <source>Communication string can&apos;t be empty!</source>
        <translation>通信字符串不能为空！</translation>
    </message>
    <message>
        <source>Switch return string can&apos;t be empty!</source>
        <translation>切换返回字符串不能为空！</translation>
    </message>
    <message>
        <source>Set switch string failed: %1</source>
        <translation>设置切换字符串失败：%1</translation>
    </message>
    <message>
        <source>Set return string failed: %1</source>
        <translation>设置返回字符串失败：%1</translation>
    </message>
    <message>
        <source>Set IO failed: %1</source>
        <translation>设置IO失败：%1</translation>
    </message>
    <message>
        <source>Project Auto-Switch Settings</source>
        <translation>方案自动切换设置</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>I/O Trigger Source</source>
        <translation>I/O触发源</translation>
    </message>
    <message>
        <source>Communication String</source>
        <translation>通信字符串</translation>
    </message>
    <message>
        <source>Switch Return String</source>
        <translation>切换返回字符串</translation>
    </message>
</context>
<context>
    <name>SwitchLineCfgRefreshThread</name>
    <message>
        <source>Refreshing Switch Line Config ...</source>
        <translation>正在刷新切换信号配置...</translation>
    </message>
</context>
<context>
    <name>TQRFirmwareUpdateThread</name>
    <message>
        <source>Select the package for firmware upgrade.</source>
        <translation>请选择固件升级包。</translation>
    </message>
    <message>
        <source>Upgrading failed.</source>
        <translation>升级失败。</translation>
    </message>
    <message>
        <source>ErrorCode = %1.</source>
        <translation>错误码 = %1。</translation>
    </message>
    <message>
        <source>Update firmware success! Please login again.</source>
        <translation>固件升级成功！请重新登录。</translation>
    </message>
    <message>
        <source>Getting upgrade progress failed.</source>
        <translation>获取升级进度失败。</translation>
    </message>
    <message>
        <source>Getting upgrade progress timed out.</source>
        <translation>获取升级进度超时。</translation>
    </message>
</context>
<context>
    <name>TQRFirmwareUpdateWidget</name>
    <message>
        <source>During the upgrade, do not disconnect from the camera or cut off power for the camera.</source>
        <translation>升级过程中，请勿断开与相机的连接或切断相机电源。</translation>
    </message>
    <message>
        <source>Firmware Upgrade</source>
        <translation>固件升级</translation>
    </message>
    <message>
        <source>Upgrade Files:</source>
        <translation>升级文件：</translation>
    </message>
    <message>
        <source>Select the upgrade file.</source>
        <translation>请选择升级文件。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Select Upgrade File</source>
        <translation>选择升级文件</translation>
    </message>
</context>
<context>
    <name>TmLoRenderWidget</name>
    <message>
        <source>X: -- Y: --</source>
        <translation>X: -- Y: --</translation>
    </message>
    <message>
        <source>X: %1 Y: %2</source>
        <translation>X: %1 Y: %2</translation>
    </message>
    <message>
        <source>No image.</source>
        <translation>没有图像。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Set the current image as base image?</source>
        <translation>是否将当前图像设为基准图？</translation>
    </message>
    <message>
        <source>Setting base image failed.</source>
        <translation>设置基准图失败。</translation>
    </message>
    <message>
        <source>Importing base image from acquired images failed.</source>
        <translation>从采集图像导入基准图失败。</translation>
    </message>
    <message>
        <source>Select Local Image</source>
        <translation>选择本地图像</translation>
    </message>
    <message>
        <source>Image name length is larger than %1</source>
        <translation>图像名称长度大于%1</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Importing base image from PC failed.</source>
        <translation>从本地导入基准图失败。</translation>
    </message>
    <message>
        <source>Set the current image as exception detect image?</source>
        <translation>是否将当前图像设为异常检测图像？</translation>
    </message>
    <message>
        <source>Failed to import image</source>
        <translation>导入图像失败</translation>
    </message>
    <message>
        <source>Importing...</source>
        <translation>正在导入...</translation>
    </message>
    <message>
        <source>Set run mode failed</source>
        <translation>设置运行模式失败</translation>
    </message>
</context>
<context>
    <name>ToolApplicateWidget</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Is Clear All Tools</source>
        <translation>是否清除全部工具？</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>加载中...</translation>
    </message>
</context>
<context>
    <name>ToolBasicItem</name>
    <message>
        <source>OK Range:%1-%2</source>
        <translation>OK范围:%1-%2</translation>
    </message>
    <message>
        <source>OK Range:%1%-%2%</source>
        <translation>OK范围:%1%-%2%</translation>
    </message>
    <message>
        <source>Exist = OK</source>
        <translation>存在 = OK</translation>
    </message>
    <message>
        <source>Not Exist = OK</source>
        <translation>不存在 = OK</translation>
    </message>
    <message>
        <source>Before editing the project or the tools, the running of the project will stop. Continue?</source>
        <translation>编辑方案或工具前将停止方案运行，是否继续？</translation>
    </message>
</context>
<context>
    <name>ToolBranchRootWidget</name>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Add a condition for running the branch.</source>
        <translation>请添加分支运行的条件。</translation>
    </message>
    <message>
        <source>Running the branch when the result of condition %1 is %2</source>
        <translation>当条件 %1 的结果为 %2 时运行分支</translation>
    </message>
</context>
<context>
    <name>ToolExhibitBranchWidget</name>
    <message>
        <source>Add a condition for running the branch.</source>
        <translation>请添加分支运行的条件。</translation>
    </message>
    <message>
        <source>Running the branch when the result of condition %1 is %2</source>
        <translation>当条件 %1 的结果为 %2 时运行分支</translation>
    </message>
</context>
<context>
    <name>ToolExhibitWidget</name>
    <message>
        <source>OK Range:%1-%2</source>
        <translation>OK范围:%1-%2</translation>
    </message>
    <message>
        <source>OK Range:%1%-%2%</source>
        <translation>OK范围:%1%-%2%</translation>
    </message>
    <message>
        <source>Exist = OK</source>
        <translation>存在 = OK</translation>
    </message>
    <message>
        <source>Not Exist = OK</source>
        <translation>不存在 = OK</translation>
    </message>
    <message>
        <source>Before editing the project or the tools, the running of the project will stop. Continue?</source>
        <translation>编辑方案或工具前将停止方案运行，是否继续？</translation>
    </message>
    <message>
        <source>Set %1 failed.</source>
        <translation>设置%1失败。</translation>
    </message>
    <message>
        <source>SetCurrentModule failed.</source>
        <translation>设置当前模块失败。</translation>
    </message>
    <message>
        <source>Don&apos;t change limit high.</source>
        <translation>不能修改上限。</translation>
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
    <name>TqLoAsyncOperateThread</name>
    <message>
        <source>Unknown Error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>Sending information to camera failed.</source>
        <translation>向相机发送信息失败。</translation>
    </message>
    <message>
        <source>Unknown error.</source>
        <translation>未知错误。</translation>
    </message>
    <message>
        <source>Switch Project Failed And Back Failed</source>
        <translation>切换方案失败且回退失败</translation>
    </message>
    <message>
        <source>Getting progress failed.</source>
        <translation>获取进度失败。</translation>
    </message>
    <message>
        <source>Executed.</source>
        <translation>已执行。</translation>
    </message>
</context>
<context>
    <name>TqLoClientLogWidget</name>
    <message>
        <source>Time Period</source>
        <translation>时间段</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Extend</source>
        <translation>展开</translation>
    </message>
    <message>
        <source>Pick up</source>
        <translation>收起</translation>
    </message>
    <message>
        <source>No data.</source>
        <translation>无数据。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Export Log</source>
        <translation>导出日志</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Track</source>
        <translation>跟踪</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>调试</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Alarm</source>
        <translation>告警</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Exporting software logs failed.</source>
        <translation>导出软件日志失败。</translation>
    </message>
    <message>
        <source>Exporting software logs succeed.</source>
        <translation>导出软件日志成功。</translation>
    </message>
</context>
<context>
    <name>TqLoDeviceImgImportWidget</name>
    <message>
        <source>Import Acquired Image</source>
        <translation>导入采集图像</translation>
    </message>
</context>
<context>
    <name>TqLoDeviceImgWidget</name>
    <message>
        <source>Image State Type</source>
        <translation>图像状态类型</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>关键字</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Extend</source>
        <translation>展开</translation>
    </message>
    <message>
        <source>Pick up</source>
        <translation>收起</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Time Period</source>
        <translation>时间段</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Select Current Page All</source>
        <translation>全选当前页</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>%1 Selected</source>
        <translation>已选 %1</translation>
    </message>
    <message>
        <source>No data.</source>
        <translation>无数据。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Delete the saved images?</source>
        <translation>删除已保存的图像？</translation>
    </message>
    <message>
        <source>Deleting acquired image(s) failed.</source>
        <translation>删除采集图像失败。</translation>
    </message>
    <message>
        <source>Exporting acquired image(s) succeed.</source>
        <translation>导出采集图像成功。</translation>
    </message>
    <message>
        <source>Exporting acquired image(s) failed.</source>
        <translation>导出采集图像失败。</translation>
    </message>
    <message>
        <source>Export Image</source>
        <translation>导出图像</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
</context>
<context>
    <name>TqLoDeviceLogWidget</name>
    <message>
        <source>Time Period</source>
        <translation>时间段</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Extend</source>
        <translation>展开</translation>
    </message>
    <message>
        <source>Pick up</source>
        <translation>收起</translation>
    </message>
    <message>
        <source>No data.</source>
        <translation>无数据。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Export Log</source>
        <translation>导出日志</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>信息</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Exporting device logs failed.</source>
        <translation>导出相机日志失败。</translation>
    </message>
    <message>
        <source>Exporting device logs succeed.</source>
        <translation>导出相机日志成功。</translation>
    </message>
</context>
<context>
    <name>TqLoDeviceOptWidget</name>
    <message>
        <source>Log In</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>登出</translation>
    </message>
    <message>
        <source>Edit IP Address</source>
        <translation>修改 IP 地址</translation>
    </message>
    <message>
        <source>Stick on Top</source>
        <translation>置顶</translation>
    </message>
    <message>
        <source>Cancel Sticking on Top</source>
        <translation>取消置顶</translation>
    </message>
    <message>
        <source>Camera List</source>
        <translation>相机列表</translation>
    </message>
    <message>
        <source>NIC</source>
        <translation>网卡</translation>
    </message>
    <message>
        <source>Device Name</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <source>Mac Address</source>
        <translation>MAC 地址</translation>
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
        <source>Gateway</source>
        <translation>默认网关</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>制造商</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>型号</translation>
    </message>
    <message>
        <source>Serial No.</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Device Version</source>
        <translation>设备版本</translation>
    </message>
    <message>
        <source>Reconnecting...</source>
        <translation>正在重新连接...</translation>
    </message>
    <message>
        <source>Auto Logging In...</source>
        <translation>正在自动登录...</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>正在登出...</translation>
    </message>
    <message>
        <source>%1 : the device is offline</source>
        <translation>%1 : 设备已离线</translation>
    </message>
    <message>
        <source>Adding camera failed. Make sure the camera is connected to the network properly.</source>
        <translation>添加相机失败。请确认相机已正确连接到网络。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Editing IP configuration type failed.</source>
        <translation>修改 IP 配置类型失败。</translation>
    </message>
    <message>
        <source>Editing IP address failed. The camera may be in use.</source>
        <translation>修改 IP 地址失败。相机可能正在被使用。</translation>
    </message>
    <message>
        <source>It is recommended that you reboot the camera to make sure the IP configuration type takes effect.</source>
        <translation>建议重启相机，以确保 IP 配置类型生效。</translation>
    </message>
    <message>
        <source>Adding camera...</source>
        <translation>正在添加相机...</translation>
    </message>
</context>
<context>
    <name>TqLoDeviceTestImgWidget</name>
    <message>
        <source>Delete the test images?</source>
        <translation>删除测试图像？</translation>
    </message>
    <message>
        <source>Deleting imported image(s) failed.</source>
        <translation>删除导入图像失败。</translation>
    </message>
    <message>
        <source>Exporting imported image(s) succeed.</source>
        <translation>导出导入图像成功。</translation>
    </message>
    <message>
        <source>Exporting imported image(s) failed.</source>
        <translation>导出导入图像失败。</translation>
    </message>
</context>
<context>
    <name>TqLoEditStepWidget</name>
    <message>
        <source>Camera</source>
        <translation>相机</translation>
    </message>
    <message>
        <source>Base Image</source>
        <translation>基准图像</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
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
    <name>TqLoImgOperateThread</name>
    <message>
        <source>Executing...</source>
        <translation>正在执行...</translation>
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
    <name>TqLoLogOperateThread</name>
    <message>
        <source>Executing...</source>
        <translation>正在执行...</translation>
    </message>
</context>
<context>
    <name>TqLoLoginOptWidget</name>
    <message>
        <source>Remember Password</source>
        <translation>记住密码</translation>
    </message>
    <message>
        <source>Forgot password</source>
        <translation>忘记密码</translation>
    </message>
    <message>
        <source>Logging Out...</source>
        <translation>正在登出...</translation>
    </message>
    <message>
        <source>Password is required.</source>
        <translation>请输入密码。</translation>
    </message>
    <message>
        <source>Login failed.</source>
        <translation>登录失败。</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Logging In...</source>
        <translation>正在登录...</translation>
    </message>
    <message>
        <source>Remember me</source>
        <translation>记住密码</translation>
    </message>
</context>
<context>
    <name>TqLoLoginThread</name>
    <message>
        <source>Login failed.</source>
        <translation>登录失败。</translation>
    </message>
</context>
<context>
    <name>TqLoMultiCameraManger</name>
    <message>
        <source>1-Window</source>
        <translation>1窗口</translation>
    </message>
    <message>
        <source>2-Window</source>
        <translation>2窗口</translation>
    </message>
    <message>
        <source>4-Window</source>
        <translation>4窗口</translation>
    </message>
    <message>
        <source>6-Window</source>
        <translation>6窗口</translation>
    </message>
    <message>
        <source>9-Window</source>
        <translation>9窗口</translation>
    </message>
    <message>
        <source>Default Settings</source>
        <translation>默认设置</translation>
    </message>
    <message>
        <source>Default Startup Run Monitoring</source>
        <translation>默认启动运行监控</translation>
    </message>
    <message>
        <source>Default Maximize</source>
        <translation>默认最大化</translation>
    </message>
    <message>
        <source>Reconnect</source>
        <translation>断线重连</translation>
    </message>
    <message>
        <source>Stop Connecting Camera After (ms)</source>
        <translation>停止连接相机时间（毫秒）</translation>
    </message>
    <message>
        <source>Camera Management</source>
        <translation>相机管理</translation>
    </message>
</context>
<context>
    <name>TqLoMultiClient</name>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>用户手册</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>Run Monitoring</source>
        <translation>运行监控</translation>
    </message>
    <message>
        <source>Camera Management</source>
        <translation>相机管理</translation>
    </message>
    <message>
        <source>Reset Window Division...</source>
        <translation>正在重置窗口分割...</translation>
    </message>
    <message>
        <source>Exit now?</source>
        <translation>确定退出吗？</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Logging out all cameras...</source>
        <translation>正在登出所有相机...</translation>
    </message>
</context>
<context>
    <name>TqLoMultiFrameLayout</name>
    <message>
        <source>Stop Monitoring</source>
        <translation>停止监控</translation>
    </message>
    <message>
        <source>No Camera.</source>
        <translation>无相机。</translation>
    </message>
</context>
<context>
    <name>TqLoMultiOneRender</name>
    <message>
        <source>OK Rate</source>
        <translation>良率</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Switch Project</source>
        <translation>切换方案</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Total NGs</source>
        <translation>NG总数</translation>
    </message>
    <message>
        <source>Total Detections</source>
        <translation>检测总数</translation>
    </message>
    <message>
        <source>Time Cost (ms)</source>
        <translation>耗时 (ms)</translation>
    </message>
    <message>
        <source>Stop Running</source>
        <translation>停止运行</translation>
    </message>
    <message>
        <source>Detect Sample</source>
        <translation>检测样本</translation>
    </message>
    <message>
        <source>Detect All Samples</source>
        <translation>检测全部样本</translation>
    </message>
    <message>
        <source>Run Once</source>
        <translation>单次运行</translation>
    </message>
    <message>
        <source>Start Running</source>
        <translation>开始运行</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>Run All</source>
        <translation>全部运行</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
</context>
<context>
    <name>TqLoMultiRenderWidget</name>
    <message>
        <source>No camera.</source>
        <translation>无相机。</translation>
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
<context>
    <name>TqLoRoiOperateWidget</name>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TqLoRunningMgrWindow</name>
    <message>
        <source>Operation Management</source>
        <translation>运行管理</translation>
    </message>
    <message>
        <source>Camera Logs</source>
        <translation>相机日志</translation>
    </message>
    <message>
        <source>Software Logs</source>
        <translation>软件日志</translation>
    </message>
    <message>
        <source>Acquired Image</source>
        <translation>采集图像</translation>
    </message>
    <message>
        <source>Imported Image</source>
        <translation>导入图像</translation>
    </message>
</context>
<context>
    <name>TqSmartCamClient</name>
    <message>
        <source>Untitled</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>More</source>
        <translation>更多</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>User Manual</source>
        <translation>用户手册</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Camera Management</source>
        <translation>相机管理</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>方案</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>通信</translation>
    </message>
    <message>
        <source>Camera Settings</source>
        <translation>相机设置</translation>
    </message>
    <message>
        <source>Operation Management</source>
        <translation>运行管理</translation>
    </message>
    <message>
        <source>Camera Monitoring</source>
        <translation>相机监控</translation>
    </message>
    <message>
        <source>Exit Edit</source>
        <translation>退出编辑</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>SaveAs</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Exit now?</source>
        <translation>确定退出吗？</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Logging out all cameras...</source>
        <translation>正在登出所有相机...</translation>
    </message>
    <message>
        <source>Getting I/O polarity failed.</source>
        <translation>获取I/O极性失败。</translation>
    </message>
    <message>
        <source>Get IO SyncTime failed</source>
        <translation>获取IO同步时间失败</translation>
    </message>
    <message>
        <source>Get LineTotalNum failed</source>
        <translation>获取IO总数失败</translation>
    </message>
    <message>
        <source>Getting LINE%1 mode failed.</source>
        <translation>获取LINE%1模式失败。</translation>
    </message>
    <message>
        <source>Getting triggering event of LINE%1 failed.</source>
        <translation>获取LINE%1触发事件失败。</translation>
    </message>
    <message>
        <source>Getting LINE%1 debounce time failed.</source>
        <translation>获取LINE%1去抖时间失败。</translation>
    </message>
    <message>
        <source>Saving project failed.</source>
        <translation>保存方案失败。</translation>
    </message>
    <message>
        <source>Saving as failed.</source>
        <translation>另存为失败。</translation>
    </message>
    <message>
        <source>Project name can&apos;t be empty</source>
        <translation>方案名称不能为空</translation>
    </message>
    <message>
        <source>Project name size is larger than %1</source>
        <translation>方案名称长度超过%1</translation>
    </message>
    <message>
        <source>Project name is not supported by camera.</source>
        <translation>相机不支持该方案名称。</translation>
    </message>
    <message>
        <source>Project name can&apos;t be named as Untitled</source>
        <translation>方案名称不能为Untitled</translation>
    </message>
    <message>
        <source>Renaming project failed.</source>
        <translation>重命名方案失败。</translation>
    </message>
    <message>
        <source>Saved.</source>
        <translation>已保存。</translation>
    </message>
    <message>
        <source>Before editing the project or the tools, the running of the project will stop. Continue?</source>
        <translation>编辑方案或工具前将停止方案运行，是否继续？</translation>
    </message>
    <message>
        <source>Scheme switching...</source>
        <translation>方案切换中...</translation>
    </message>
    <message>
        <source>Scheme Switch failed.</source>
        <translation>方案切换失败。</translation>
    </message>
    <message>
        <source>Scheme Switch Success.</source>
        <translation>方案切换成功。</translation>
    </message>
    <message>
        <source>%1 : the camera is offline.</source>
        <translation>%1：相机已离线。</translation>
    </message>
    <message>
        <source>Not Connect Camera</source>
        <translation>未连接相机</translation>
    </message>
    <message>
        <source>Please Select</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>Switching camera...</source>
        <translation>正在切换相机...</translation>
    </message>
    <message>
        <source>Logging out...</source>
        <translation>正在登出...</translation>
    </message>
    <message>
        <source>The user manual was not found:
%1</source>
        <translation>未找到用户手册：
%1</translation>
    </message>
    <message>
        <source>The user manual could not be opened:
%1</source>
        <translation>无法打开用户手册：
%1</translation>
    </message>
</context>
<context>
    <name>ZEVCustomLoginButton</name>
    <message>
        <source>Log In</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Log Out</source>
        <translation>登出</translation>
    </message>
</context>
<context>
    <name>ZEVCustomPagingCtrl</name>
    <message>
        <source>%1/Page</source>
        <translation>%1条/页</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
</context>
<context>
    <name>ZEVCustomTrapezoidLabel</name>
    <message>
        <source>OK Num</source>
        <translation>OK数</translation>
    </message>
    <message>
        <source>NG Num</source>
        <translation>NG数</translation>
    </message>
</context>
</TS>
