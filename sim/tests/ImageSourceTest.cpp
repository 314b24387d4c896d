// The pictures the camera streams: its own set, or a folder's images.
#include <gtest/gtest.h>

#include <QImage>

#include <set>

#include "device/ImageSource.h"
#include "lotqr/testsupport/TempDir.h"

namespace camsim {
namespace {

QImage decode(const std::vector<uint8_t>& jpeg)
{
    return QImage::fromData(jpeg.data(), int(jpeg.size()), "JPG");
}

TEST(CamsimImageSource, BuiltInSetHasGreyAndColourPartsWithDifferentCounts)
{
    ImageSource source("");
    ASSERT_GE(source.size(), 4u);
    std::set<int> counts;
    bool grey = false, colour = false;
    for (size_t i = 0; i < source.size(); ++i) {
        QImage img = decode(source.at(i).jpeg);
        ASSERT_FALSE(img.isNull()) << i;
        EXPECT_EQ(uint32_t(img.width()), source.at(i).width);
        (img.isGrayscale() ? grey : colour) = true;
        counts.insert(source.at(i).objects);
    }
    EXPECT_TRUE(grey && colour);
    EXPECT_GE(counts.size(), 3u);
}

TEST(CamsimImageSource, GeneratedSetTakesTheAskedSize)
{
    ImageSource source("", 0, QSize(1280, 1024));
    QImage img = decode(source.at(0).jpeg);
    EXPECT_EQ(img.width(), 1280);
    EXPECT_EQ(img.height(), 1024);
    EXPECT_EQ(source.at(0).width, 1280u);
}

TEST(CamsimImageSource, FolderImagesReplaceTheSetAndUnreadableOnesAreSkipped)
{
    lotqr::test::TempDir dir;
    QImage a(32, 24, QImage::Format_RGB32);
    a.fill(Qt::red);
    ASSERT_TRUE(a.save(dir.filePath("a.png")));
    dir.write("b.jpg", "not a picture");
    ImageSource source(dir.path().toStdString());
    ASSERT_EQ(source.size(), 1u);
    EXPECT_EQ(source.at(0).width, 32u);
    EXPECT_EQ(source.at(5).name, "a.png") << "frames cycle through the images";

    lotqr::test::TempDir empty;
    EXPECT_GE(ImageSource(empty.path().toStdString()).size(), 4u) << "an empty folder falls back to the set";
}

TEST(CamsimImageSource, PaddedPicturesHaveTheAskedSizeAndDecodeAsBefore)
{
    const ImageSource plain("");
    const size_t own = plain.at(0).jpeg.size();
    // Within one comment segment, across several, just past a segment's end,
    // and smaller than the picture (left as it is).
    for (size_t size : {own + 4, own + 1000, own + 65537 * 3 + 2, size_t(1) << 20, own - 1}) {
        std::vector<uint8_t> jpeg = plain.at(0).jpeg;
        padJpeg(jpeg, size);
        EXPECT_EQ(jpeg.size(), std::max(size, own)) << size;
        const QImage img = decode(jpeg);
        ASSERT_FALSE(img.isNull()) << size;
        EXPECT_EQ(img, decode(plain.at(0).jpeg)) << size;
    }
    std::vector<uint8_t> nearly = plain.at(0).jpeg;
    padJpeg(nearly, own + 2);
    EXPECT_EQ(nearly.size(), own + 4) << "less than a segment header short: a little larger";

    const ImageSource padded("", 5u << 20);
    for (size_t i = 0; i < padded.size(); ++i)
        EXPECT_EQ(padded.at(i).jpeg.size(), 5u << 20) << i;
    EXPECT_EQ(padded.largestJpeg(), 5u << 20);
}

} // namespace
} // namespace camsim
