// The camera's image work and Qt's pool. Qt 5.15 splits large conversions and
// smooth scalings over its global thread pool and waits for the parts on a
// semaphore on the waiting thread's stack; a part's release still writes to
// that semaphore after the wait may have ended, into whatever frame lies there
// by then. This program's own QSemaphore::acquire, which Qt Gui's calls reach
// before Qt Core's, counts each such wait made outside the pool.
#include <gtest/gtest.h>

#include <QImage>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <dlfcn.h>

#include <atomic>
#include <chrono>
#include <future>

#include "device/ImageSource.h"
#include "device/PoolImageWork.h"
#include "device/SchemeEngine.h"

namespace {
std::atomic<int> g_waitsOutsidePool{0};
} // namespace

void QSemaphore::acquire(int n)
{
    using Acquire = void (*)(QSemaphore*, int);
    static const auto qtAcquire = reinterpret_cast<Acquire>(dlsym(RTLD_NEXT, "_ZN10QSemaphore7acquireEi"));
    if (!QThreadPool::globalInstance()->contains(QThread::currentThread()))
        ++g_waitsOutsidePool;
    qtAcquire(this, n);
}

namespace camsim {
namespace {

QImage colourPicture(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    return picture;
}

class CamsimPoolImageWork : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a split there is no late write to guard against.
        g_waitsOutsidePool = 0;
        const QImage grey = colourPicture({640, 480}).convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(grey.isNull());
        if (g_waitsOutsidePool == 0)
            GTEST_SKIP() << "this Qt converts large images without its pool";
        g_waitsOutsidePool = 0;
    }
};

TEST_F(CamsimPoolImageWork, TheCamerasPicturesAndFrameWorkNeverWaitOnQtsPool)
{
    const ImageSource parts("");
    const ImageSource large("", 0, QSize(1280, 1024));
    EXPECT_EQ(0, g_waitsOutsidePool.load()) << "drawing the camera's pictures";

    SchemeEngine engine;
    const QImage picture = colourPicture({640, 480});
    ModuleInstance blobs;
    blobs.id = 2;
    blobs.kind = "blobcount";
    engine.runModule(blobs, picture, {});
    EXPECT_EQ(0, g_waitsOutsidePool.load()) << "inspecting a colour frame";
}

TEST_F(CamsimPoolImageWork, GivesQtsOwnResultComputedOnAPoolThread)
{
    const QImage picture = colourPicture({800, 600});
    EXPECT_EQ(picture.convertToFormat(QImage::Format_Grayscale8), converted(picture, QImage::Format_Grayscale8));
    EXPECT_EQ(picture.scaled(123, 77, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
              smoothlyScaled(picture, 123, 77, Qt::IgnoreAspectRatio));
    bool onPool = false;
    onImagePool([&] {
        onPool = QThreadPool::globalInstance()->contains(QThread::currentThread());
        return QImage();
    });
    EXPECT_TRUE(onPool);
}

TEST_F(CamsimPoolImageWork, WorkOnAPoolThreadRunsThereEvenWhenItIsThePoolsOnlyOne)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    std::promise<QImage> result;
    std::future<QImage> done = result.get_future();
    const QImage picture = colourPicture({640, 480});
    pool->start([&] { result.set_value(converted(picture, QImage::Format_Grayscale8)); });
    // A task queued behind the only thread, which waits for it, would never
    // run; the pool's own size given back lets it run, and the program end.
    const std::future_status status = done.wait_for(std::chrono::seconds(30));
    pool->setMaxThreadCount(threads);
    ASSERT_EQ(std::future_status::ready, status);
    EXPECT_EQ(picture.convertToFormat(QImage::Format_Grayscale8), done.get());
}

} // namespace
} // namespace camsim
