// Image work on Qt's pool: Qt's own result, computed where Qt does not split
// it, so that no thread waits for parts whose late release writes into its
// stack.
#include <gtest/gtest.h>

#include <QImage>
#include <QThread>
#include <QThreadPool>

#include <chrono>
#include <future>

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

} // namespace
