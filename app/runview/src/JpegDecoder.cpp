#include "JpegDecoder.h"

#include <turbojpeg.h>

#include <array>
#include <atomic>
#include <limits>
#include <memory>

#include "CameraPicture.h"

namespace JpegDecoder {
namespace {

struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleDeleter>;

// One decompressor per thread: a handle is not safe to share, and making one
// per frame costs more than a small frame's decode.
tjhandle ThreadDecompressor()
{
    thread_local Handle handle(tjInitDecompress());
    return handle.get();
}

// Pictures handed out earlier, reused once nobody holds them any more: a
// fresh frame-sized allocation costs its page faults and zeroing on every
// frame, as much as a third of the decode. The preview, the hand-over and the
// caller hold up to three frames and their masks at a time; pictures above
// the limit are not kept, so a thread keeps at most a few frames' memory.
constexpr qint64 kRecycledPixelsMax = 6LL * 1000 * 1000;

// A picture to decode into and the pixels to write. A kept picture is shared
// with its slot, so bits() would detach it (a full copy and a fresh
// allocation per frame): the slot's holder is the only other one and never
// reads it, so its pixels are written in place.
struct Target {
    QImage image;
    uchar* pixels = nullptr;
};

Target Picture(int width, int height, QImage::Format format)
{
    thread_local std::array<QImage, 6> recycled;
    const bool keep = qint64(width) * height <= kRecycledPixelsMax;
    for (QImage& image : recycled) {
        if (keep && image.isDetached() && image.width() == width && image.height() == height &&
            image.format() == format) {
            // The last holder let go on another thread: its reads come first.
            std::atomic_thread_fence(std::memory_order_acquire);
            return {image, const_cast<uchar*>(image.constBits())};
        }
    }
    QImage fresh(width, height, format);
    if (fresh.isNull())
        return {};
    uchar* pixels = fresh.bits();
    if (keep) {
        for (QImage& image : recycled) {
            if (image.isNull() || image.isDetached()) {
                image = fresh;
                break;
            }
        }
    }
    return {fresh, pixels};
}

} // namespace

bool Decode(const void* data, qint64 length, QImage* out, const QSize& bounds)
{
    if (!data || length <= 0 || length > qint64(std::numeric_limits<int>::max()) || !out)
        return false;
    tjhandle decompressor = ThreadDecompressor();
    if (!decompressor)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(data);
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(decompressor, bytes, static_cast<unsigned long>(length), &width, &height, &subsampling,
                            &colorspace) != 0)
        return false;
    if (!camerapicture::JpegWithinLimits(bytes, length, QSize(width, height), bounds))
        return false;
    const bool grey = colorspace == TJCS_GRAY;
    const Target picture = Picture(width, height, grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (!picture.pixels)
        return false;
    // Format_RGB32 is 0xffRRGGBB in native order: B, G, R, X in memory on
    // the little-endian machines this runs on.
    const int pixelFormat = grey ? TJPF_GRAY : (Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB);
    if (tjDecompress2(decompressor, bytes, static_cast<unsigned long>(length), picture.pixels, width,
                      int(picture.image.bytesPerLine()), height, pixelFormat, TJFLAG_FASTDCT) != 0) {
        // A warning (e.g. a truncated scan) still leaves a whole picture; an
        // error does not.
        if (tjGetErrorCode(decompressor) != TJERR_WARNING)
            return false;
    }
    *out = picture.image;
    return true;
}

} // namespace JpegDecoder
