// The image processing stand-in: every conversion against hand-computed
// frames (odd sizes, each Bayer pattern), refused sizes, and JPEG decoding
// equal to the reference decoder's grey output.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "OxaDataProcess.h"

namespace {

using Bytes = std::vector<uint8_t>;

class DataProcess : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, OXA_DATAPROCESS_Create(&m_handle)); }
    void TearDown() override { EXPECT_EQ(0, OXA_DATAPROCESS_Destroy(m_handle)); }

    int Convert(uint32_t type, const Bytes& src, uint16_t w, uint16_t h, uint32_t to, Bytes* out,
                size_t capacity = 0)
    {
        out->assign(capacity ? capacity : size_t(w) * h * (to == kRgb8 ? 3 : 1), 0xEE);
        OXA_DATAPROCESS_CONVERT_PARAM p{};
        p.nWidth = w;
        p.nHeight = h;
        p.enSrcPixelType = type;
        p.pSrcData = src.data();
        p.nSrcDataLen = uint32_t(src.size());
        p.enDstPixelType = to;
        p.pDstBuf = out->data();
        p.nDstBufSize = uint32_t(out->size());
        return OXA_DATAPROCESS_CovertPixelType(m_handle, &p);
    }

    static constexpr uint32_t kMono8 = 0x01080001u;
    static constexpr uint32_t kRgb8 = 0x02180014u;
    void* m_handle = nullptr;
};

Bytes Words(std::initializer_list<unsigned> values, int shift)
{
    Bytes out;
    for (unsigned v : values) {
        out.push_back(uint8_t((v << shift) & 0xFF));
        out.push_back(uint8_t((v << shift) >> 8));
    }
    return out;
}

TEST_F(DataProcess, MonoTypesToMono8)
{
    Bytes out;
    ASSERT_EQ(0, Convert(0x01100003u, Words({0x3FF, 0x200, 0x004}, 0), 3, 1, kMono8, &out));  // Mono10
    EXPECT_EQ((Bytes{255, 128, 1}), out);
    ASSERT_EQ(0, Convert(0x01100005u, Words({0xFFF, 0x800, 0x010}, 0), 3, 1, kMono8, &out));  // Mono12
    EXPECT_EQ((Bytes{255, 128, 1}), out);
    // Pixels 0xABC, 0x123, 0x456: high bits in the outer bytes of each triple.
    const Bytes packed{0xAB, 0x3C, 0x12, 0x45, 0x06};
    ASSERT_EQ(0, Convert(0x010C0006u, packed, 3, 1, kMono8, &out));  // Mono12Packed
    EXPECT_EQ((Bytes{0xAB, 0x12, 0x45}), out);
    ASSERT_EQ(0, Convert(0x010C0004u, packed, 3, 1, kMono8, &out));  // Mono10Packed
    EXPECT_EQ((Bytes{0xAB, 0x12, 0x45}), out);
}

// 4 x 3: the last row has no cell of its own and takes the one above.
const uint8_t kMosaic[12] = {10, 20, 30, 31, 40, 50, 60, 61, 70, 80, 90, 91};

struct BayerCase {
    uint32_t gr8;            // the GR type of the family; RG, GB, BG follow
    int storage;             // 0 bytes, 1 words with `shift`, 2 packed
    int shift;
};

TEST_F(DataProcess, EachBayerPatternOfEachDepthToRgb8)
{
    // Pixel (0, 0) and pixel (3, 2) for GR, RG, GB, BG.
    const Bytes first[4] = {{20, 30, 40}, {10, 30, 50}, {40, 30, 20}, {50, 30, 10}};
    const Bytes last[4] = {{31, 45, 60}, {30, 45, 61}, {60, 45, 31}, {61, 45, 30}};
    const BayerCase families[] = {{0x01080008u, 0, 0}, {0x0110000Cu, 1, 2}, {0x01100010u, 1, 4},
                                  {0x010C0026u, 2, 0}, {0x010C002Au, 2, 0}, {0x0110002Eu, 1, 8}};
    for (const BayerCase& family : families) {
        Bytes src;
        for (int i = 0; i < 12; ++i) {
            if (family.storage == 0) {
                src.push_back(kMosaic[i]);
            } else if (family.storage == 1) {
                const unsigned word = unsigned(kMosaic[i]) << family.shift;
                src.push_back(uint8_t(word & 0xFF));
                src.push_back(uint8_t(word >> 8));
            } else if (i % 2 == 0) {
                src.insert(src.end(), {kMosaic[i], 0x00, kMosaic[i + 1]});
            }
        }
        for (uint32_t pattern = 0; pattern < 4; ++pattern) {
            SCOPED_TRACE(testing::Message() << std::hex << family.gr8 + pattern);
            Bytes out;
            ASSERT_EQ(0, Convert(family.gr8 + pattern, src, 4, 3, kRgb8, &out));
            EXPECT_EQ(first[pattern], Bytes(out.begin(), out.begin() + 3));
            EXPECT_EQ(last[pattern], Bytes(out.end() - 3, out.end()));
        }
    }
}

