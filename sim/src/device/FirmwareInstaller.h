#pragma once
// Installs a firmware image the camera received (over the upgrade channel or
// as the device file "Upgrade"): checks it, then reports its progress as time
// passes. Marker texts at the start of an image make it fail on purpose, so
// that clients can test their error paths:
//   "CAMSIM-BADFW"    refused by the check (later progress queries: mismatch),
//   "CAMSIM-MISMATCH" accepted, then reported as not matching the camera,
//   "CAMSIM-FAIL"     accepted, then the installation fails halfway.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

namespace camsim {

class FirmwareInstaller {
public:
    using Clock = std::chrono::steady_clock;
    explicit FirmwareInstaller(std::chrono::milliseconds installTime = std::chrono::milliseconds(1000));

    // False when the image fails the check (nothing is installed then; the
    // progress reports the mismatch).
    bool install(const std::vector<uint8_t>& image);
    bool started() const;
    // True from the start of an installation until it ended.
    bool busy() const;
    // 0..100 while installing; 100 done; 111 failed; 255 mismatch.
    uint8_t progress() const;
    uint64_t installedBytes() const;

    static bool passesCheck(const std::vector<uint8_t>& image);

private:
    enum class Outcome { Success, Mismatch, Fail, Refused };
    mutable std::mutex m_mutex;
    std::chrono::milliseconds m_installTime;
    bool m_started = false;
    Outcome m_outcome = Outcome::Success;
    Clock::time_point m_begin;
    uint64_t m_bytes = 0;
};

} // namespace camsim
