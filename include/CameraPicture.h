#pragma once
// Pictures from outside (the camera's frames, result masks and training
// images; a host's uploads to the simulated camera), for the program, the
// plugins, the image library and the simulated camera alike: every decode
// goes through DecodeCameraPicture, or checks JpegWithinLimits first when it
// decodes a JPEG itself. A picture's header says how large it
// is before a pixel is allocated, and a few hundred bytes may claim a picture
// of gigabytes: such a picture is refused from its header alone. Only the
// formats the caller names are decoded, told apart by their signatures, so a
// picture of another format cannot slip past the checks made for the named one.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <limits>

// Above this no picture from the camera is decoded (256 MiB as 32-bit pixels).
inline constexpr qint64 kMaxCameraPicturePixels = 64LL * 1024 * 1024;

// Above this many scans a JPEG is refused before it is decoded: a few kilobytes
// of empty progressive scans cost a decoder seconds each thousand, while a
// progressive picture of any common encoder has a dozen at most.
inline constexpr int kMaxJpegScans = 32;

namespace camerapicture {

enum class Kind { Unknown, Jpeg, Png, Bmp, Gif };

inline Kind KindOf(const uchar* b, qint64 n)
{
    if (n >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
        return Kind::Jpeg;
    if (n >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0)
        return Kind::Png;
    if (n >= 2 && b[0] == 'B' && b[1] == 'M')
        return Kind::Bmp;
    if (n >= 6 && (std::memcmp(b, "GIF87a", 6) == 0 || std::memcmp(b, "GIF89a", 6) == 0))
        return Kind::Gif;
    return Kind::Unknown;
}

inline const char* QtFormatOf(Kind kind)
{
    switch (kind) {
    case Kind::Jpeg: return "jpeg";
    case Kind::Png: return "png";
    case Kind::Bmp: return "bmp";
    case Kind::Gif: return "gif";
    case Kind::Unknown: break;
    }
    return nullptr;
}

// Whether `formats` ("jpeg", "JPG", "jpeg,bmp", ...; null: JPEG) names the kind.
inline bool Names(const char* formats, Kind kind)
{
    if (kind == Kind::Unknown)
        return false;
    if (!formats)
        return kind == Kind::Jpeg;
    for (const QByteArray& name : QByteArray(formats).toLower().split(',')) {
        const QByteArray word = name.trimmed();
        const Kind named = word == "jpg" || word == "jpeg" ? Kind::Jpeg
                           : word == "png"                 ? Kind::Png
                           : word == "bmp"                 ? Kind::Bmp
                           : word == "gif"                 ? Kind::Gif
                                                           : Kind::Unknown;
        if (named == kind)
            return true;
    }
    return false;
}

// Whether a JPEG has at most `limit` scans, counted from its markers in one
// pass. Bytes that are no JPEG, or whose markers break off, are left to the
// decoder, which refuses them.
inline bool JpegScansWithin(const uchar* b, qint64 n, int limit)
{
    if (n < 4 || b[0] != 0xFF || b[1] != 0xD8)
        return true;
    qint64 at = 2;
    int scans = 0;
    while (at + 1 < n) {
        if (b[at] != 0xFF || b[at + 1] == 0xFF) {
            ++at; // a byte between segments, or a fill byte
            continue;
        }
        const uchar marker = b[at + 1];
        at += 2;
        if (marker == 0xD9)
            return true;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length follows
        if (at + 2 > n)
            return true;
        const qint64 length = (qint64(b[at]) << 8) | b[at + 1];
        if (length < 2)
            return true;
        at += length;
        if (marker != 0xDA)
            continue;
        if (++scans > limit)
            return false;
        // The scan's coded data runs to the next marker that is neither a
        // stuffed zero nor a restart. Only a 0xFF byte begins one, so the
        // bytes between are passed over by memchr, not one by one.
        while (at + 1 < n) {
            const void* ff = std::memchr(b + at, 0xFF, size_t(n - 1 - at));
            if (!ff) {
                at = n - 1;
                break;
            }
            at = static_cast<const uchar*>(ff) - b;
            const uchar next = b[at + 1];
            if (next != 0x00 && (next < 0xD0 || next > 0xD7))
                break;
            ++at;
        }
    }
    return true;
}

// Whether every chunk of a PNG lies within its bytes, told from the chunks'
// lengths in one pass: the decoder allocates what a chunk claims before it
// finds the bytes missing (a text chunk of hundreds of megabytes in a few
// hundred bytes). Bytes that are no PNG, or that end between chunks, are left
// to the decoder.
inline bool PngChunksWithin(const uchar* b, qint64 n)
{
    if (n < 8 || std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) != 0)
        return true;
    qint64 at = 8;
    while (at + 12 <= n) {
        const quint32 length = quint32(b[at]) << 24 | quint32(b[at + 1]) << 16 | quint32(b[at + 2]) << 8 | b[at + 3];
        if (qint64(length) > n - at - 12)
            return false;
        if (std::memcmp(b + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + qint64(length);
    }
    return true;
}

// A GIF's logical screen: Qt's reader allocates it whole for the first frame,
// however small the frame, and its size query reports the frame only.
inline QSize GifScreen(const uchar* b, qint64 n)
{
    if (n < 10)
        return {};
    return QSize(b[6] | (b[7] << 8), b[8] | (b[9] << 8));
}

// Whether a picture of `size` may be decoded: not empty, at most
// kMaxCameraPicturePixels, and within `bounds` when they are valid.
inline bool SizeWithin(const QSize& size, const QSize& bounds)
{
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > kMaxCameraPicturePixels)
        return false;
    return !bounds.isValid() || (size.width() <= bounds.width() && size.height() <= bounds.height());
}

// The check every JPEG decode of the product makes before it decodes, with
// the size its header gives: the size within the limits and at most
// kMaxJpegScans scans.
inline bool JpegWithinLimits(const uchar* b, qint64 n, const QSize& size, const QSize& bounds)
{
    return SizeWithin(size, bounds) && JpegScansWithin(b, n, kMaxJpegScans);
}

// Points `reader` at the picture of `kind` in `buffer` (over `bytes`) and
// gives the size its header claims, a GIF's logical screen counted; empty
// when the header cannot be read.
inline QSize OpenHeader(const uchar* bytes, qint64 length, Kind kind, QBuffer* buffer, QImageReader* reader)
{
    if (!buffer->open(QIODevice::ReadOnly))
        return QSize();
    reader->setDevice(buffer);
    reader->setFormat(QtFormatOf(kind));
    reader->setAutoDetectImageFormat(false);
    QSize size = reader->size();
    if (kind == Kind::Gif)
        size = size.expandedTo(GifScreen(bytes, length));
    return size;
}

// Checks the picture from its header and markers alone: true when it is of
// one of `formats` and within the limits, and `reader` may decode it.
inline bool OpenWithinLimits(const uchar* bytes, qint64 length, const char* formats, const QSize& bounds,
                             QBuffer* buffer, QImageReader* reader)
{
    const Kind kind = KindOf(bytes, length);
    if (!Names(formats, kind) || (kind == Kind::Png && !PngChunksWithin(bytes, length)))
        return false;
    const QSize size = OpenHeader(bytes, length, kind, buffer, reader);
    return kind == Kind::Jpeg ? JpegWithinLimits(bytes, length, size, bounds) : SizeWithin(size, bounds);
}

inline bool UsableBytes(const void* data, qint64 length)
{
    return data && length > 0 && length <= qint64(std::numeric_limits<int>::max());
}

} // namespace camerapicture

// Decodes `length` bytes into `out` when they are a picture of one of
// `formats` (see camerapicture::Names). False for bytes that are no such
// picture, for a picture wider or higher than `bounds` (when valid) or of more
// than kMaxCameraPicturePixels, for a JPEG of more than kMaxJpegScans scans
// and for a PNG with a chunk longer than its bytes.
inline bool DecodeCameraPicture(const void* data, qint64 length, const char* formats, const QSize& bounds, QImage* out)
{
    using namespace camerapicture;
    if (!UsableBytes(data, length) || !out)
        return false;
    QByteArray buffered = QByteArray::fromRawData(static_cast<const char*>(data), int(length));
    QBuffer buffer(&buffered);
    QImageReader reader;
    if (!OpenWithinLimits(static_cast<const uchar*>(data), length, formats, bounds, &buffer, &reader))
        return false;
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return false;
    *out = picture;
    return true;
}
