#include <gtest/gtest.h>

#include <vector>

#include "DrawMaskEraserImageWidget.h"
#include "ViewFixture.h"

using namespace rendertest;

namespace {

// A 100 x 100 overlay over a 100 x 100 mask, trail drawing on.
class DrawMaskEraserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eraser.resize(100, 100);
        eraser.SetImageSize(100, 100);
        eraser.SetEnableDrawTrail(true);
    }
    int Marked()
    {
        int count = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                count += eraser.IsTrailContainPixel(x, y);
        return count;
    }

    DrawMaskEraserImageWidget eraser;
};

TEST_F(DrawMaskEraserTest, ACornerClickMarksTheBrushInsideTheMask)
{
    Press(&eraser, {0, 0});
    EXPECT_EQ(Marked(), 11 * 11);
    EXPECT_TRUE(eraser.IsTrailContainPixel(10, 10));
    EXPECT_FALSE(eraser.IsTrailContainPixel(11, 0));
    EXPECT_EQ(eraser.GetImageInfo().pixelColor(10, 10), QColor(255, 0, 0, 100));
    EXPECT_EQ(eraser.GetImageInfo().pixelColor(11, 0).alpha(), 0);
    EXPECT_FALSE(eraser.IsTrailContainPixel(100, 0));
    EXPECT_FALSE(eraser.IsTrailContainPixel(-1, 0));

    eraser.ResetData();
    EXPECT_EQ(Marked(), 0);
    Press(&eraser, {-5, 10});
    EXPECT_EQ(Marked(), 0);
}

TEST_F(DrawMaskEraserTest, ADragMarksThePressAtOnceAndThePathAtTheRelease)
{
    eraser.SetDrawRadius(0);
    Press(&eraser, {0, 0});
    Move(&eraser, {10, 3});
    EXPECT_EQ(Marked(), 1);
    EXPECT_TRUE(eraser.IsTrailContainPixel(0, 0));
    Release(&eraser, {10, 3});
    const QPoint path[] = {{10, 3}, {9, 2}, {8, 2}, {7, 2}, {6, 1}, {5, 1}, {4, 1}, {3, 0}, {2, 0}, {1, 0}};
    for (QPoint p : path)
        EXPECT_TRUE(eraser.IsTrailContainPixel(p.x(), p.y())) << p.x() << "," << p.y();
    EXPECT_EQ(Marked(), 11);

    // Without trail drawing the mouse marks nothing.
    eraser.ResetData();
    eraser.SetEnableDrawTrail(false);
    Press(&eraser, {50, 50});
    Release(&eraser, {50, 50});
    EXPECT_EQ(Marked(), 0);
}

TEST_F(DrawMaskEraserTest, MaskImagesOfTheRightSizeOnly)
{
    QImage white(100, 100, QImage::Format_RGB32);
    white.fill(Qt::white);
    QImage other(50, 100, QImage::Format_RGB32);
    other.fill(Qt::white);
    eraser.SetImageData(other);
    EXPECT_EQ(eraser.GetImageInfo().pixelColor(5, 5).alpha(), 0);
    eraser.SetImageData(white);
    const QImage mask = eraser.GetImageInfo();
    for (QPoint p : {QPoint(0, 0), QPoint(99, 99), QPoint(40, 70)})
        EXPECT_EQ(mask.pixelColor(p), QColor(255, 0, 0, 100));
    EXPECT_EQ(Marked(), 0); // the trail map is not the mask

    std::vector<uchar> bytes(100 * 100, 0);
    bytes[3 * 100 + 7] = 1;
    eraser.SetImageData(bytes.data(), 100 * 99); // wrong length: nothing changes
    EXPECT_EQ(eraser.GetImageInfo().pixelColor(0, 0), QColor(255, 0, 0, 100));
    eraser.SetImageData(bytes.data(), int(bytes.size()));
    EXPECT_EQ(eraser.GetImageInfo().pixelColor(7, 3), QColor(255, 0, 0, 100));
    EXPECT_EQ(eraser.GetImageInfo().pixelColor(3, 7).alpha(), 0);

    eraser.SetImageData(nullptr, 0);
    EXPECT_TRUE(eraser.IsNull());
}

TEST_F(DrawMaskEraserTest, ALargerReplacedMaskIsNeverMarkedPastTheMap)
{
    QImage larger(400, 400, QImage::Format_ARGB32);
    larger.fill(Qt::transparent);
    eraser.ReplaceImage(larger);
    Press(&eraser, {99, 99}); // mask pixel (396, 396), beyond the 100 x 100 map
    Move(&eraser, {20, 20});
    Release(&eraser, {20, 20});
    EXPECT_FALSE(eraser.IsTrailContainPixel(396, 396));
    EXPECT_EQ(eraser.GetImageInfo().pixelColor(396, 396), QColor(255, 0, 0, 100));
    EXPECT_TRUE(eraser.IsTrailContainPixel(80, 80));  // mask pixel (80, 80) lies inside the map
    EXPECT_FALSE(eraser.IsTrailContainPixel(150, 150));

    eraser.ReplaceImage(QImage());
    EXPECT_TRUE(eraser.IsNull());
    Press(&eraser, {10, 10});
    EXPECT_FALSE(eraser.IsTrailContainPixel(10, 10));
}

} // namespace
