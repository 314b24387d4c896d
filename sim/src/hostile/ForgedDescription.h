#pragma once
// The device descriptions of the description misbehaviours: the honest
// camera's own, read over its control channel, made malformed, cyclic,
// into a zip bomb, or given a register of almost 2 GiB.
#include <cstdint>
#include <string>
#include <vector>

#include "camsim/HostileCamera.h"

namespace camsim::hostile {

// Where the forged description sits in the hostile camera's memory.
inline constexpr uint32_t kForgedAddress = 0x7F000000;

// The honest camera's description text (unzipped). False with a reason.
bool fetchDescription(uint32_t honestIp, uint16_t port, const std::string& scratchFolder, std::string& xml,
                      std::string* error);

// The zipped forgery for `m`; empty when `m` leaves the description alone.
std::vector<uint8_t> forgeDescription(Misbehaviour m, const std::string& honestXml, const std::string& scratchFolder);

// The First URL that names a forgery of `length` bytes.
std::string forgedUrl(size_t length);

} // namespace camsim::hostile
