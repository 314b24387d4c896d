#pragma once
// A camera interface whose every operation answers OXA_E_CAM_NOT_SUPPORT
// (texts: null) and touches no argument. Test doubles derive from it and
// override only what they play.
#include "CCamInterface.h"

namespace lotqr::test {

class UnsupportedCamInterface : public CCamInterface {
public:
    const char* GetInterfaceName() override { return "CCamInterface"; }
    const char* GetSDKVersion() override { return nullptr; }
    int EnumDevices(unsigned int, OXA_STRUCT_CAMERA_INFO_LIST*, int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved4() override { return OXA_E_CAM_NOT_SUPPORT; }
    int IsDeviceAccessable(const OXA_STRUCT_CAMERA_INFO*, unsigned int, bool*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved6() override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved7() override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved8() override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved9() override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved10() override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved11() override { return OXA_E_CAM_NOT_SUPPORT; }
    int QueryDeviceFlag(const OXA_STRUCT_CAMERA_INFO*, bool*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetDeviceInfo(OXA_STRUCT_CAMERA_INFO*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetDeviceInfo(const OXA_STRUCT_CAMERA_INFO*, int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int OpenDevice(unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int CloseDevice(int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int Login(const char*, const char*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int Logout() override { return OXA_E_CAM_NOT_SUPPORT; }
    int IsLogin(bool*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int StartGrabbing() override { return OXA_E_CAM_NOT_SUPPORT; }
    int Pause(bool) override { return OXA_E_CAM_NOT_SUPPORT; }
    int StopGrabbing() override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetThrowAbnormalImage(unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetImageNodeNum(unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetOptimalPacketSize(int*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int IsDriverWorking(bool*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetMatchInfoDetect(void*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetResendInfo(unsigned int, unsigned int, unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetGenICamXml(char*, unsigned int, unsigned int*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int RegisterExceptionCallBack(OXA_CAM_EXCEPTION_CB, void*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved31() override { return OXA_E_CAM_NOT_SUPPORT; }
    int RegisterAllEventCallBack(OXA_CAM_EVENT_CB, void*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int RegisterEventCallBack(const char*, OXA_CAM_EVENT_CB, void*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetIntegerNodeValue(const char*, OXA_STRUCT_INTVALUE*, int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetIntegerNodeValue(const char*, int64_t) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetFloatNodeValue(const char*, OXA_STRUCT_FLOATVALUE*, int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetFloatNodeValue(const char*, float) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetEnumNodeValue(const char*, OXA_STRUCT_ENUMVALUE*, int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetEnumNodeValue(const char*, unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetBoolNodeValue(const char*, bool*, int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetBoolNodeValue(const char*, bool) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetStringNodeValue(const char*, char*, unsigned int, int*, int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetStringNodeValue(const char*, const char*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetCommandNodeValue(const char*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetNodeValue(const char*, unsigned int, void*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetNodeValue(const char*, void*, unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetValueFromReg(int64_t, void*, int64_t) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetValueFromReg(int64_t, const void*, int64_t) override { return OXA_E_CAM_NOT_SUPPORT; }
    int ForceIP(unsigned int, unsigned int, unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int ForceIPType(unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int ChangeDeviceInfo(void*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int LoadFeatures(const char*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SaveFeatures(const char*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int FileAccessRead(OXA_STRUCT_FILE_ACCESS*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int FileAccessWrite(OXA_STRUCT_FILE_ACCESS*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int FileAccessProgress(int64_t*, int64_t*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetTransmissionType(void*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved58() override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetUsbTransferSize(unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetUsbTransferSize(unsigned int*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetUsbTransferWays(unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetUsbTransferWays(unsigned int*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetGigeGvcpTimeout(unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetGigeGvcpTimeout(unsigned int*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetGigeRetryGvcpTimes(unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetGigeRetryGvcpTimes(unsigned int*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved67() override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved68() override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetDeviceBaudrate(unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetDeviceBaudrate(unsigned int*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetSupportBaudrate(unsigned int*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetResultData(OXA_STRUCT_RESULT_LIST*, unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int ReleaseResultData(OXA_STRUCT_RESULT_LIST*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int DecodeFrameData(void*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetNodeAccessMode(const char*, int*, int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int LocalUpgrade(const char*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetUpgradeProgress(unsigned int*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int GetResultFormat(const char*, char*, unsigned int, unsigned int*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int ResetPassword(const char*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int ClearGenIcamBuffers() override { return OXA_E_CAM_NOT_SUPPORT; }
    const char* GetErrDescription(unsigned int, int) override { return nullptr; }
    int Reserved82() override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved83() override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved84() override { return OXA_E_CAM_NOT_SUPPORT; }
    int SetISPEnable(unsigned int) override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved86() override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved87() override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved88() override { return OXA_E_CAM_NOT_SUPPORT; }
    int Reserved89() override { return OXA_E_CAM_NOT_SUPPORT; }
    int EnumGenTLInterface(OXA_STRUCT_GENTL_INTERFACE_LIST*, const char*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int EnumDevicesByGenTLEx(void*, OXA_STRUCT_CAMERA_INFO_LIST*) override { return OXA_E_CAM_NOT_SUPPORT; }
    int ReleaseGenTLProducer(const char*) override { return OXA_E_CAM_NOT_SUPPORT; }
};

} // namespace lotqr::test
