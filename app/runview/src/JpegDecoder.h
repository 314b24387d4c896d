#pragma once
// Decodes the camera's JPEG pictures (frames and result masks) with
// libjpeg-turbo straight into the QImage's pixels: the frame road's decode
// runs once per frame on the device thread, and Qt's image reader costs half
// as much again. Bytes that come from the camera are checked before a pixel
// is allocated: no data, no bytes, no JPEG, or a header that claims more than
// kMaxCameraPicturePixels or a picture wider or higher than `bounds` (when
// valid), or more than kMaxJpegScans scans, is a failed decode. Grey pictures come out as
// Format_Grayscale8, colour ones as Format_RGB32, as Qt's reader gives them.
#include <QImage>
#include <QSize>
#include <QtGlobal>

namespace JpegDecoder {

bool Decode(const void* data, qint64 length, QImage* out, const QSize& bounds = QSize());

} // namespace JpegDecoder
