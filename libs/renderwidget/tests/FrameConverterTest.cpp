// Raw frames: range samples to grey in each mode, planar colour, the
// points and profile of point frames, and frames whose sizes or lengths
// lie (from the camera) refused without reading past them.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "FrameImageConverter.h"
#include "RuntimeLibraryBinding.h"

namespace {

using namespace FramePixelType;
using Bytes = std::vector<unsigned char>;

constexpr int kMinMax = RANGE_IMAGE_MODE_MIN_MAX, kFixed = RANGE_IMAGE_MODE_FIXED,
              kPercent = RANGE_IMAGE_MODE_PERCENT;

struct RangeCase {
    int mode, low, high;
    std::vector<int> samples;
    Bytes expected;
};

// The same cases in 16 bits and, with the samples scaled, in 32 bits.
const RangeCase kRangeCases[] = {
    {kMinMax, 0, 0, {-32768, 100, 200, 300}, {0, 0, 127, 255}},
    {kFixed, 100, 300, {-32768, 100, 200, 300}, {0, 0, 127, 255}},
    {kFixed, 300, 100, {-32768, 100, 200, 300}, {0, 255, 127, 0}},  // inverted range
    {kPercent, 0, 100, {-32768, 100, 200, 300}, {0, 0, 127, 255}},
    {kPercent, 50, 100, {-32768, 100, 200, 300}, {0, 0, 0, 255}},
    {kPercent, 10, 90, {100, 120, 200, 280, 300}, {0, 0, 127, 255, 255}},
    {kMinMax, 0, 0, {7, 7, 7}, {0, 0, 0}},                            // all equal
    {kFixed, 0, 100, {-32768, -32768}, {0, 0}},                       // all invalid
    {kPercent, 0, 100, {-32768, -32768}, {0, 0}},
    {kFixed, 150, 150, {100, 200, 300}, {0, 0, 0}},                   // low = high
    {4, 0, 100, {100, 200, 300}, {0, 0, 0}},                          // no such mode
    {kFixed, 0, 100, {-5, 50, 150}, {0, 127, 255}},                   // clamped
};

TEST(FrameConverterTest, RangeSamplesBecomeGreyInEveryMode)
{
    for (const RangeCase& c : kRangeCases) {
        const unsigned n = unsigned(c.samples.size());
        std::vector<short> s16(c.samples.begin(), c.samples.end());
        Bytes out(n, 99);
        ASSERT_TRUE(FrameImageConverter::ConvertRange16ToMono8(FrameImageConverter::kInvalid16, c.mode, s16.data(), n,
                                                               1, out.data(), c.low, c.high));
        EXPECT_EQ(out, c.expected) << "16-bit mode " << c.mode << " " << c.low << ".." << c.high;

        // 32 bits: the samples and range times 100000, beyond any 16-bit value.
        std::vector<int> s32;
        for (int v : c.samples)
            s32.push_back(v == -32768 ? FrameImageConverter::kInvalid32 : v * 100000);
        const bool percent = c.mode == kPercent;
        out.assign(n, 99);
        ASSERT_TRUE(FrameImageConverter::ConvertRange32ToMono8(FrameImageConverter::kInvalid32, c.mode, s32.data(),
                                                               n, 1, out.data(), percent ? c.low : c.low * 100000,
                                                               percent ? c.high : c.high * 100000));
        EXPECT_EQ(out, c.expected) << "32-bit mode " << c.mode << " " << c.low << ".." << c.high;
    }
    Bytes out(1);
    EXPECT_FALSE(FrameImageConverter::ConvertRange16ToMono8(-32768, kMinMax, nullptr, 1, 1, out.data(), 0, 0));
    const short one = 1;
    EXPECT_FALSE(FrameImageConverter::ConvertRange16ToMono8(-32768, kMinMax, &one, 1, 1, nullptr, 0, 0));
}

// Encodes through the encoder stand-in of the application directory.
class EncodedFrameTest : public ::testing::Test {
public:
    void SetUp() override
    {
        Bind(LOTQR_TEST_APP_DIR);
        converter = std::make_unique<FrameImageConverter>();  // binds the encoder as it is made
    }
    void TearDown() override { Bind(""); }
    static void Bind(const char* dir)
    {
        RuntimeLibraryBinding::SetLibraryFolder(dir);
        RuntimeLibraryBinding::ForgetLibrariesForTesting();
    }
    QImage Encode(const Bytes& data, unsigned type, int w, int h, int length = -1)
    {
        converter->SetFrame(data.data(), length < 0 ? int(data.size()) : length, int(type), w, h);
        Bytes out(std::min<size_t>(size_t(std::max(w, 1)) * std::max(h, 1) * 3 + 1024, 1 << 20));
        int encoded = 0;
        QImage image;
        if (converter->EncodeFrame(out.data(), int(out.size()), &encoded))
            image.loadFromData(out.data(), encoded);
        return image;
    }

