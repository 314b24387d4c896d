// Camera pictures through both decoders: the shared one with every list of
// formats, with and without bounds, and the live preview's JPEG one. The
// first byte chooses the formats and the bounds; the rest is the picture.
#include <cstddef>
#include <cstdint>

#include <QImage>
#include <QSize>

#include "CameraPicture.h"
#include "JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > size_t(INT32_MAX))
        return 0;
    static const char* const kFormats[] = {nullptr, "jpeg", "png", "bmp", "gif", "jpeg,bmp", "jpeg,bmp,png",
                                           "jpeg,png,bmp,gif"};
    const uint8_t choice = data[0];
    const char* formats = kFormats[choice & 7];
    const QSize bounds = choice & 8 ? QSize(64 + (choice >> 4) * 16, 48 + (choice >> 4) * 12) : QSize();
    QImage image;
    const bool shared = DecodeCameraPicture(data + 1, qint64(size - 1), formats, bounds, &image);
    if (shared && (image.isNull() || qint64(image.width()) * image.height() > kMaxCameraPicturePixels ||
                   (bounds.isValid() && (image.width() > bounds.width() || image.height() > bounds.height()))))
        __builtin_trap();
    QImage frame;
    if (JpegDecoder::Decode(data + 1, qint64(size - 1), &frame, bounds) && frame.isNull())
        __builtin_trap();
    return 0;
}
