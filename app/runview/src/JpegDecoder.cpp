#include "JpegDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <limits>

namespace JpegDecoder {

bool Decode(const void* data, qint64 length, QImage* out)
{
    if (!data || length <= 0 || length > qint64(std::numeric_limits<int>::max()) || !out)
        return false;
    QByteArray bytes = QByteArray::fromRawData(static_cast<const char*>(data), int(length));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer, "jpg");
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * qint64(size.height()) > kMaxPixels)
        return false;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return false;
    *out = image;
    return true;
}

} // namespace JpegDecoder