    std::unique_ptr<FrameImageConverter> converter;
};

template <class T>
Bytes AsBytes(const std::vector<T>& values)
{
    Bytes bytes(values.size() * sizeof(T));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
}

TEST_F(EncodedFrameTest, RangeFramesShowInTheChosenRangeAndPlanarColourIsInterleaved)
{
    const Bytes mono16 = AsBytes(std::vector<short>{-32768, 100, 200, 300});
    QImage image = Encode(mono16, kMono16, 4, 1);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(qGray(image.pixel(2, 0)), 127);
    converter->SetRangeMode(300, 100, kFixed);
    image = Encode(mono16, kCoord3D_C16, 2, 2);
    EXPECT_EQ(qGray(image.pixel(1, 0)), 255);
    EXPECT_EQ(qGray(image.pixel(1, 1)), 0);
    converter->SetRange(100, 300);  // the mode stays
    image = Encode(AsBytes(std::vector<int>{FrameImageConverter::kInvalid32, 100, 200, 300}), kRange32, 4, 1);
    EXPECT_EQ(qGray(image.pixel(3, 0)), 255);

    image = Encode({1, 2, 3, 4, 5, 6}, kRGB8_Planar, 2, 1);
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgb(1, 3, 5));
    EXPECT_EQ(image.pixel(1, 0), qRgb(2, 4, 6));
    EXPECT_EQ(converter->PixelType(), int(kRGB8));
}

TEST_F(EncodedFrameTest, FramesThatDoNotHoldTheirPixelsAreRefused)
{
    const struct {
        unsigned type;
        int bytesPerPixel;
    } types[] = {{kMono8, 1}, {kMono12, 2}, {kMono16, 2}, {kCoord3D_C16, 2}, {kRange32, 4}, {kRGB8, 3},
                 {kRGB8_Planar, 3}};
    for (const auto& t : types) {
        const Bytes data(size_t(5 * 3 * t.bytesPerPixel), 40);
        EXPECT_FALSE(Encode(data, t.type, 5, 3).isNull()) << t.type;
        EXPECT_TRUE(Encode(data, t.type, 5, 3, int(data.size()) - 1).isNull()) << t.type;  // one byte short
        EXPECT_TRUE(Encode(data, t.type, 0, 3).isNull()) << t.type;
        EXPECT_TRUE(Encode(data, t.type, -5, -3).isNull()) << t.type;
        EXPECT_TRUE(Encode(data, t.type, 5, 3, 0).isNull()) << t.type;
        EXPECT_TRUE(Encode(data, t.type, 70000, 1).isNull()) << t.type;
        EXPECT_FALSE(converter->HasFrame());
    }
    // Sizes whose work buffer would overflow an int, and lengths that lie.
    const Bytes small(64, 1);
    EXPECT_TRUE(Encode(small, kMono8, 65535, 65535, 0x7fffffff).isNull());
    EXPECT_TRUE(Encode(small, kMono8, 40000, 5000, 0x7fffffff).isNull());
    int length = -1;
    EXPECT_EQ(converter->GetPointCloud(&length), nullptr);
    QVector<double> xs, zs;
    EXPECT_FALSE(converter->GetProfile(xs, zs));

    // A profile frame shorter than its first line of points.
    converter->SetFrame(small.data(), 64, int(kCoord3D_ABC32f), 6, 1);  // 72 bytes needed
    EXPECT_FALSE(converter->GetProfile(xs, zs));
    converter->SetFrame(small.data(), 64, int(kCoord3D_ABC16), 11, 1);  // 66 bytes needed
    EXPECT_FALSE(converter->GetProfile(xs, zs));
    EXPECT_TRUE(xs.isEmpty());
    converter->SetFrame(nullptr, 64, int(kMono8), 8, 8);
    EXPECT_FALSE(converter->HasFrame());
}

