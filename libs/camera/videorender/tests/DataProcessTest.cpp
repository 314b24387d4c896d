// The image processing stand-in: every conversion against hand-computed
// frames (odd sizes, each Bayer pattern), refused sizes, and JPEG decoding
// equal to the reference decoder's grey output; frames written as image files
// and read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <vector>

#include "OxaDataProcess.h"
#include "lotqr/testsupport/FullDisk.h"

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

namespace {

// Writes one frame through the encoder and reads the file back with Qt.
class EncodeToFile : public DataProcess {
protected:
    int Encode(uint32_t type, const Bytes& data, uint16_t w, uint16_t h, uint32_t imageType, uint32_t quality,
               const QString& name)
    {
        OXA_DATAPROCESS_ENCODE_PARAM p{};
        p.enPixelType = type;
        p.pData = data.data();
        p.nDataLen = uint32_t(data.size());
        p.nWidth = w;
        p.nHeight = h;
        p.nImageType = imageType;
        p.nQuality = quality;
        qstrncpy(p.chFileName, QFile::encodeName(m_dir.filePath(name)).constData(), sizeof p.chFileName);
        return OXA_DATAPROCESS_Encode2File(m_handle, &p);
    }
    friend void ExpectPixelsBack(EncodeToFile*, uint32_t, uint32_t, const QString&);
    QTemporaryDir m_dir;
};

Bytes Pattern(size_t n)
{
    Bytes out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = uint8_t(i * 37 + 11);
    return out;
}

// Mono8 and RGB8 frames of an odd size, written and read back pixel for pixel.
void ExpectPixelsBack(EncodeToFile* self, uint32_t imageType, uint32_t quality, const QString& name);

TEST_F(EncodeToFile, BmpAndPngGiveBackTheFramesPixels)
{
    ExpectPixelsBack(this, OXA_DATAPROC_IMAGE_BMP, 0, "a.bmp");
    ExpectPixelsBack(this, OXA_DATAPROC_IMAGE_PNG, 0, "a.png");
    ExpectPixelsBack(this, OXA_DATAPROC_IMAGE_PNG, 3, "b.png");
}

TEST_F(EncodeToFile, TiffGivesBackTheFramesPixels)
{
    if (!QImageWriter::supportedImageFormats().contains("tiff"))
        GTEST_SKIP() << "Qt's TIFF writer is not installed (qt5-image-formats-plugins)";
    ExpectPixelsBack(this, OXA_DATAPROC_IMAGE_TIF, 0, "a.tif");
}

TEST_F(EncodeToFile, JpegRawAndConvertedTypes)
{
    const Bytes frame = Pattern(64 * 48);
    ASSERT_EQ(0, Encode(kMono8, frame, 64, 48, OXA_DATAPROC_IMAGE_JPG, 99, "q.jpg"));
    EXPECT_EQ(QSize(64, 48), QImage(m_dir.filePath("q.jpg")).size());
    EXPECT_EQ(QByteArray("jpeg"), QImageReader(m_dir.filePath("q.jpg")).format());
    ASSERT_EQ(0, Encode(0x80180001u, frame, 0, 0, OXA_DATAPROC_IMAGE_RAW, 0, "f.raw"));
    QFile raw(m_dir.filePath("f.raw"));
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(frame.data()), int(frame.size())), raw.readAll());
    // Mono12 goes through the converter: the top 8 bits of each word.
    ASSERT_EQ(0, Encode(0x01100005u, Words({0xFFF, 0x800, 0x010}, 0), 3, 1, OXA_DATAPROC_IMAGE_PNG, 0, "m.png"));
    const QImage grey = QImage(m_dir.filePath("m.png")).convertToFormat(QImage::Format_Grayscale8);
    EXPECT_EQ((Bytes{255, 128, 1}), Bytes(grey.constScanLine(0), grey.constScanLine(0) + 3));
}

