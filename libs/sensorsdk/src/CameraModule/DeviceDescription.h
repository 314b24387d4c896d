#pragma once
// Where the device keeps its GenICam description (the bootstrap's First URL)
// and how the description is handed to a caller: unzipped, without a
// byte-order mark and the XML declaration in front of it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tqvs {

struct TQ_VS_GenICamXmlInfo {
    std::string fileName; // with its extension
    bool zipped = false;
    uint32_t address = 0;
    uint32_t length = 0;  // rounded up to a multiple of 4
    bool Empty() const { return fileName.empty(); }
};

// The description's size is the device's word: anything larger is refused
// before memory is set aside for it, zipped or unpacked. Real descriptions
// stay within a few MiB; a node map's document costs several times its text.
inline constexpr uint32_t kMaxDescriptionLength = 0x1000000;

// Parses "Local:<name>.zip;<hex address>;<hex length>" (or "local:", or a
// ".xml" name). 0, or an SDK code.
int ParseFirstUrl(const char* text, size_t length, TQ_VS_GenICamXmlInfo& info);

// The first file of a zipped description (through the node map's unzip).
// `unpacked` is set whenever the archive can be read; a too small buffer gives
// the input-buffer code.
int UnzipFirstFile(const uint8_t* archive, size_t archiveLength, char* buffer, uint32_t size, uint32_t& unpacked);

// Drops a byte-order mark and the declaration after it; the new length.
uint32_t StripByteOrderMark(char* text, uint32_t length);

} // namespace tqvs
