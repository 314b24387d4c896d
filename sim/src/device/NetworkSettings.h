#pragma once
// What the operator set of the camera's identity and network, kept in the
// state folder so that a restart finds it: the user ID, the address FORCEIP
// gave it with its mask and gateway, and the IP configuration.
#include <cstdint>
#include <optional>
#include <string>

namespace camsim {

struct NetworkSettings {
    std::string userId;
    uint32_t ip = 0; // 0: none set; the camera starts on its bind address
    uint32_t mask = 0;
    uint32_t gateway = 0;
    std::optional<uint32_t> ipConfig;

    // Reads `<folder>/network.json`; defaults when it is missing or unreadable.
    static NetworkSettings load(const std::string& folder);
    bool save(const std::string& folder) const;
};

} // namespace camsim
