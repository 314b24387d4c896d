#include "genapi/ZipArchive.h"

#include "genapi/Exceptions.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace lotqr::genapi {

namespace {

// minizip reads through these callbacks from the caller's buffer.
struct MemoryStream {
    const unsigned char* data;
    ZPOS64_T size;
    ZPOS64_T position;
};

voidpf ZCALLBACK Open(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK Read(voidpf, voidpf stream, void* buffer, uLong size)
{
    auto* s = static_cast<MemoryStream*>(stream);
    const ZPOS64_T count = std::min<ZPOS64_T>(size, s->size - s->position);
    std::memcpy(buffer, s->data + s->position, static_cast<size_t>(count));
    s->position += count;
    return static_cast<uLong>(count);
}

uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) { return static_cast<MemoryStream*>(stream)->position; }

long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* s = static_cast<MemoryStream*>(stream);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR)
        base = s->position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END)
        base = s->size;
    if (offset > s->size || base > s->size - offset)
        return -1;
    s->position = base + offset;
    return 0;
}

int ZCALLBACK Close(voidpf, voidpf) { return 0; }
int ZCALLBACK Error(voidpf, voidpf) { return 0; }

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

} // namespace

std::string UnzipFirstMember(const void* data, size_t length, size_t maxSize)
{
    MemoryStream stream{static_cast<const unsigned char*>(data), length, 0};
    zlib_filefunc64_def functions{Open, Read, Write, Tell, Seek, Close, Error, &stream};
    std::unique_ptr<void, ZipCloser> zip(unzOpen2_64("memory", &functions));
    if (!zip)
        throw RuntimeException("Description archive is not a zip file");
    if (unzGoToFirstFile(zip.get()) != UNZ_OK)
        throw RuntimeException("Description archive holds no file");
    if (unzOpenCurrentFile(zip.get()) != UNZ_OK)
        throw RuntimeException("Description archive: cannot open its first file");
    std::string text;
    char chunk[16384];
    for (;;) {
        const int count = unzReadCurrentFile(zip.get(), chunk, sizeof chunk);
        if (count < 0) {
            unzCloseCurrentFile(zip.get());
            throw RuntimeException("Description archive: damaged data (" + std::to_string(count) + ")");
        }
        if (count == 0)
            break;
        if (text.size() + static_cast<size_t>(count) > maxSize) {
            unzCloseCurrentFile(zip.get());
            throw RuntimeException("Description archive: file larger than " + std::to_string(maxSize) + " bytes");
        }
        text.append(chunk, static_cast<size_t>(count));
    }
    // A bad checksum shows only when the member is closed.
    if (unzCloseCurrentFile(zip.get()) != UNZ_OK)
        throw RuntimeException("Description archive: checksum mismatch");
    return text;
}

} // namespace lotqr::genapi
