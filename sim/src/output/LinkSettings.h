#pragma once
// What a communication module's endpoint opens with, read from the module's
// parameters (the kind's defaults for those never written).
#include <cstdint>
#include <optional>
#include <string>

#include "device/CurrentScheme.h"

namespace camsim {

struct LinkSettings {
    int moduleId = -1;
    std::string kind;
    uint32_t cameraIp = 0;    // host order: where the camera listens and sends from
    uint16_t port = 0;        // "TcpserverPort"; the target's for a client or datagrams
    std::string targetIp;     // "TcpclientServerIp", "UdpTargetIp" as written
    int64_t baudRate = 0;     // "SerialBaudRate": set on the terminal (stty reads it)
    std::string parity;       // "SerialParity": kept and logged, a pseudo-terminal takes none
    std::string stateFolder;  // where a serial module names its terminal

    // Whether an endpoint opened with `other` can stay for these settings
    // (a serial line keeps its terminal whatever its rate).
    bool sameEndpoint(const LinkSettings& other) const;
    // Whether nothing at all differs.
    bool sameAs(const LinkSettings& other) const;
};

// The settings of `m` when it is a switched-on communication module ("<kind>_enable").
std::optional<LinkSettings> linkSettingsOf(const ModuleInstance& m, uint32_t cameraIp, const std::string& stateFolder);

} // namespace camsim
