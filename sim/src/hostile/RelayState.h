#pragma once
// What the hostile camera's relays share: the misbehaviour, the two
// addresses, where the client's stream server is, the silence of a stopped
// heartbeat and the counts the status reports.
#include <atomic>
#include <chrono>
#include <cstdint>

#include "camsim/HostileCamera.h"
#include "net/Socket.h"

namespace camsim::hostile {

// The honest camera's control channels sit on ports of their own, so that
// only the relay answers on the usual ones.
inline constexpr uint16_t kHonestControlPort = 13966;
inline constexpr uint16_t kHonestSecondPort = 13976;
// Device-file answers of at least this size are the ones bent (file data,
// not the registers of the file features).
inline constexpr size_t kBentFileAnswer = 1024;
// The pace of pending acknowledges without end, and what each announces.
inline constexpr auto kPendingEvery = std::chrono::milliseconds(150);
inline constexpr uint16_t kPendingAnnouncedMs = 200;

struct RelayState {
    Misbehaviour misbehaviour = Misbehaviour::None;
    uint32_t hostileIp = 0;
    uint32_t honestIp = 0;
    uint32_t silentAfterMs = 0;

    std::atomic<bool> silent{false};
    std::atomic<bool> stopping{false};
    std::atomic<uint64_t> commandsRelayed{0};
    std::atomic<uint64_t> commandsBent{0};
    std::atomic<uint64_t> streamConnections{0};
    std::atomic<uint64_t> framesRelayed{0};

    // The client's stream server, from its writes of the stream registers.
    std::atomic<uint32_t> clientStreamIp{0};
    std::atomic<uint32_t> clientStreamPort{0};

    bool is(Misbehaviour m) const { return misbehaviour == m; }
};

} // namespace camsim::hostile
