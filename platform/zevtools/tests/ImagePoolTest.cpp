// Image work on Qt's pool: Qt's own result, computed where Qt does not split
// it, so that no thread waits for parts whose late release writes into its
// stack.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>

#include <chrono>
#include <future>
#include <utility>
#include <vector>

#include "ZevToolsImages.h"
#include "lotqr/testsupport/PoolWaitProbe.h"

namespace {

QImage colourPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    return picture;
}

TEST(ZevToolsImagePool, GivesQtsOwnResultWithoutWaitingOnThePoolFromOutside)
{
    if (!lotqr::test::QtSplitsImageWork())
        GTEST_SKIP() << "this Qt converts large images without its pool";
    const QImage picture = colourPicture({800, 600});
    // Qt's result where it does the work itself: on a thread of its pool.
    const QImage grey = TQRInterface::onImagePool([&] { return picture.convertToFormat(QImage::Format_Grayscale8); });
    const QImage small = TQRInterface::onImagePool(
        [&] { return picture.scaled(123, 77, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); });
    lotqr::test::ResetPoolWaits();
    EXPECT_EQ(grey, TQRInterface::convertedImage(picture, QImage::Format_Grayscale8));
    EXPECT_EQ(small, TQRInterface::smoothlyScaledImage(picture, 123, 77, Qt::IgnoreAspectRatio));
    EXPECT_EQ(0, lotqr::test::PoolWaitsOutside());
    bool onPool = false;
    TQRInterface::onImagePool([&] {
        onPool = QThreadPool::globalInstance()->contains(QThread::currentThread());
        return QImage();
    });
    EXPECT_TRUE(onPool);
}

TEST(ZevToolsImagePool, WorkOnAPoolThreadRunsThereEvenWhenItIsThePoolsOnlyOne)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    const QImage picture = colourPicture({640, 480});
    auto result = std::make_shared<std::promise<QImage>>();
    std::future<QImage> done = result->get_future();
    pool->start([result, picture] {
        result->set_value(TQRInterface::convertedImage(picture, QImage::Format_Grayscale8));
    });
    // A task queued behind the only thread, which waits for it, would never
    // run; the pool's own size given back lets it run, and the program end.
    const std::future_status status = done.wait_for(std::chrono::seconds(30));
    pool->setMaxThreadCount(threads);
    ASSERT_EQ(std::future_status::ready, status);
    EXPECT_EQ(picture.convertToFormat(QImage::Format_Grayscale8), done.get());
}

// Pictures as the pixmaps and files of the program meet them: opaque and
// transparent, with an alpha channel that is not used, in grey and in a
// colour table. Made on the pool: large ones would be split from here.
std::vector<std::pair<const char*, QImage>> PixmapSources(QSize size)
{
    using TQRInterface::convertedImage;
    const QImage colour = colourPicture(size);
    QImage clear = convertedImage(colour, QImage::Format_ARGB32);
    for (int y = 0; y < clear.height(); y += 3)
        clear.setPixel(y % clear.width(), y, qRgba(10, 20, 30, y % 256));
    const QImage indexed = TQRInterface::onImagePool(
        [&] { return colour.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither); });
    QImage indexedClear = indexed;
    indexedClear.setColor(0, qRgba(0, 0, 0, 0));
    return {{"RGB32", colour},
            {"ARGB32 opaque", convertedImage(colour, QImage::Format_ARGB32)},
            {"ARGB32 transparent", clear},
            {"ARGB32 premultiplied", convertedImage(clear, QImage::Format_ARGB32_Premultiplied)},
            {"RGB888", convertedImage(colour, QImage::Format_RGB888)},
            {"Grayscale8", convertedImage(colour, QImage::Format_Grayscale8)},
            {"Indexed8", indexed},
            {"Indexed8 transparent", indexedClear},
            {"Mono", convertedImage(colour, QImage::Format_Mono)}};
}

// Small enough that Qt does not split the work: its own pixels, made here.
const QSize kUnsplit(100, 80);
const QSize kSplit(800, 600);

