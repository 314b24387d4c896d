#pragma once
// Conversion between the camera record of a vision sensor and the SDK's
// device record. Texts are copied with bounded length: the SDK's fields may
// fill their size without a terminator.
#include "OxaCamDefine.h"
#include "TqVisionSensorControl.h"

namespace smartcam {

// A record of another transport type gives an all-zero SDK record.
TQ_VS_DEVICE_INFO ToSdkDeviceInfo(const OXA_STRUCT_CAMERA_INFO& camera);
// Overwrites the whole camera record (transport type 64).
void ToCameraInfo(const TQ_VS_DEVICE_INFO& sdk, OXA_STRUCT_CAMERA_INFO* camera);

} // namespace smartcam
