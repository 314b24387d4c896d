#pragma once
// Decodes the camera's JPEG pictures (frames and result masks). Bytes that
// come from the camera are checked before a pixel is allocated: no data, no
// bytes, no JPEG or a header that claims more than 64 megapixels is a failed
// decode (DecodeCameraPicture).
#include <QImage>
#include <QtGlobal>

namespace JpegDecoder {

bool Decode(const void* data, qint64 length, QImage* out);

} // namespace JpegDecoder
