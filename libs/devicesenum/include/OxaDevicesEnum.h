#pragma once
// Device enumeration library: enumerators over a table of 50 slots, each
// with its own polling thread, that list the PC's network adapters and USB
// host controllers and the devices a camera interface finds, give each a
// stable id and report what appeared, was seen again or vanished.
//
//   void* handle = nullptr;
//   OXA_DEVICESENUM_Create(&handle, 2, OXA_TLAYER_VS, false);
//   OXA_DEVICESENUM_RegisterEventSink(handle, OnEvent, user);
//   OXA_DEVICESENUM_UpdateOnce(handle, 1); // one call, one pass
//   ...
//   OXA_DEVICESENUM_Destroy(handle);
//
// The sink runs on the enumerator's polling thread (and, for devices added
// or removed by address, inside that export on the caller's thread). It must
// copy what it keeps, must not call the library for its own enumerator and
// must not destroy it.
#include <cstdint>

#include "OxaDeviceInfo.h"

#define OXA_DEVICESENUM_API extern "C" __attribute__((visibility("default")))

// Result codes. Pass results reach the caller only with OXA_DEVICESENUM_ENUM_END;
// they may also be any code of the camera interface.
constexpr int OXA_E_DEVENUM_HANDLE = static_cast<int>(0x90002000u);   // null pointer or unknown handle
constexpr int OXA_E_DEVENUM_RESOURCE = static_cast<int>(0x90002002u); // no slot, no camera interface, no thread
constexpr int OXA_E_DEVENUM_NOT_CONNECTED = static_cast<int>(0x90002003u); // GenTL pass without camera interface
constexpr int OXA_E_DEVENUM_NO_INTERFACE = static_cast<int>(0x90000000u);  // device pass without camera interface

constexpr int OXA_DEVICESENUM_MAX_ENUMERATORS = 50;

// Event codes: (network event, device, code, argument, user).
constexpr int OXA_DEVICESENUM_NEW_NETWORK = 0;    // adapter, USB host controller or GenTL interface appeared
constexpr int OXA_DEVICESENUM_UPDATE_NETWORK = 1; // seen again in this pass
constexpr int OXA_DEVICESENUM_DELETE_NETWORK = 2; // gone; the last record known
constexpr int OXA_DEVICESENUM_NEW_DEVICE = 3;     // appeared in a pass, or added by address
constexpr int OXA_DEVICESENUM_UPDATE_DEVICE = 4;  // seen again (also when nothing changed)
constexpr int OXA_DEVICESENUM_DELETE_DEVICE = 5;  // gone, or removed by address
constexpr int OXA_DEVICESENUM_ENUM_START = 6;
constexpr int OXA_DEVICESENUM_ENUM_END = 7; // argument: the pass result

// Id bases (device ids: the transport's base, OxaDeviceInfo.h).
constexpr int OXA_DEVICESENUM_GENTL_INTERFACE_ID_BASE = 70000;
constexpr int OXA_DEVICESENUM_NETWORK_ID_BASE = 80000;

// Filter group modes.
constexpr int32_t OXA_DEVICESENUM_FILTER_OFF = 0;
constexpr int32_t OXA_DEVICESENUM_FILTER_INCLUDE = 1;
constexpr int32_t OXA_DEVICESENUM_FILTER_EXCLUDE = 2;

// Argument of OXA_DEVICESENUM_SetFilter: each call sets the modes and appends
// the four texts (also empty ones) to the groups' lists, which only grow.
typedef struct _OXA_DEVICESENUM_FILTER_ {
    int32_t nFirstMode;
    char chFirstInclude[64];
    char chFirstExclude[64];
    int32_t nSecondMode;
    char chSecondInclude[64];
    char chSecondExclude[64];
} OXA_DEVICESENUM_FILTER;
static_assert(sizeof(OXA_DEVICESENUM_FILTER) == 264, "filter record: mode and two texts per group");

typedef void (*OXA_DEVICESENUM_EVENT_CB)(OXA_STRUCT_NETWORK_EVENT* pNetworkEvent, OXA_STRUCT_DEVICE_INFO* pDeviceInfo,
                                         int nEvent, int nArg, void* pUser);

// Every export taking a handle returns OXA_E_DEVENUM_HANDLE for a null or
// unknown one; calls on one handle are serialised.
OXA_DEVICESENUM_API int OXA_DEVICESENUM_Create(void** pHandle, unsigned int nInterfaceId, unsigned int nTLayerType,
                                               bool bUntypedAsGige);
// A null callback silences the enumerator.
OXA_DEVICESENUM_API int OXA_DEVICESENUM_RegisterEventSink(void* handle, OXA_DEVICESENUM_EVENT_CB cbEvent,
                                                          void* pUser);
// The device id, or -1 when the device does not answer; the record is
// completed in place.
OXA_DEVICESENUM_API int OXA_DEVICESENUM_AddRemoteDevice(void* handle, OXA_STRUCT_DEVICE_INFO* pDeviceInfo);
OXA_DEVICESENUM_API int OXA_DEVICESENUM_RemoveRemoteDevice(void* handle, OXA_STRUCT_DEVICE_INFO* pDeviceInfo);
// Requests one pass; nFlag's low byte: non-zero passes report and keep the
// devices they find, zero ones report every device of the types gone.
OXA_DEVICESENUM_API int OXA_DEVICESENUM_UpdateOnce(void* handle, int nFlag);
// Kept only: passes run on request.
OXA_DEVICESENUM_API int OXA_DEVICESENUM_SetSleepTime(void* handle, int nMilliseconds);
OXA_DEVICESENUM_API int OXA_DEVICESENUM_SetCtiPath(void* handle, const char* pCtiPath);
OXA_DEVICESENUM_API int OXA_DEVICESENUM_SetFilter(void* handle, const OXA_DEVICESENUM_FILTER* pFilter);
OXA_DEVICESENUM_API int OXA_DEVICESENUM_SetGenTLInterfaceHandle(void* handle, int nInterfaceId, void* pInterface);
// Waits for the running pass, then frees the enumerator.
OXA_DEVICESENUM_API int OXA_DEVICESENUM_Destroy(void* handle);
// The library's version text (empty).
OXA_DEVICESENUM_API const char* OXA_DEVICESENUM_GetVersion();
