#include "device/FirmwareInstaller.h"

#include <cstring>

#include <OxaLog.h>

#include "protocol/UpgradeProtocol.h"

namespace camsim {

namespace {
bool startsWith(const std::vector<uint8_t>& image, const char* marker)
{
    size_t n = std::strlen(marker);
    return image.size() >= n && std::memcmp(image.data(), marker, n) == 0;
}
} // namespace

FirmwareInstaller::FirmwareInstaller(std::chrono::milliseconds installTime) : m_installTime(installTime) {}

bool FirmwareInstaller::passesCheck(const std::vector<uint8_t>& image)
{
    return !image.empty() && !startsWith(image, "CAMSIM-BADFW");
}

bool FirmwareInstaller::install(const std::vector<uint8_t>& image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!passesCheck(image)) {
        OXA_LOG_Format(oxalog::Warn, "camsim", "firmware of %zu bytes refused by the check", image.size());
        // A file-channel upgrade has no reply to carry the refusal: the
        // progress queries that follow report it.
        m_started = true;
        m_outcome = Outcome::Refused;
        return false;
    }
    m_started = true;
    m_begin = Clock::now();
    m_bytes = image.size();
    m_outcome = startsWith(image, "CAMSIM-MISMATCH") ? Outcome::Mismatch
        : startsWith(image, "CAMSIM-FAIL")           ? Outcome::Fail
                                                     : Outcome::Success;
    OXA_LOG_Format(oxalog::Info, "camsim", "installing firmware of %zu bytes", image.size());
    return true;
}

bool FirmwareInstaller::started() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_started;
}

bool FirmwareInstaller::busy() const
{
    uint8_t p = progress();
    return started() && p < upgrade::kProgressDone;
}

uint8_t FirmwareInstaller::progress() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_started)
        return 0;
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_begin);
    uint64_t percent = m_installTime.count() > 0 ? uint64_t(elapsed.count()) * 100 / uint64_t(m_installTime.count()) : 100;
    switch (m_outcome) {
    case Outcome::Refused:
        return upgrade::kProgressMismatch;
    case Outcome::Mismatch:
        return percent >= 10 ? upgrade::kProgressMismatch : uint8_t(percent);
    case Outcome::Fail:
        return percent >= 50 ? upgrade::kProgressInstallFailed : uint8_t(percent);
    case Outcome::Success:
        break;
    }
    return percent >= 100 ? upgrade::kProgressDone : uint8_t(percent);
}

uint64_t FirmwareInstaller::installedBytes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bytes;
}

} // namespace camsim
