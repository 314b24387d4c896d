// Every decoder of outside pictures against pictures that lie: headers
// claiming more than the cap or the caller's bounds in every format Qt reads,
// formats the caller did not name, and JPEGs of many scans. The decoders and
// who calls them:
// - DecodeCameraPicture (include/CameraPicture.h): the records' test-image
//   import, stored and test image previews (ImportTestImageThread,
//   QImageUpdateThread, ImgUpdateThread), the scheme list's thumbnails
//   (SchemeListRefreshThread), the multi-camera tiles (TqLoMultiOneRender),
//   the panels' model pictures (TqLoPanelSpecialWriters), the control
//   object's region pictures, masks and saved frames (TqLoControlRegions,
//   MaskPoints, TqLoSaveImgTool), and the simulated camera's decodePicture
//   (sim/src/device/Pictures.cpp: templates, training, test and base images,
//   its own frames; its upload paths have their own table in
//   sim/tests/DeviceFilesTest.cpp);
// - the same checks without the decode (camerapicture::OpenHeader,
//   JpegScansWithin, SizeWithin): the simulated camera's test and base image
//   uploads (pictureAcceptable, sim/src/device/Pictures.cpp);
// - JpegDecoder::Decode (app/runview): the live frames and their masks
//   (SchemeRunFrames, MaskImageBuilder);
// - OXA_DATAPROCESS_DecodeData (platform/oxadataprocess): the video render
//   library's JPEG frames (CRenderManager::Convert, also covered there).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "CameraPicture.h"
#include "JpegDecoder.h"
#include "OxaDataProcess.h"
#include "lotqr/testsupport/HostilePictures.h"
#include "lotqr/testsupport/ProcessFootprint.h"

