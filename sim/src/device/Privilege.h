#pragma once
// The control privilege: which host holds the camera, the credentials it must
// show to get it, and the heartbeat that keeps it.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

namespace camsim {

class Privilege {
public:
    using Clock = std::chrono::steady_clock;

    // The camera keeps only the MD5 text of its password.
    Privilege(std::string userName, std::string passwordDigest);

    enum class Grant { Granted, WrongCredentials, HeldByOther };
    Grant request(uint32_t hostIp, const std::string& user, const std::string& digest);
    // Gives the privilege back; false when `hostIp` does not hold it.
    bool release(uint32_t hostIp);

    // Any command from the holder counts as a heartbeat.
    void touch(uint32_t hostIp);
    // True once when the holder stayed silent longer than the timeout; the
    // privilege is then dropped.
    bool expire(uint32_t timeoutMs);

    bool held() const;
    bool heldBy(uint32_t hostIp) const;
    uint32_t holder() const;
    // Value of the privilege register as `hostIp` reads it.
    uint32_t registerValue(uint32_t hostIp) const;

    // Numbers every grant, so that a delayed action can tell the session it
    // was meant for from a later one; 0 while nobody holds the camera.
    uint64_t session() const;

    bool checkPassword(const std::string& digest) const;
    void setPasswordDigest(std::string digest);
    std::string passwordDigest() const;

private:
    mutable std::mutex m_mutex;
    std::string m_user;
    std::string m_digest;
    bool m_held = false;
    uint32_t m_holder = 0;
    uint64_t m_grants = 0;
    Clock::time_point m_lastSeen;
};

// MD5 of a text as 32 lower-case hexadecimal characters.
std::string md5Hex(const std::string& text);
// Compares without leaking where the texts differ.
bool sameSecret(const std::string& a, const std::string& b);

} // namespace camsim
