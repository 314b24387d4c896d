#pragma once
// Pictures from the camera (frames, result masks, training images), for the
// program and the control plugin alike. A picture's header says how large it
// is before a pixel is allocated, and a few hundred bytes may claim a picture
// of gigabytes: such a picture is refused from its header alone.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QtGlobal>

#include <limits>

// Above this no picture from the camera is decoded (256 MiB as 32-bit pixels).
inline constexpr qint64 kMaxCameraPicturePixels = 64LL * 1024 * 1024;

// Decodes `length` bytes in `format` (null: whatever the bytes are) into
// `out`. False for bytes that are no picture, and for a picture wider or
// higher than `bounds` (when valid) or of more than kMaxCameraPicturePixels.
inline bool DecodeCameraPicture(const void* data, qint64 length, const char* format, const QSize& bounds, QImage* out)
{
    if (!data || length <= 0 || length > qint64(std::numeric_limits<int>::max()) || !out)
        return false;
    QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), int(length));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxCameraPicturePixels)
        return false;
    if (bounds.isValid() && (size.width() > bounds.width() || size.height() > bounds.height()))
        return false;
    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return false;
    *out = picture;
    return true;
}