namespace lotqr::test {
namespace {

QByteArray Encoded(const char* format, QSize size = QSize(40, 30), bool progressive = false)
{
    const QByteArray bytes = EncodedPicture(format, size, progressive);
    EXPECT_FALSE(bytes.isEmpty()) << format;
    return bytes;
}

QByteArray Gif(QSize screen) { return GifOnScreen(screen); }

QByteArray WithLastScanRepeated(const QByteArray& jpeg, int copies)
{
    const QByteArray repeated = JpegWithLastScanRepeated(jpeg, copies);
    EXPECT_FALSE(repeated.isEmpty());
    return repeated;
}

using Decoder = std::function<bool(const QByteArray&, const char* formats, QSize bounds, QImage*)>;

const Decoder kShared = [](const QByteArray& b, const char* formats, QSize bounds, QImage* out) {
    return DecodeCameraPicture(b.constData(), b.size(), formats, bounds, out);
};
const Decoder kPreview = [](const QByteArray& b, const char*, QSize bounds, QImage* out) {
    return JpegDecoder::Decode(b.constData(), b.size(), out, bounds);
};
// The image library decodes JPEG frames to grey, with no bounds of its own.
// It reports a decode that ended on a warning (repeated scans) as failed; a
// picture it went through, its pixels written, counts as decoded all the
// same: what matters is whether it was refused before decoding.
const Decoder kImageLibrary = [](const QByteArray& b, const char*, QSize, QImage* out) {
    void* handle = nullptr;
    if (OXA_DATAPROCESS_Create(&handle) != 0)
        return false;
    OXA_DATAPROCESS_DECODE_PARAM p{};
    p.pSrcData = b.constData();
    p.nSrcDataLen = uint32_t(b.size());
    p.nDecodeType = OXA_DATAPROC_DECODE_JPEG;
    p.enDstPixelType = 0x01080001u; // Mono8
    int code = OXA_DATAPROCESS_DecodeData(handle, &p);
    constexpr uint8_t kUntouched = 0xA5;
    std::vector<uint8_t> pixels;
    if (code == OXA_E_DATAPROC_BUFFER_SMALL) {
        pixels.assign(p.nNeededSize, kUntouched);
        p.pDstBuf = pixels.data();
        p.nDstBufSize = p.nNeededSize;
        code = OXA_DATAPROCESS_DecodeData(handle, &p);
    }
    OXA_DATAPROCESS_Destroy(handle);
    const bool written = std::any_of(pixels.begin(), pixels.end(), [](uint8_t v) { return v != kUntouched; });
    if (code != 0 && !written)
        return false;
    *out = QImage(pixels.data(), int(p.nPictureWidth), int(p.nPictureHeight), int(p.nPictureWidth),
                  QImage::Format_Grayscale8)
               .copy();
    return true;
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
        {"png with a text chunk claiming 600 MB", PngWithTextChunkClaiming(Encoded("png"), 600u << 20), "png",
         QSize(), false},
        {"png with a text chunk that is whole", PngWithTextChunkClaiming(Encoded("png"), 16), "png", QSize(), true},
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

    // Three scans, their coded data holding stuffed zeros and restarts; the
    // first ends in a fill byte before the next marker, the last in a lone
    // 0xFF as the last byte.
    const uchar marked[] = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD3, 0x56, 0xFF,
                            0xFF, 0xDA, 0x00, 0x02, 0x56, 0xFF, 0xD7, 0xFF, 0x00, 0x78, 0xFF, 0xDA, 0x00, 0x02,
                            0x9A, 0xFF};
    EXPECT_TRUE(camerapicture::JpegScansWithin(marked, qint64(sizeof marked), 3));
    EXPECT_FALSE(camerapicture::JpegScansWithin(marked, qint64(sizeof marked), 2));
}

// A PNG's chunks are measured against its bytes before the decoder sees it:
// the decoder allocates what a chunk claims before it finds the bytes missing.
TEST(PictureDecoders, PngChunksAreMeasuredAgainstTheBytes)
{
    const QByteArray png = Encoded("png");
    const QByteArray claiming = PngWithTextChunkClaiming(png, 600u << 20);
    const struct {
        const char* name;
        QByteArray bytes;
        bool within;
    } cases[] = {
        {"plain", png, true},
        {"a whole text chunk", PngWithTextChunkClaiming(png, 16), true},
        {"a text chunk claiming 600 MB", claiming, false},
        // After its header the chunk's 16 bytes, its check and the end chunk
        // leave room for 28: one more runs past the end.
        {"a chunk one byte longer than the bytes", PngWithTextChunkClaiming(png, 28 + 1), false},
        {"a chunk that takes every byte left", PngWithTextChunkClaiming(png, 28), true},
        {"cut between chunks", png.left(33), true},
        {"no png", QByteArray("not a picture"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(camerapicture::PngChunksWithin(reinterpret_cast<const uchar*>(c.bytes.constData()), c.bytes.size()),
                  c.within)
            << c.name;
    const ProcessFootprint before = ProcessFootprint::Now();
    QImage image;
    EXPECT_FALSE(kShared(claiming, "png", QSize(), &image));
    EXPECT_LT(ProcessFootprint::Now().peakResidentKiB - before.peakResidentKiB, 100 * 1024) << "the claim was allocated";
}

// Repeated refinement scans are only a warning to the decoders, which then go
// through every one: each refuses a picture of more scans than the limit,
// and of more pixels than the cap, before it decodes.
TEST(PictureDecoders, EveryJpegDecodeRefusesManyScansAndOversizedPictures)
{
    const QByteArray progressive = Encoded("jpeg", QSize(64, 48), true);
    const struct {
        const char* name;
        QByteArray bytes;
        bool decodes;
    } cases[] = {
        {"progressive", progressive, true},
        {"as many scans as allowed", WithLastScanRepeated(progressive, kMaxJpegScans - 10), true},
        {"one scan more", WithLastScanRepeated(progressive, kMaxJpegScans - 10 + 1), false},
        {"ten thousand scans", WithLastScanRepeated(progressive, 10000), false},
        {"above the cap", JpegClaimingSize(Encoded("jpeg"), QSize(8193, 8193)), false},
    };
    const struct {
        const char* name;
        Decoder decode;
    } decoders[] = {{"shared", kShared}, {"preview", kPreview}, {"image library", kImageLibrary}};
    for (const auto& d : decoders) {
        for (const auto& c : cases) {
            QImage image;
            EXPECT_EQ(d.decode(c.bytes, "jpeg", QSize(), &image), c.decodes) << d.name << ": " << c.name;
            EXPECT_EQ(image.isNull(), !c.decodes) << d.name << ": " << c.name;
        }
    }
}

} // namespace
} // namespace lotqr::test
