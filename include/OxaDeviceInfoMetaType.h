#pragma once
// The device and adapter records as Qt meta types, so that they travel in
// variants and queued signals by value (names "OXA_STRUCT_DEVICE_INFO" and
// "OXA_NETWORK"). Call RegisterDeviceInfoMetaTypes before the first queued
// signal that carries one.
#include <QMetaType>

#include "OxaDeviceInfo.h"

Q_DECLARE_METATYPE(OXA_STRUCT_DEVICE_INFO)
Q_DECLARE_METATYPE(OXA_NETWORK)

inline void RegisterDeviceInfoMetaTypes()
{
    qRegisterMetaType<OXA_STRUCT_DEVICE_INFO>("OXA_STRUCT_DEVICE_INFO");
    qRegisterMetaType<OXA_NETWORK>("OXA_NETWORK");
}
