// A raw frame as the camera might send it: a 14-byte head picks the pixel
// type, range mode, width, height and range (little-endian), the rest is
// the frame's data. The converter reads it every way the render thread
// does; the encoder gets it as Mono8 and as RGB8.
#include <cstdint>
#include <cstring>
#include <vector>

#include "FrameImageConverter.h"
#include "TqCameraControl.h"

namespace {

using namespace FramePixelType;
const unsigned kTypes[] = {kMono8, kMono12, kMono16, kCoord3D_C16, kRange32, kRGB8, kRGB8_Planar,
                           kCoord3D_ABC16, kCoord3D_ABC32f, kCoord3D_ABC32f_Planar, kPointInt32, 0x12345678};

int32_t Int32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return static_cast<int32_t>(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 14)
        return 0;
    const unsigned type = kTypes[data[0] % (sizeof(kTypes) / sizeof(kTypes[0]))];
    const int mode = data[1] % 5;
    // Sizes up to 511 keep the work buffer small; negative ones stay possible.
    const int width = static_cast<int16_t>(data[2] | data[3] << 8) % 512;
    const int height = static_cast<int16_t>(data[4] | data[5] << 8) % 512;
    const int low = Int32(data + 6), high = Int32(data + 10);
    const uint8_t* frame = data + 14;
    const int length = static_cast<int>(size - 14);

    FrameImageConverter converter;
    converter.SetRangeMode(low, high, mode);
    converter.SetFrame(frame, length, static_cast<int>(type), width, height);
    std::vector<unsigned char> out(size_t(width > 0 ? width : 1) * size_t(height > 0 ? height : 1) * 3 + 1024);
    int encoded = 0;
    converter.EncodeFrame(out.data(), static_cast<int>(out.size()), &encoded);
    int points = 0;
    converter.GetPointCloud(&points);
    QVector<double> xs, zs;
    converter.GetProfile(xs, zs);

    for (uint32_t pixel : {TQ_CC_PIXEL_MONO8, TQ_CC_PIXEL_RGB8}) {
        TQ_CC_SAVE_IMAGE_PARAM request{};
        request.pSrcData = const_cast<unsigned char*>(frame);
        request.nSrcDataLen = static_cast<uint32_t>(length);
        request.enPixelType = pixel;
        request.nWidth = static_cast<uint16_t>(width);
        request.nHeight = static_cast<uint16_t>(height);
        request.pImageBuffer = out.data();
        request.nBufferSize = static_cast<uint32_t>(out.size());
        request.enImageType = TQ_CC_IMAGE_TYPE_PNM;
        TQ_CC_SaveImage(&request);
    }
    return 0;
}
