#include "device/Pictures.h"

#include "CameraPicture.h"

namespace camsim {

QImage decodePicture(const uint8_t* data, size_t size, const char* formats)
{
    QImage picture;
    if (!DecodeCameraPicture(data, qint64(size), formats, QSize(), &picture))
        return QImage();
    return picture;
}

QImage decodePicture(const std::vector<uint8_t>& bytes, const char* formats)
{
    return decodePicture(bytes.data(), bytes.size(), formats);
}

bool pictureAcceptable(const std::vector<uint8_t>& bytes, const char* formats)
{
    using namespace camerapicture;
    const qint64 length = qint64(bytes.size());
    const Kind kind = KindOf(bytes.data(), length);
    if (!UsableBytes(bytes.data(), length) || !Names(formats, kind))
        return false;
    if (kind == Kind::Jpeg && !JpegScansWithin(bytes.data(), length, kMaxJpegScans))
        return false;
    QByteArray buffered = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), int(length));
    QBuffer buffer(&buffered);
    QImageReader reader;
    const QSize size = OpenHeader(bytes.data(), length, kind, &buffer, &reader);
    return size.isEmpty() || SizeWithin(size, QSize());
}

} // namespace camsim
