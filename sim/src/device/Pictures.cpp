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

bool pictureWithinLimits(const std::vector<uint8_t>& bytes, const char* formats)
{
    return CameraPictureWithinLimits(bytes.data(), qint64(bytes.size()), formats, QSize());
}

} // namespace camsim
