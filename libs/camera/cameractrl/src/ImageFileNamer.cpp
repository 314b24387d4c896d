#include "ImageFileNamer.h"

namespace cameractrl {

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
        std::string stamp;
        for (int part : {local.tm_year, local.tm_mon, local.tm_yday, local.tm_hour, local.tm_min, local.tm_sec})
            stamp += std::to_string(part);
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

std::string ImageFileNamer::Path(const OXA_STRUCT_IMG_SAVE_PARAM& p, uint64_t frameValue, std::time_t now)
{
    return std::string(p.chDirectory) + "/" + "/" + p.chPrefix + Stamp(p.nNamingRule, frameValue, now) +
           ImageExtension(p.nImageType);
}

} // namespace cameractrl