TEST_F(EncodeToFile, RefusesWhatItCannotWrite)
{
    const Bytes frame = Pattern(4 * 4);
    EXPECT_EQ(OXA_E_DATAPROC_NOT_SUPPORT, Encode(kMono8, frame, 4, 4, 5, 0, "x.img"));
    EXPECT_EQ(OXA_E_DATAPROC_NOT_SUPPORT, Encode(kMono8, frame, 4, 4, OXA_DATAPROC_IMAGE_JPG, 49, "x.jpg"));
    EXPECT_EQ(OXA_E_DATAPROC_NOT_SUPPORT, Encode(kMono8, frame, 4, 4, OXA_DATAPROC_IMAGE_PNG, 4, "x.png"));
    EXPECT_EQ(OXA_E_DATAPROC_NOT_SUPPORT, Encode(0x80180001u, frame, 4, 4, OXA_DATAPROC_IMAGE_BMP, 0, "x.bmp"));
    EXPECT_EQ(OXA_E_DATAPROC_DATA, Encode(kRgb8, frame, 4, 4, OXA_DATAPROC_IMAGE_BMP, 0, "x.bmp"));
    EXPECT_EQ(OXA_E_DATAPROC_FILE, Encode(kMono8, frame, 4, 4, OXA_DATAPROC_IMAGE_BMP, 0, "no/such/x.bmp"));
    EXPECT_EQ(OXA_E_DATAPROC_FILE, Encode(kMono8, frame, 4, 4, OXA_DATAPROC_IMAGE_RAW, 0, "no/such/x.raw"));
    OXA_DATAPROCESS_ENCODE_PARAM unterminated{};
    unterminated.enPixelType = kMono8;
    unterminated.pData = frame.data();
    unterminated.nDataLen = uint32_t(frame.size());
    unterminated.nWidth = unterminated.nHeight = 4;
    memset(unterminated.chFileName, 'a', sizeof unterminated.chFileName);
    EXPECT_EQ(OXA_E_DATAPROC_PARAMETER, OXA_DATAPROCESS_Encode2File(m_handle, &unterminated));
    EXPECT_EQ(0, QDir(m_dir.path()).entryList(QDir::Files).size());
}

// A file that fills the disk half-way fails and leaves the earlier file of
// that name whole, with nothing beside it.
TEST_F(EncodeToFile, AShortWriteKeepsTheEarlierFile)
{
    const Bytes frame = Pattern(64 * 48);
    const QByteArray earlier("an earlier picture");
    for (uint32_t imageType : {OXA_DATAPROC_IMAGE_RAW, OXA_DATAPROC_IMAGE_BMP, OXA_DATAPROC_IMAGE_PNG}) {
        SCOPED_TRACE(imageType);
        const QString path = m_dir.filePath("kept.img");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(earlier);
        file.close();
        {
            lotqr::test::FullDisk full(8);
            ASSERT_TRUE(full.active());
            EXPECT_EQ(OXA_E_DATAPROC_FILE, Encode(kMono8, frame, 64, 48, imageType, 0, "kept.img"));
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier, file.readAll());
        file.close();
        EXPECT_EQ(QStringList{"kept.img"}, QDir(m_dir.path()).entryList(QDir::Files));
    }
}

void ExpectPixelsBack(EncodeToFile* self, uint32_t imageType, uint32_t quality, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    const uint16_t w = 7, h = 5;
    for (uint32_t type : {EncodeToFile::kMono8, EncodeToFile::kRgb8}) {
        const int channels = type == EncodeToFile::kMono8 ? 1 : 3;
        const Bytes frame = Pattern(size_t(w) * h * channels);
        ASSERT_EQ(0, self->Encode(type, frame, w, h, imageType, quality, name));
        QImage back(self->m_dir.filePath(name));
        ASSERT_EQ(QSize(w, h), back.size());
        back = back.convertToFormat(channels == 1 ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        for (int y = 0; y < h; ++y)
            EXPECT_EQ(0, memcmp(back.constScanLine(y), frame.data() + size_t(y) * w * channels, size_t(w) * channels))
                << "row " << y;
    }
}

} // namespace
