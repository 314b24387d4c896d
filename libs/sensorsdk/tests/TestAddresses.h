#pragma once
// The loopback addresses the SDK's tests give the host and the cameras they
// play or start, one definition for every test file of a program.
#include <cstdint>

inline constexpr uint32_t kHostIp = 0x7F000001;
inline constexpr uint32_t kCameraIp = 0x7F000002;
// A third address: a peer that is not the camera.
inline constexpr uint32_t kStrangerIp = 0x7F000003;
