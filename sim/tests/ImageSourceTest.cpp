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

} // namespace
} // namespace camsim
