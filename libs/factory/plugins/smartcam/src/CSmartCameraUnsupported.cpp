// The camera operations a vision sensor does not offer: each answers
// OXA_E_CAM_NOT_SUPPORT and touches none of its arguments.
#include "CSmartCamera.h"

int CSmartCamera::Reserved4() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved6() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved7() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved8() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved9() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved10() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved11() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::QueryDeviceFlag(const OXA_STRUCT_CAMERA_INFO*, bool*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::SetThrowAbnormalImage(unsigned int) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::GetOptimalPacketSize(int*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::IsDriverWorking(bool*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::GetMatchInfoDetect(void*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::SetResendInfo(unsigned int, unsigned int, unsigned int) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved31() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::SetNodeValue(const char*, unsigned int, void*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::GetNodeValue(const char*, void*, unsigned int) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::ChangeDeviceInfo(void*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::LoadFeatures(const char*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::SaveFeatures(const char*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::SetTransmissionType(void*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved58() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::SetUsbTransferSize(unsigned int) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::GetUsbTransferSize(unsigned int*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::SetUsbTransferWays(unsigned int) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::GetUsbTransferWays(unsigned int*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::SetGigeGvcpTimeout(unsigned int) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::GetGigeGvcpTimeout(unsigned int*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::SetGigeRetryGvcpTimes(unsigned int) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::GetGigeRetryGvcpTimes(unsigned int*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved67() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved68() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::SetDeviceBaudrate(unsigned int) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::GetDeviceBaudrate(unsigned int*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::GetSupportBaudrate(unsigned int*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::DecodeFrameData(void*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved82() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved83() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved84() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::SetISPEnable(unsigned int) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved86() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved87() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved88() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::Reserved89() { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::EnumGenTLInterface(OXA_STRUCT_GENTL_INTERFACE_LIST*, const char*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::EnumDevicesByGenTLEx(void*, OXA_STRUCT_CAMERA_INFO_LIST*) { return OXA_E_CAM_NOT_SUPPORT; }
int CSmartCamera::ReleaseGenTLProducer(const char*) { return OXA_E_CAM_NOT_SUPPORT; }
