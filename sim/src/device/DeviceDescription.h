#pragma once
// The camera's GenICam device description: the XML text, and the zip archive
// of it that the first URL register points at.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace camsim {

struct DescriptionInfo {
    std::string model;
    std::string manufacturer;
    // Offers the "Upgrade" file kind, which tells clients to use the second
    // control channel too.
    bool fileBasedUpgrade = true;
};

inline constexpr const char* kDescriptionFileName = "CamSim.xml";
inline constexpr const char* kDescriptionZipName = "CamSim.zip";

// Chunk ids of the result stream's chunks.
inline constexpr uint32_t kResultChunkId = 1001;
inline constexpr uint32_t kMaskImageChunkId = 1002;
// Layout of a mask chunk: four u32 fields, then the JPEG mask image.
inline constexpr uint32_t kMaskHeaderSize = 16;

// EventSelector entries and their event ids.
struct EventKind {
    const char* name;
    uint16_t id;
};
const std::vector<EventKind>& eventKinds();

class DeviceFunction;
// The description of the camera with the features of its functions.
std::string deviceDescriptionXml(const DescriptionInfo& info,
                                 const std::vector<std::unique_ptr<DeviceFunction>>& functions = {});
// "Local:<file>;<hex address>;<hex length>" for the first URL register.
std::string descriptionUrl(uint32_t address, uint32_t length);

} // namespace camsim