struct Point16 {
    short x, y, z;
};
struct PointF {
    float x, y, z;
};

TEST(FrameConverterTest, ProfilesKeepTheMeasuredPointsOfTheFirstLine)
{
    FrameImageConverter converter;
    QVector<double> xs, zs;
    // Coord3D_ABC16: an invalid value drops the point, so does x = z = 0.
    const Bytes abc16 = AsBytes(std::vector<Point16>{{-32768, 0, 5}, {0, 7, 0}, {3, 1, 4}, {9, 9, 9}});
    converter.SetFrame(abc16.data(), int(abc16.size()), int(kCoord3D_ABC16), 3, 1);
    ASSERT_TRUE(converter.GetProfile(xs, zs));
    EXPECT_EQ(xs, QVector<double>{3});  // the fourth point lies beyond the first line
    EXPECT_EQ(zs, QVector<double>{4});

    // Big-endian Q16.16 words; a word of all ones drops the point.
    const Bytes q16 = {0x00, 0x01, 0x80, 0x00, 0x00, 0x02, 0x00, 0x00, 0xFF, 0xFF, 0xC0, 0x00,
                       0x00, 0x01, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x03, 0x00, 0x00};
    xs.clear();
    zs.clear();
    converter.SetFrame(q16.data(), int(q16.size()), int(kCoord3D_ABC32f_Planar), 2, 1);
    ASSERT_TRUE(converter.GetProfile(xs, zs));
    EXPECT_EQ(xs, QVector<double>{1.5});
    EXPECT_EQ(zs, QVector<double>{-0.25});

    // Three integers: only a point of three zeros is dropped.
    const Bytes ints = AsBytes(std::vector<int>{0, 0, 0, 0, 5, 0, 6, 0, 0});
    xs.clear();
    zs.clear();
    converter.SetFrame(ints.data(), int(ints.size()), int(kPointInt32), 3, 1);
    ASSERT_TRUE(converter.GetProfile(xs, zs));
    EXPECT_EQ(xs, QVector<double>{6});  // (0, 5, 0) goes too: its x and z are 0
    EXPECT_EQ(zs, QVector<double>{0});
    int length = -1;
    EXPECT_EQ(converter.GetPointCloud(&length), nullptr);

    // Floats in place; a NaN is kept.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Bytes floats = AsBytes(std::vector<PointF>{{nan, 0, 0}, {0, 1, 0}, {2.5f, 0, -1}});
    xs.clear();
    zs.clear();
    converter.SetFrame(floats.data(), int(floats.size()), int(kCoord3D_ABC32f), 3, 1);
    ASSERT_TRUE(converter.GetProfile(xs, zs));
    ASSERT_EQ(xs.size(), 2);
    EXPECT_TRUE(std::isnan(xs[0]));
    EXPECT_EQ(xs[1], 2.5);
    EXPECT_EQ(zs[1], -1);
    const void* points = converter.GetPointCloud(&length);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(length, int(floats.size()));
    EXPECT_EQ(std::memcmp(points, floats.data(), floats.size()), 0);

    converter.SetFrame(floats.data(), 6, int(kMono8), 3, 2);
    EXPECT_FALSE(converter.GetProfile(xs, zs));
    EXPECT_EQ(converter.GetPointCloud(&length), nullptr);
}

} // namespace