TEST(ZevToolsImagePool, PixmapsHoldQtsOwnPixelsWithoutWaitingOnThePoolFromOutside)
{
    for (const auto& [name, picture] : PixmapSources(kUnsplit)) {
        const QImage expected = QPixmap::fromImage(picture).toImage();
        const QImage shown = TQRInterface::pixmapFromImage(picture).toImage();
        EXPECT_EQ(expected.format(), shown.format()) << name;
        EXPECT_EQ(expected, shown) << name;
    }
    EXPECT_TRUE(TQRInterface::pixmapFromImage(QImage()).isNull());
    if (!lotqr::test::QtSplitsImageWork())
        GTEST_SKIP() << "this Qt converts large images without its pool";
    for (const auto& [name, picture] : PixmapSources(kSplit)) {
        lotqr::test::ResetPoolWaits();
        EXPECT_FALSE(TQRInterface::pixmapFromImage(picture).isNull()) << name;
        EXPECT_EQ(0, lotqr::test::PoolWaitsOutside()) << name;
    }
}

TEST(ZevToolsImagePool, PictureFilesReadAsPixmapsHoldQtsOwnPixels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Written on the pool: the writer converts some formats first.
    const auto save = [&](const char* name, const QImage& picture) {
        const QString path =
            dir.filePath(QString::fromLatin1(name).replace(' ', '_') + QString::number(picture.width()) + ".png");
        const QImage written = TQRInterface::onImagePool([&] { return picture.save(path) ? picture : QImage(); });
        return written.isNull() ? QString() : path;
    };
    for (const auto& [name, picture] : PixmapSources(kUnsplit)) {
        const QString path = save(name, picture);
        ASSERT_FALSE(path.isEmpty()) << name;
        const QImage expected = QPixmap(path).toImage();
        const QImage shown = TQRInterface::loadedPixmap(path).toImage();
        EXPECT_EQ(expected.format(), shown.format()) << name;
        EXPECT_EQ(expected, shown) << name;
    }
    EXPECT_TRUE(TQRInterface::loadedPixmap(dir.filePath("missing.png")).isNull());
    if (!lotqr::test::QtSplitsImageWork())
        GTEST_SKIP() << "this Qt converts large images without its pool";
    for (const auto& [name, picture] : PixmapSources(kSplit)) {
        const QString path = save(name, picture);
        ASSERT_FALSE(path.isEmpty()) << name;
        lotqr::test::ResetPoolWaits();
        EXPECT_EQ(kSplit, TQRInterface::loadedPixmap(path).size()) << name;
        EXPECT_EQ(0, lotqr::test::PoolWaitsOutside()) << name;
    }
}

TEST(ZevToolsImagePool, APictureFileChangedOnDiskIsReadAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("picture.png");
    ASSERT_TRUE(colourPicture({40, 30}).save(path));
    EXPECT_EQ(QSize(40, 30), TQRInterface::loadedPixmap(path).size());
    ASSERT_TRUE(colourPicture({60, 50}).save(path));
    EXPECT_EQ(QSize(60, 50), TQRInterface::loadedPixmap(path).size());
}

TEST(ZevToolsImagePool, SmoothlyScaledPixmapsHoldQtsOwnPixels)
{
    for (const auto& [name, picture] : PixmapSources(kUnsplit)) {
        const QPixmap pixmap = QPixmap::fromImage(picture);
        for (const QSize size : {QSize(230, 170), QSize(33, 11)}) {
            const QImage expected = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
            const QImage shown = TQRInterface::smoothlyScaledPixmap(pixmap, size, Qt::IgnoreAspectRatio).toImage();
            EXPECT_EQ(expected, shown) << name << " " << size.width();
        }
    }
    if (!lotqr::test::QtSplitsImageWork())
        GTEST_SKIP() << "this Qt scales large images without its pool";
    const QPixmap large = TQRInterface::pixmapFromImage(colourPicture(kSplit));
    lotqr::test::ResetPoolWaits();
    EXPECT_EQ(QSize(160, 120), TQRInterface::smoothlyScaledPixmap(large, {160, 120}, Qt::KeepAspectRatio).size());
    EXPECT_EQ(0, lotqr::test::PoolWaitsOutside());
}

} // namespace
