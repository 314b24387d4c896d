#include "device/DefaultFiles.h"

namespace camsim {

namespace {
// Texts for the statuses this camera reports, in the error-text file's form:
// one element per code with the attribute "Num" and English and Chinese texts.
const char* kErrorCodes = R"(<?xml version="1.0" encoding="utf-8"?>
<ErrorCodeList>
  <ErrorCode Num="0x8001">
    <Description::en>Command not supported by the device</Description::en>
    <Description::cn>设备不支持该命令</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0x8002">
    <Description::en>Invalid parameter</Description::en>
    <Description::cn>参数无效</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0x8003">
    <Description::en>Invalid address</Description::en>
    <Description::cn>地址无效</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0x8004">
    <Description::en>The register is write protected</Description::en>
    <Description::cn>寄存器写保护</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0x8005">
    <Description::en>Bad alignment</Description::en>
    <Description::cn>地址未对齐</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0x8006">
    <Description::en>Access denied: the device is controlled by another host or not logged in</Description::en>
    <Description::cn>访问被拒绝</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0x8007">
    <Description::en>The device is busy</Description::en>
    <Description::cn>设备忙</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0x9000">
    <Description::en>Wrong password</Description::en>
    <Description::cn>密码错误</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0x9001">
    <Description::en>Device file not found</Description::en>
    <Description::cn>设备文件不存在</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0x9002">
    <Description::en>Device file too large</Description::en>
    <Description::cn>设备文件过大</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xA001">
    <Description::en>Wrong user name or password</Description::en>
    <Description::cn>用户名或密码错误</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xA002">
    <Description::en>The new passwords do not match</Description::en>
    <Description::cn>两次输入的新密码不一致</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xA003">
    <Description::en>The reset key file is not valid for this device</Description::en>
    <Description::cn>重置密钥文件对该设备无效</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xB001">
    <Description::en>No module is selected</Description::en>
    <Description::cn>未选择模块</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xB002">
    <Description::en>The parameter does not belong to the selected module</Description::en>
    <Description::cn>该参数不属于当前模块</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xB003">
    <Description::en>No module has this ID</Description::en>
    <Description::cn>模块ID不存在</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xB004">
    <Description::en>The device offers no module of this name</Description::en>
    <Description::cn>设备不支持该模块</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xB005">
    <Description::en>The lower limit must not be above the upper limit</Description::en>
    <Description::cn>下限不能大于上限</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xB006">
    <Description::en>Too few feature points in the model region</Description::en>
    <Description::cn>模型区域内特征点过少</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xB007">
    <Description::en>The image region must lie inside the sensor, on the 8-pixel grid and at least 64 pixels wide and high</Description::en>
    <Description::cn>图像区域须在传感器内、按8像素对齐且宽高不小于64像素</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xB010">
    <Description::en>The camera holds as many models as it can</Description::en>
    <Description::cn>模型数量已达上限</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xB011">
    <Description::en>Add OK images before training the model</Description::en>
    <Description::cn>训练模型前请先添加OK图像</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xB012">
    <Description::en>The template holds as many tags, or the tag as many samples, as it can</Description::en>
    <Description::cn>模板标签数或标签样本数已达上限</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xB013">
    <Description::en>Draw a rectangle on the image before adding a sample</Description::en>
    <Description::cn>添加样本前请先在图像上绘制矩形</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xA201">
    <Description::en>No NTP server is set</Description::en>
    <Description::cn>未设置NTP服务器</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xA101">
    <Description::en>The project does not exist</Description::en>
    <Description::cn>方案不存在</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xA102">
    <Description::en>A project with this name already exists</Description::en>
    <Description::cn>方案名称已存在</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xA103">
    <Description::en>The project store is full</Description::en>
    <Description::cn>方案数量已达上限</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xA104">
    <Description::en>The running project cannot be deleted</Description::en>
    <Description::cn>不能删除正在运行的方案</Description::cn>
  </ErrorCode>
  <ErrorCode Num="0xA105">
    <Description::en>The file is not a project file</Description::en>
    <Description::cn>文件不是方案文件</Description::cn>
  </ErrorCode>
</ErrorCodeList>
)";

const char* kDisplayJson = R"({"status":"Success","data":[]})";
} // namespace

const std::vector<std::pair<std::string, std::string>>& defaultDeviceFiles()
{
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"LoErrorCodeFile", kErrorCodes},
        {"DisplayJson", kDisplayJson},
    };
    return files;
}

} // namespace camsim
