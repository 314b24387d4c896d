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
</ErrorCodeList>
)";

const char* kModuleList = R"({"status":"Success","data":[)"
                          R"({"ModuleID":1,"ModuleName":"ImageSource","DisplayName":"Image source"},)"
                          R"({"ModuleID":2,"ModuleName":"BlobCount","DisplayName":"Blob count"},)"
                          R"({"ModuleID":3,"ModuleName":"EdgeFind","DisplayName":"Edge find"},)"
                          R"({"ModuleID":4,"ModuleName":"CodeRead","DisplayName":"Code reader"}]})";

const char* kDisplayJson = R"({"status":"Success","data":[]})";
} // namespace

const std::vector<std::pair<std::string, std::string>>& defaultDeviceFiles()
{
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"LoErrorCodeFile", kErrorCodes},
        {"ModuleList", kModuleList},
        {"DisplayJson", kDisplayJson},
    };
    return files;
}

} // namespace camsim
