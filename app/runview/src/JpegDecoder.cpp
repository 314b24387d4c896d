#include "JpegDecoder.h"

#include "CameraPicture.h"

namespace JpegDecoder {

bool Decode(const void* data, qint64 length, QImage* out)
{
    return DecodeCameraPicture(data, length, "jpg", QSize(), out);
}

} // namespace JpegDecoder
