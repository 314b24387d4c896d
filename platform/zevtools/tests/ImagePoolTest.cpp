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
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const QImage small = picture.scaled(123, 77, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
// colour table, small and large.
std::vector<std::pair<const char*, QImage>> PixmapSources()
{
    const QImage colour = colourPicture({800, 600});
    QImage clear = colour.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < clear.height(); y += 3)
        clear.setPixel(y % clear.width(), y, qRgba(10, 20, 30, y % 256));
    QImage indexed = colour.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QImage indexedClear = indexed;
    indexedClear.setColor(0, qRgba(0, 0, 0, 0));
    return {{"RGB32", colour},
            {"ARGB32 opaque", colour.convertToFormat(QImage::Format_ARGB32)},
            {"ARGB32 transparent", clear},
            {"ARGB32 premultiplied", clear.convertToFormat(QImage::Format_ARGB32_Premultiplied)},
            {"RGB888", colour.convertToFormat(QImage::Format_RGB888)},
            {"Grayscale8", colour.convertToFormat(QImage::Format_Grayscale8)},
            {"Indexed8", indexed},
            {"Indexed8 transparent", indexedClear},
            {"Mono", colour.convertToFormat(QImage::Format_Mono)},
            {"RGB32 small", colour.copy(0, 0, 20, 10)}};
}

TEST(ZevToolsImagePool, PixmapsHoldQtsOwnPixelsWithoutWaitingOnThePoolFromOutside)
{
    const bool splits = lotqr::test::QtSplitsImageWork();
    for (const auto& [name, picture] : PixmapSources()) {
        const QImage expected = QPixmap::fromImage(picture).toImage();
        lotqr::test::ResetPoolWaits();
        const QImage shown = TQRInterface::pixmapFromImage(picture).toImage();
        if (splits)
            EXPECT_EQ(0, lotqr::test::PoolWaitsOutside()) << name;
        EXPECT_EQ(expected.format(), shown.format()) << name;
        EXPECT_EQ(expected, shown) << name;
    }
    EXPECT_TRUE(TQRInterface::pixmapFromImage(QImage()).isNull());
}

TEST(ZevToolsImagePool, PictureFilesReadAsPixmapsHoldQtsOwnPixels)
{
    const bool splits = lotqr::test::QtSplitsImageWork();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& [name, picture] : PixmapSources()) {
        const QString path = dir.filePath(QString::fromLatin1(name).replace(' ', '_') + ".png");
        ASSERT_TRUE(picture.save(path)) << name;
        const QImage expected = QPixmap(path).toImage();
        lotqr::test::ResetPoolWaits();
        const QImage shown = TQRInterface::loadedPixmap(path).toImage();
        if (splits)
            EXPECT_EQ(0, lotqr::test::PoolWaitsOutside()) << name;
        EXPECT_EQ(expected.format(), shown.format()) << name;
        EXPECT_EQ(expected, shown) << name;
    }
    EXPECT_TRUE(TQRInterface::loadedPixmap(dir.filePath("missing.png")).isNull());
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
    const bool splits = lotqr::test::QtSplitsImageWork();
    for (const auto& [name, picture] : PixmapSources()) {
        const QPixmap pixmap = QPixmap::fromImage(picture);
        for (const QSize size : {QSize(1280, 960), QSize(333, 111)}) {
            const QImage expected = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
            lotqr::test::ResetPoolWaits();
            const QImage shown = TQRInterface::smoothlyScaledPixmap(pixmap, size, Qt::IgnoreAspectRatio).toImage();
            if (splits)
                EXPECT_EQ(0, lotqr::test::PoolWaitsOutside()) << name;
            EXPECT_EQ(expected, shown) << name << " " << size.width();
        }
    }
}

} // namespace