TEST_F(DataProcess, YuvBothOrdersAndBgrToRgb8)
{
    Bytes out;
    // U 128, V 228: red lifted by 1.402 x 100, green lowered by 0.714136 x 100.
    ASSERT_EQ(0, Convert(0x0210001Fu, {128, 100, 228, 200}, 2, 1, kRgb8, &out));  // U Y V Y
    EXPECT_EQ((Bytes{240, 29, 100, 255, 129, 200}), out);
    ASSERT_EQ(0, Convert(0x02100032u, {100, 128, 200, 228}, 2, 1, kRgb8, &out));  // Y U Y V
    EXPECT_EQ((Bytes{240, 29, 100, 255, 129, 200}), out);
    ASSERT_EQ(0, Convert(0x02180015u, {1, 2, 3, 4, 5, 6}, 1, 2, kRgb8, &out));
    EXPECT_EQ((Bytes{3, 2, 1, 6, 5, 4}), out);
}

TEST_F(DataProcess, RefusesShortSourcesSmallDestinationsAndHugeSizes)
{
    Bytes out;
    EXPECT_EQ(OXA_E_DATAPROC_DATA, Convert(0x01100003u, Bytes(5), 3, 1, kMono8, &out));
    EXPECT_EQ(OXA_E_DATAPROC_DATA, Convert(0x010C0006u, Bytes(4), 3, 1, kMono8, &out));
    EXPECT_EQ(OXA_E_DATAPROC_BUFFER_SMALL, Convert(0x01080008u, Bytes(12), 4, 3, kRgb8, &out, 35));
    EXPECT_EQ(OXA_E_DATAPROC_TOO_LARGE, Convert(0x01080008u, Bytes(16), 65535, 65535, kRgb8, &out, 16));
    EXPECT_EQ(OXA_E_DATAPROC_NOT_SUPPORT, Convert(0x01100003u, Bytes(6), 3, 1, kRgb8, &out));
    EXPECT_EQ(OXA_E_DATAPROC_NOT_SUPPORT, Convert(0x12345678u, Bytes(6), 3, 1, kMono8, &out));
    EXPECT_EQ(OXA_E_DATAPROC_NOT_SUPPORT, Convert(0x01080008u, Bytes(3), 1, 1, kRgb8, &out));  // no whole cell
    EXPECT_EQ(OXA_E_DATAPROC_PARAMETER, OXA_DATAPROCESS_CovertPixelType(m_handle, nullptr));
    int stranger = 0;
    EXPECT_EQ(OXA_E_DATAPROC_HANDLE, OXA_DATAPROCESS_Destroy(&stranger));
    EXPECT_EQ(OXA_E_DATAPROC_HANDLE, OXA_DATAPROCESS_DecodeData(&stranger, nullptr));
}

QByteArray RunTool(const QString& program, const QStringList& args, const QByteArray& input)
{
    QProcess process;
    process.start(program, args);
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

TEST_F(DataProcess, JpegDecodesAsTheReferenceDecoderGreysIt)
{
    if (QStandardPaths::findExecutable("cjpeg").isEmpty() || QStandardPaths::findExecutable("djpeg").isEmpty())
        GTEST_SKIP() << "cjpeg and djpeg are not installed";
    const int w = 37, h = 23;
    QByteArray ppm = QByteArray("P6\n") + QByteArray::number(w) + " " + QByteArray::number(h) + "\n255\n";
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            ppm.append(char(x * 7)).append(char(y * 11)).append(char((x * y) & 0xFF));
    const QByteArray jpeg = RunTool("cjpeg", {"-dct", "int", "-quality", "85"}, ppm);
    const QByteArray pgm = RunTool("djpeg", {"-grayscale", "-dct", "int", "-pnm"}, jpeg);
    ASSERT_FALSE(jpeg.isEmpty());
    ASSERT_GT(pgm.size(), w * h);
    const QByteArray reference = pgm.right(w * h);

    OXA_DATAPROCESS_DECODE_PARAM p{};
    p.pSrcData = jpeg.constData();
    p.nSrcDataLen = uint32_t(jpeg.size());
    p.nDecodeType = OXA_DATAPROC_DECODE_JPEG;
    p.enDstPixelType = kMono8;
    Bytes out(10);
    p.pDstBuf = out.data();
    p.nDstBufSize = uint32_t(out.size());
    ASSERT_EQ(OXA_E_DATAPROC_BUFFER_SMALL, OXA_DATAPROCESS_DecodeData(m_handle, &p));
    EXPECT_EQ(uint32_t(w * h), p.nNeededSize);
    EXPECT_EQ(uint32_t(w), p.nPictureWidth);
    EXPECT_EQ(uint32_t(h), p.nPictureHeight);
    out.assign(p.nNeededSize, 0);
    p.pDstBuf = out.data();
    p.nDstBufSize = uint32_t(out.size());
    ASSERT_EQ(0, OXA_DATAPROCESS_DecodeData(m_handle, &p));
    EXPECT_EQ(reference, QByteArray(reinterpret_cast<const char*>(out.data()), int(out.size())));

    p.nSrcDataLen = 40;  // the header cut off
    EXPECT_EQ(OXA_E_DATAPROC_DATA, OXA_DATAPROCESS_DecodeData(m_handle, &p));
}

} // namespace
