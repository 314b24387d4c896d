#pragma once
// The control privilege: which application holds the camera, the credentials
// it must show to get it, and the heartbeat that keeps it. An application is
// the address and port of its control channel; two clients on one PC are two
// applications.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "device/DeviceMemory.h"

namespace camsim {

class Privilege {
public:
    using Clock = std::chrono::steady_clock;

    // The camera keeps only the MD5 text of its password.
    Privilege(std::string userName, std::string passwordDigest);

    enum class Grant { Granted, WrongCredentials, HeldByOther };
    Grant request(const Requester& who, const std::string& user, const std::string& digest);
    // The holder gives the privilege back; false when `who` does not hold it.
    bool release(const Requester& who);
    // The camera takes the privilege away (heartbeat lapse, reboot, the
    // launcher): false when nobody held it. The former holder reads the
    // register as free from then on, even once another application holds the
    // camera, so that its heartbeat learns what happened.
    bool revoke();

    // Whether the command comes from the holder: its control channel, its
    // second channel (the first one it used from the holder's address after
    // the grant) or a file-channel connection of its session.
    bool owns(const Requester& who) const;
    // Any command from the holder counts as a heartbeat.
    void touch(const Requester& who);
    // True once when the holder stayed silent longer than the timeout; the
    // privilege is then revoked.
    bool expire(uint32_t timeoutMs);

    bool held() const;
    uint32_t holderIp() const;
    uint16_t holderPort() const;
    // Value of the privilege register as `who` reads it.
    uint32_t registerValue(const Requester& who) const;

    // Numbers every grant, so that a delayed action can tell the session it
    // was meant for from a later one; 0 while nobody holds the camera.
    uint64_t session() const;
    // The session a connection from `who` belongs to: the current one when
    // it comes from the holder's address, else 0.
    uint64_t sessionFor(const Requester& who) const;

    bool checkPassword(const std::string& digest) const;
    void setPasswordDigest(std::string digest);
    std::string passwordDigest() const;

private:
    struct Controller {
        uint32_t ip = 0;
        uint16_t port = 0;
        uint16_t secondPort = 0; // 0 until it spoke on the second channel
    };
    static bool isController(const Controller& c, const Requester& who);
    bool ownsLocked(const Requester& who) const;
    void dropLocked();

    mutable std::mutex m_mutex;
    std::string m_user;
    std::string m_digest;
    bool m_held = false;
    Controller m_holder;
    std::vector<Controller> m_revoked; // the latest first, a few at most
    uint64_t m_grants = 0;
    Clock::time_point m_lastSeen;
};

// MD5 of a text as 32 lower-case hexadecimal characters.
std::string md5Hex(const std::string& text);
// Compares without leaking where the texts differ.
bool sameSecret(const std::string& a, const std::string& b);

} // namespace camsim
