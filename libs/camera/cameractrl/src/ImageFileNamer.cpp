#include "ImageFileNamer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace cameractrl {
namespace {

// Suffixes tried before a name counts as taken for good.
constexpr int kMostSuffixes = 9999;

} // namespace

ClaimedName& ClaimedName::operator=(ClaimedName&& other) noexcept
{
    if (this != &other) {
        Close();
        m_path = std::move(other.m_path);
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

bool ClaimedName::Close()
{
    if (m_fd < 0)
        return true;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    return closed;
}

const char* ImageExtension(int imageType)
{
    static const char* const kExtensions[] = {".bmp", ".jpg", ".raw", ".png", ".tif"};
    return imageType >= 0 && imageType < 5 ? kExtensions[imageType] : "";
}

std::string ImageFileNamer::Stamp(int naming, uint64_t frameValue, std::time_t now)
{
    switch (naming) {
    case 0: {
        std::tm local{};
        localtime_r(&now, &local);
        char text[32];
        std::snprintf(text, sizeof text, "%03d%02d%03d%02d%02d%02d", local.tm_year, local.tm_mon, local.tm_yday,
                      local.tm_hour, local.tm_min, local.tm_sec);
        const std::string stamp = text;
        if (stamp == m_previousStamp)
            return stamp + std::to_string(++m_sameStamp);
        m_previousStamp = stamp;
        m_sameStamp = 0;
        return stamp;
    }
    case 1: return std::to_string(++m_nameCounter);
    case 2: return std::to_string(frameValue);
    default: return std::string();
    }
}

ClaimedName ImageFileNamer::Claim(const OXA_STRUCT_IMG_SAVE_PARAM& p, uint64_t frameValue, std::time_t now,
                                  size_t maxLength)
{
    const std::string stem = std::string(p.chDirectory) + "/" + "/" + p.chPrefix + Stamp(p.nNamingRule, frameValue, now);
    const std::string extension = ImageExtension(p.nImageType);
    for (int n = 0; n <= kMostSuffixes; ++n) {
        const std::string path = n == 0 ? stem + extension : stem + "_" + std::to_string(n) + extension;
        if (path.size() >= maxLength)
            return ClaimedName();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return ClaimedName(path, fd);
    }
    return ClaimedName();
}

} // namespace cameractrl
