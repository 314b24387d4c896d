#include "CameraModule/DeviceDescription.h"
#include "SdkResult.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "TqVisionSensorControl.h"

namespace tqvs {
namespace {

// ---- a read-only zip "file" over a memory block --------------------------

struct MemoryFile {
    const uint8_t* data;
    uint64_t size;
    uint64_t position;
};

voidpf ZCALLBACK MemoryOpen(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK MemoryRead(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* file = static_cast<MemoryFile*>(stream);
    const uint64_t count = std::min<uint64_t>(size, file->size - file->position);
    std::memcpy(buffer, file->data + file->position, static_cast<size_t>(count));
    file->position += count;
    return static_cast<uLong>(count);
}

uLong ZCALLBACK MemoryWrite(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK MemoryTell(voidpf, voidpf stream) { return static_cast<MemoryFile*>(stream)->position; }

long ZCALLBACK MemorySeek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* file = static_cast<MemoryFile*>(stream);
    uint64_t base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_CUR: base = file->position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = file->size; break;
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    default: return -1;
    }
    if (offset > file->size || base + offset > file->size)
        return -1;
    file->position = base + offset;
    return 0;
}

int ZCALLBACK MemoryClose(voidpf, voidpf) { return 0; }
int ZCALLBACK MemoryError(voidpf, voidpf) { return 0; }

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

} // namespace

int ParseFirstUrl(const char* text, size_t length, TQ_VS_GenICamXmlInfo& info)
{
    const std::string_view url(text, strnlen(text, length));
    size_t prefix = url.find("Local:");
    if (prefix == std::string_view::npos)
        prefix = url.find("local:");
    if (prefix == std::string_view::npos)
        return Code(TQ_VS_E_SDK_RESOURCE);
    const std::string_view rest = url.substr(prefix + 6);
    size_t end = rest.find(".zip");
    bool zipped = true;
    if (end == std::string_view::npos) {
        end = rest.find(".xml");
        zipped = false;
    }
    if (end == std::string_view::npos)
        return Code(TQ_VS_E_SDK_RESOURCE);
    end += 4;
    const size_t firstSemicolon = rest.find(';', end);
    if (firstSemicolon == std::string_view::npos)
        return Code(TQ_VS_E_SDK_RESOURCE);
    const std::string numbers(rest.substr(firstSemicolon + 1));
    char* next = nullptr;
    const unsigned long address = std::strtoul(numbers.c_str(), &next, 16);
    if (!next || *next != ';')
        return Code(TQ_VS_E_SDK_RESOURCE);
    const unsigned long size = std::strtoul(next + 1, nullptr, 16);
    if (size == 0 || size > kMaxDescriptionLength)
        return Code(TQ_VS_E_NET_PACKET);
    info.fileName = std::string(rest.substr(0, end));
    info.zipped = zipped;
    info.address = static_cast<uint32_t>(address);
    info.length = (static_cast<uint32_t>(size) + 3u) & ~3u;
    return 0;
}

int UnzipFirstFile(const uint8_t* archive, size_t archiveLength, char* buffer, uint32_t size, uint32_t& unpacked)
{
    // Every call has its own archive state.
    MemoryFile file {archive, archiveLength, 0};
    zlib_filefunc64_def functions {};
    functions.zopen64_file = MemoryOpen;
    functions.zread_file = MemoryRead;
    functions.zwrite_file = MemoryWrite;
    functions.ztell64_file = MemoryTell;
    functions.zseek64_file = MemorySeek;
    functions.zclose_file = MemoryClose;
    functions.zerror_file = MemoryError;
    functions.opaque = &file;
    std::unique_ptr<void, ZipCloser> zip(unzOpen2_64("description", &functions));
    if (!zip || unzGoToFirstFile(zip.get()) != UNZ_OK)
        return Code(TQ_VS_E_SDK_FILE);
    unz_file_info64 fileInfo {};
    if (unzGetCurrentFileInfo64(zip.get(), &fileInfo, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return Code(TQ_VS_E_SDK_FILE);
    if (fileInfo.uncompressed_size > 0xFFFFFFFFu)
        return Code(TQ_VS_E_SDK_FILE);
    unpacked = static_cast<uint32_t>(fileInfo.uncompressed_size);
    if (unpacked > size)
        return Code(TQ_VS_E_SDK_INPUT_BUFFER);
    if (unzOpenCurrentFile(zip.get()) != UNZ_OK)
        return Code(TQ_VS_E_SDK_FILE);
    const int read = unpacked ? unzReadCurrentFile(zip.get(), buffer, unpacked) : 0;
    const int closed = unzCloseCurrentFile(zip.get());
    if (read < 0 || static_cast<uint32_t>(read) != unpacked || closed != UNZ_OK)
        return Code(TQ_VS_E_SDK_FILE);
    return 0;
}

uint32_t StripByteOrderMark(char* text, uint32_t length)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(text);
    auto startsWith = [&](std::initializer_list<uint8_t> mark) {
        return length >= mark.size() && std::equal(mark.begin(), mark.end(), bytes);
    };
    if (!startsWith({0xEF, 0xBB, 0xBF}) && !startsWith({0xFE, 0xFF}) && !startsWith({0xFF, 0xFE})
        && !startsWith({0x00, 0x00, 0xFE, 0xFF}))
        return length;
    const std::string_view view(text, length);
    const size_t close = length > 4 ? view.find("?>", 4) : std::string_view::npos;
    if (close == std::string_view::npos)
        return length;
    size_t cut = close + 2;
    if (cut < length && text[cut] != '<')
        ++cut;
    std::memmove(text, text + cut, length - cut);
    return static_cast<uint32_t>(length - cut);
}

} // namespace tqvs
