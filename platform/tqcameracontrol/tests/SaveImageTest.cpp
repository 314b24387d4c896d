// The encoder stand-in: what it writes must load in Qt without a format
// name, pixel for pixel, inside the buffer the render thread provides.
#include <gtest/gtest.h>

#include <QImage>

#include <random>
#include <vector>

#include "TqCameraControl.h"

namespace {

struct Encoded {
    int result = -1;
    std::vector<unsigned char> bytes;
};

Encoded Encode(std::vector<unsigned char>& pixels, uint32_t type, int w, int h, size_t capacity)
{
    Encoded e;
    e.bytes.assign(capacity, 0);
    TQ_CC_SAVE_IMAGE_PARAM request{};
    request.pSrcData = pixels.data();
    request.nSrcDataLen = uint32_t(pixels.size());
    request.enPixelType = type;
    request.nWidth = uint16_t(w);
    request.nHeight = uint16_t(h);
    request.pImageBuffer = e.bytes.data();
    request.nBufferSize = uint32_t(capacity);
    request.enImageType = TQ_CC_IMAGE_TYPE_PNM;
    e.result = TQ_CC_SaveImage(&request);
    EXPECT_LE(request.nImageLen, capacity);
    e.bytes.resize(request.nImageLen);
    return e;
}

TEST(SaveImageTest, FramesOfEverySizeLoadPixelForPixel)
{
    std::mt19937 random(7);
    const QSize sizes[] = {{1, 1}, {3, 1}, {1, 3}, {17, 5}, {641, 479}, {2448, 2048}};
    for (uint32_t type : {TQ_CC_PIXEL_MONO8, TQ_CC_PIXEL_RGB8}) {
        const int channels = type == TQ_CC_PIXEL_RGB8 ? 3 : 1;
        for (QSize size : sizes) {
            const int w = size.width(), h = size.height();
            std::vector<unsigned char> pixels(size_t(w) * h * channels);
            for (unsigned char& p : pixels)
                p = static_cast<unsigned char>(random());
            const Encoded e = Encode(pixels, type, w, h, size_t(w) * h * 3 + 1024);
            ASSERT_EQ(e.result, TQ_CC_OK) << w << "x" << h;
            QImage image;
            ASSERT_TRUE(image.loadFromData(e.bytes.data(), int(e.bytes.size()))) << w << "x" << h;
            ASSERT_EQ(image.size(), size);
            bool same = true;
            for (int y = 0; y < h && same; ++y)
                for (int x = 0; x < w && same; ++x) {
                    const unsigned char* p = &pixels[(size_t(y) * w + x) * channels];
                    const QRgb expected = channels == 3 ? qRgb(p[0], p[1], p[2]) : qRgb(p[0], p[0], p[0]);
                    same = image.pixel(x, y) == expected;
                }
            EXPECT_TRUE(same) << w << "x" << h << " type " << type;
        }
    }
}

TEST(SaveImageTest, BadRequestsAreRefused)
{
    std::vector<unsigned char> pixels(30, 1);
    const struct {
        uint32_t type;
        int w, h;
        size_t capacity;
        int result;
    } cases[] = {
        {0x01100007, 2, 2, 1024, TQ_CC_E_PIXEL_TYPE},          // Mono16
        {TQ_CC_PIXEL_RGB8, 4, 3, 1024, TQ_CC_E_SHORT_DATA},    // 36 bytes needed
        {TQ_CC_PIXEL_MONO8, 5, 6, 40, TQ_CC_E_BUFFER_TOO_SMALL},
        {TQ_CC_PIXEL_MONO8, 0, 6, 1024, TQ_CC_E_PARAMETER},
        {TQ_CC_PIXEL_MONO8, 5, 0, 1024, TQ_CC_E_PARAMETER},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encode(pixels, c.type, c.w, c.h, c.capacity).result, c.result) << c.type << " " << c.w;
    EXPECT_EQ(TQ_CC_SaveImage(nullptr), TQ_CC_E_PARAMETER);
}

} // namespace
