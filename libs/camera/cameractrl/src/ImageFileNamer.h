#pragma once
// Names of the images of a saving run:
// "<directory>//<prefix><stamp><extension>", never the name of a file that
// exists: such a name gets "_<n>" before its extension, the first n free.
// The name is taken by creating the file empty, so that another writer in
// the folder cannot take it meanwhile; the file stays open for its writer.
#include <cstdint>
#include <ctime>
#include <string>
#include <utility>

#include "OxaCameraCtrl.h"

namespace cameractrl {

// A name given to an image, and the file created empty under it, open for
// writing, when the name was taken that way (closed with the object).
class ClaimedName {
public:
    ClaimedName() = default;
    ClaimedName(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}
    ~ClaimedName() { Close(); }
    ClaimedName(ClaimedName&& other) noexcept : m_path(std::move(other.m_path)), m_fd(other.m_fd) { other.m_fd = -1; }
    ClaimedName& operator=(ClaimedName&& other) noexcept;
    ClaimedName(const ClaimedName&) = delete;
    ClaimedName& operator=(const ClaimedName&) = delete;

    const std::string& Path() const { return m_path; }
    bool Created() const { return m_fd >= 0; }
    int Fd() const { return m_fd; }
    // Closes the file; false when closing reported an error.
    bool Close();

private:
    std::string m_path;
    int m_fd = -1;
};

class ImageFileNamer {
public:
    // naming 0: the local time as years since 1900 (3 digits), month 0-11
    // (2), day of the year (3), hour, minute and second (2 each), zero-padded
    // so that two times never give one text, followed by a count when the
    // same second comes again; 1: a counter that only grows; 2: the frame's
    // host time in ms; anything else: no stamp. Counters and frame values are
    // written at full width.
    //
    // The name taken, its path shorter than `maxLength`; an empty path when
    // none is (the name too long, or no free suffix). A path whose file
    // cannot be created for another reason is given as it is, not created:
    // writing it reports the error.
    ClaimedName Claim(const OXA_STRUCT_IMG_SAVE_PARAM& p, uint64_t frameValue, std::time_t now, size_t maxLength);

private:
    std::string Stamp(int naming, uint64_t frameValue, std::time_t now);

    uint32_t m_nameCounter = 0;
    std::string m_previousStamp;
    uint32_t m_sameStamp = 0;
};

// ".bmp", ".jpg", ".raw", ".png", ".tif", or nothing.
const char* ImageExtension(int imageType);

} // namespace cameractrl
