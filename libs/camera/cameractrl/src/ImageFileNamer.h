#pragma once
// Names of the images of a saving run:
// "<directory>//<prefix><stamp><extension>". Counters and frame values are
// written at full width.
#include <cstdint>
#include <ctime>
#include <string>

#include "OxaCameraCtrl.h"

namespace cameractrl {

class ImageFileNamer {
public:
    // naming 0: the local time as years since 1900, month 0-11, day of the
    // year, hour, minute, second without leading zeros, followed by a count
    // when the same second comes again; 1: a counter that only grows; 2: the
    // frame's host time in ms; anything else: no stamp.
    std::string Path(const OXA_STRUCT_IMG_SAVE_PARAM& p, uint64_t frameValue, std::time_t now);

private:
    std::string Stamp(int naming, uint64_t frameValue, std::time_t now);

    uint32_t m_nameCounter = 0;
    std::string m_previousStamp;
    uint32_t m_sameStamp = 0;
};

// ".bmp", ".jpg", ".raw", ".png", ".tif", or nothing.
const char* ImageExtension(int imageType);

} // namespace cameractrl
