#pragma once
// Names of the images of a saving run:
// "<directory>//<prefix><stamp><extension>", never the name of a file that
// exists: such a name gets "_<n>" before its extension, the first n free.
// The name is taken by creating the file empty, so that another writer in
// the folder cannot take it meanwhile.
#include <cstdint>
#include <ctime>
#include <string>

#include "OxaCameraCtrl.h"

namespace cameractrl {

class ImageFileNamer {
public:
    // naming 0: the local time as years since 1900 (3 digits), month 0-11
    // (2), day of the year (3), hour, minute and second (2 each), zero-padded
    // so that two times never give one text, followed by a count when the
    // same second comes again; 1: a counter that only grows; 2: the frame's
    // host time in ms; anything else: no stamp. Counters and frame values are
    // written at full width.
    //
    // The path taken, shorter than `maxLength`; empty when none is (the
    // name too long, or no free suffix). A path whose file cannot be created
    // for another reason is given as it is, `created` false: writing it
    // reports the error.
    std::string Path(const OXA_STRUCT_IMG_SAVE_PARAM& p, uint64_t frameValue, std::time_t now, size_t maxLength,
                     bool* created);

private:
    std::string Stamp(int naming, uint64_t frameValue, std::time_t now);

    uint32_t m_nameCounter = 0;
    std::string m_previousStamp;
    uint32_t m_sameStamp = 0;
};

// ".bmp", ".jpg", ".raw", ".png", ".tif", or nothing.
const char* ImageExtension(int imageType);

} // namespace cameractrl
