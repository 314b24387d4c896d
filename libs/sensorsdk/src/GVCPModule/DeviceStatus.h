#pragma once
// Device acknowledge statuses turned into SDK result codes.
#include <cstdint>

namespace tqvs {

// 0 for success; 0xA0000000 plus the status when the device's error-text
// file is loaded; otherwise the fixed table (unknown statuses: parameter error).
int MapDeviceStatus(uint16_t status, bool errorTableLoaded);

} // namespace tqvs
