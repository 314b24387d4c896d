#pragma once
// The state of a found device (free, in use, not reachable, ...) and the
// device tests behind it: the local reachability test, the access query,
// the multicast test and the unicast probe of a device added by address.
#include "OxaDeviceInfo.h"

class CCamInterface;

namespace devicesenum {

// Whether the PC can reach a GigE or vision-sensor device without a router:
// the device and its host address share the device's subnet and, when the
// adapter was found, the adapter's subnet too.
bool IsLocallyReachable(const OXA_STRUCT_DEVICE_INFO& record);

class DeviceStateRules {
public:
    // `camera` is the enumerator's own interface (may be null); fresh ones
    // for the multicast test and the probe come from the factory id.
    DeviceStateRules(CCamInterface* camera, unsigned int interfaceId) : m_camera(camera), m_interfaceId(interfaceId) {}

    // The _OXA_DEV_STATE_ value. The multicast test of a GigE device writes
    // its stream destination and port into the record.
    int StateOf(OXA_STRUCT_DEVICE_INFO& record) const;
    // Asks the device by unicast for its current description, in place.
    bool Probe(OXA_STRUCT_CAMERA_INFO& info) const;

private:
    bool IsAccessible(const OXA_STRUCT_CAMERA_INFO& info, unsigned int mode) const;
    bool StreamsToMulticast(OXA_STRUCT_CAMERA_INFO& info) const;

    CCamInterface* m_camera;
    unsigned int m_interfaceId;
};

} // namespace devicesenum
