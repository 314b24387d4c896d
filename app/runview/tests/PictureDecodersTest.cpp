// The two decoders of camera pictures (the shared one and the live preview's
// JPEG one) against pictures that lie: headers claiming more than the cap or
// the caller's bounds in every format Qt reads, formats the caller did not
// name, and JPEGs of many scans.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageWriter>

#include <functional>

#include "CameraPicture.h"
#include "JpegDecoder.h"
#include "lotqr/testsupport/ClaimedPictureSize.h"

namespace lotqr::test {
namespace {

QByteArray Encoded(const char* format, QSize size = QSize(40, 30), bool progressive = false)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

void PutBigEndian32(QByteArray& bytes, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (24 - 8 * i));
}

void PutLittleEndian(QByteArray& bytes, int at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

quint32 Crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// A PNG whose header (with a valid checksum) claims another size.
QByteArray PngClaimingSize(QByteArray png, QSize claimed)
{
    PutBigEndian32(png, 16, quint32(claimed.width()));
    PutBigEndian32(png, 20, quint32(claimed.height()));
    PutBigEndian32(png, 29, Crc32(png.mid(12, 17)));
    return png;
}

QByteArray BmpClaimingSize(QByteArray bmp, QSize claimed)
{
    PutLittleEndian(bmp, 18, quint32(claimed.width()), 4);
    PutLittleEndian(bmp, 22, quint32(claimed.height()), 4);
    return bmp;
}

// A GIF of one 1 x 1 frame on a logical screen of the given size.
QByteArray Gif(QSize screen)
{
    QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00"
                   "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                   35);
    PutLittleEndian(gif, 6, quint32(screen.width()), 2);
    PutLittleEndian(gif, 8, quint32(screen.height()), 2);
    return gif;
}

// The picture with its last scan (marker, header and coded data) repeated.
QByteArray WithLastScanRepeated(const QByteArray& jpeg, int copies)
{
    const int lastScan = jpeg.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const int end = jpeg.lastIndexOf(QByteArray("\xFF\xD9", 2));
    EXPECT_GT(lastScan, 0);
    EXPECT_GT(end, lastScan);
    const QByteArray scan = jpeg.mid(lastScan, end - lastScan);
    return jpeg.left(end) + scan.repeated(copies) + jpeg.mid(end);
}

using Decoder = std::function<bool(const QByteArray&, const char* formats, QSize bounds, QImage*)>;

const Decoder kShared = [](const QByteArray& b, const char* formats, QSize bounds, QImage* out) {
    return DecodeCameraPicture(b.constData(), b.size(), formats, bounds, out);
};
const Decoder kPreview = [](const QByteArray& b, const char*, QSize bounds, QImage* out) {
    return JpegDecoder::Decode(b.constData(), b.size(), out, bounds);
};

TEST(PictureDecoders, HeadersAboveTheCapOrTheBoundsAreRefusedInEveryFormat)
{
    const QSize huge(9000, 9000); // 81 megapixels, above the cap
    const QSize bounds(100, 100);
    const struct {
        const char* name;
        QByteArray bytes;
        const char* formats;
        QSize bounds;
        bool decodes;
    } cases[] = {
        {"jpeg", Encoded("jpeg"), "jpeg", QSize(), true},
        {"jpeg above the cap", JpegClaimingSize(Encoded("jpeg"), huge), "jpeg", QSize(), false},
        {"jpeg outside the bounds", JpegClaimingSize(Encoded("jpeg"), QSize(101, 30)), "jpg", bounds, false},
        {"png", Encoded("png"), "png", QSize(), true},
        {"png above the cap", PngClaimingSize(Encoded("png"), huge), "png", QSize(), false},
        {"png outside the bounds", PngClaimingSize(Encoded("png"), QSize(40, 101)), "png", bounds, false},
        {"bmp", Encoded("bmp"), "bmp", QSize(), true},
        {"bmp above the cap", BmpClaimingSize(Encoded("bmp"), huge), "bmp", QSize(), false},
        {"bmp outside the bounds", BmpClaimingSize(Encoded("bmp"), QSize(101, 30)), "bmp", bounds, false},
        {"gif", Gif(QSize(1, 1)), "gif", QSize(), true},
        {"gif of a small frame on a huge screen", Gif(huge), "gif", QSize(), false},
        {"gif screen outside the bounds", Gif(QSize(101, 1)), "gif", bounds, false},
        {"a list names the format", Encoded("bmp"), "jpeg, BMP", QSize(), true},
        {"png where jpeg is named", Encoded("png"), "jpeg", QSize(), false},
        {"gif where jpeg is named", Gif(QSize(1, 1)), "JPEG", QSize(), false},
        {"gif where nothing is named", Gif(QSize(1, 1)), nullptr, QSize(), false},
        {"jpeg where nothing is named", Encoded("jpeg"), nullptr, QSize(), true},
        {"bmp where jpeg and png are named", Encoded("bmp"), "jpeg,png", QSize(), false},
        {"no picture", QByteArray("not a picture at all"), "jpeg,png,bmp,gif", QSize(), false},
    };
    for (const auto& c : cases) {
        QImage image;
        EXPECT_EQ(kShared(c.bytes, c.formats, c.bounds, &image), c.decodes) << c.name;
        EXPECT_EQ(image.isNull(), !c.decodes) << c.name;
    }
    // The preview's decoder knows JPEG alone.
    QImage image;
    EXPECT_TRUE(kPreview(Encoded("jpeg"), nullptr, QSize(), &image));
    EXPECT_FALSE(kPreview(JpegClaimingSize(Encoded("jpeg"), huge), nullptr, QSize(), &image));
    EXPECT_FALSE(kPreview(JpegClaimingSize(Encoded("jpeg"), QSize(101, 30)), nullptr, bounds, &image));
    EXPECT_FALSE(kPreview(Gif(QSize(1, 1)), nullptr, QSize(), &image));
}

TEST(PictureDecoders, ScansAreCountedFromTheMarkers)
{
    const QByteArray progressive = Encoded("jpeg", QSize(64, 48), true);
    const auto* bytes = reinterpret_cast<const uchar*>(progressive.constData());
    // A colour picture in the common progression: ten scans.
    EXPECT_TRUE(camerapicture::JpegScansWithin(bytes, progressive.size(), 10));
    EXPECT_FALSE(camerapicture::JpegScansWithin(bytes, progressive.size(), 9));
    const QByteArray baseline = Encoded("jpeg", QSize(64, 48));
    EXPECT_TRUE(camerapicture::JpegScansWithin(reinterpret_cast<const uchar*>(baseline.constData()), baseline.size(), 1));
    EXPECT_FALSE(camerapicture::JpegScansWithin(reinterpret_cast<const uchar*>(baseline.constData()), baseline.size(), 0));
}

// Repeated refinement scans are only a warning to the decoders, which then go
// through every one: both refuse a picture of more scans than the limit.
TEST(PictureDecoders, AJpegOfManyScansIsRefusedByBothDecoders)
{
    const QByteArray progressive = Encoded("jpeg", QSize(64, 48), true);
    const QByteArray within = WithLastScanRepeated(progressive, kMaxJpegScans - 10);
    const QByteArray beyond = WithLastScanRepeated(progressive, kMaxJpegScans - 10 + 1);
    for (const Decoder& decode : {kShared, kPreview}) {
        QImage image;
        EXPECT_TRUE(decode(progressive, "jpeg", QSize(), &image));
        EXPECT_TRUE(decode(within, "jpeg", QSize(), &image)) << "as many scans as allowed";
        EXPECT_FALSE(decode(beyond, "jpeg", QSize(), &image)) << "one scan more";
    }
}

} // namespace
} // namespace lotqr::test
