// The library's exports over the handle table.
#include "OxaDevicesEnum.h"

#include "HandleTable.h"

using devicesenum::CDevicesEnum;
using devicesenum::HandleTable;

int OXA_DEVICESENUM_Create(void** pHandle, unsigned int nInterfaceId, unsigned int nTLayerType, bool bUntypedAsGige)
{
    return HandleTable::Instance().Create(pHandle, nInterfaceId, nTLayerType, bUntypedAsGige);
}

int OXA_DEVICESENUM_RegisterEventSink(void* handle, OXA_DEVICESENUM_EVENT_CB cbEvent, void* pUser)
{
    return HandleTable::Instance().WithEnumerator(handle, [&](CDevicesEnum& e) {
        e.RegisterEventSink(cbEvent, pUser);
        return 0;
    });
}

int OXA_DEVICESENUM_AddRemoteDevice(void* handle, OXA_STRUCT_DEVICE_INFO* pDeviceInfo)
{
    return HandleTable::Instance().WithEnumerator(handle, [&](CDevicesEnum& e) {
        return pDeviceInfo ? e.AddRemoteDevice(*pDeviceInfo) : OXA_E_DEVENUM_HANDLE;
    });
}

int OXA_DEVICESENUM_RemoveRemoteDevice(void* handle, OXA_STRUCT_DEVICE_INFO* pDeviceInfo)
{
    return HandleTable::Instance().WithEnumerator(handle, [&](CDevicesEnum& e) {
        return pDeviceInfo ? e.RemoveRemoteDevice(*pDeviceInfo) : OXA_E_DEVENUM_HANDLE;
    });
}

int OXA_DEVICESENUM_UpdateOnce(void* handle, int nFlag)
{
    return HandleTable::Instance().WithEnumerator(handle, [&](CDevicesEnum& e) {
        e.UpdateOnce(nFlag);
        return 0;
    });
}

int OXA_DEVICESENUM_SetSleepTime(void* handle, int nMilliseconds)
{
    return HandleTable::Instance().WithEnumerator(handle, [&](CDevicesEnum& e) {
        e.SetSleepTime(nMilliseconds);
        return 0;
    });
}

int OXA_DEVICESENUM_SetCtiPath(void* handle, const char* pCtiPath)
{
    return HandleTable::Instance().WithEnumerator(handle, [&](CDevicesEnum& e) {
        e.SetCtiPath(pCtiPath);
        return 0;
    });
}

int OXA_DEVICESENUM_SetFilter(void* handle, const OXA_DEVICESENUM_FILTER* pFilter)
{
    return HandleTable::Instance().WithEnumerator(handle, [&](CDevicesEnum& e) {
        if (pFilter)
            e.SetFilter(*pFilter);
        return 0;
    });
}

int OXA_DEVICESENUM_SetGenTLInterfaceHandle(void* handle, int nInterfaceId, void* pInterface)
{
    return HandleTable::Instance().WithEnumerator(handle, [&](CDevicesEnum& e) {
        e.SetGenTLInterfaceHandle(nInterfaceId, pInterface);
        return 0;
    });
}

int OXA_DEVICESENUM_Destroy(void* handle)
{
    return HandleTable::Instance().Destroy(handle);
}

const char* OXA_DEVICESENUM_GetVersion()
{
    return "";
}
