#include "lotqr/testsupport/PoolWaitProbe.h"

#include <QImage>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>

namespace {
std::atomic<int> g_waitsOutside{0};
} // namespace

void QSemaphore::acquire(int n)
{
    using Acquire = void (*)(QSemaphore*, int);
    static const auto qtAcquire = reinterpret_cast<Acquire>(dlsym(RTLD_NEXT, "_ZN10QSemaphore7acquireEi"));
    if (!QThreadPool::globalInstance()->contains(QThread::currentThread()))
        ++g_waitsOutside;
    qtAcquire(this, n);
}

namespace {

bool Asked()
{
    const int before = g_waitsOutside;
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const bool waited = !grey.isNull() && g_waitsOutside > before;
    g_waitsOutside = before;
    return waited;
}

[[gnu::noinline]] bool AskedBelow()
{
    volatile char room[64 * 1024];
    room[0] = 0;
    return Asked() && room[0] == 0;
}

} // namespace

namespace lotqr::test {

int PoolWaitsOutside() { return g_waitsOutside; }

void ResetPoolWaits() { g_waitsOutside = 0; }

bool QtSplitsImageWork()
{
    // Asked once, on a thread of its own that then stays parked until the
    // program ends, its waits 64 KiB above the frames the question used: a
    // part's late release lands where nothing runs again, not in a test's
    // stack.
    static const bool splits = [] {
        std::promise<bool> answer;
        std::future<bool> answered = answer.get_future();
        std::thread([&answer] {
            answer.set_value(AskedBelow());
            for (;;)
                pause(); // nothing to destroy at exit, unlike a waited condition
        }).detach();
        return answered.get();
    }();
    return splits;
}

} // namespace lotqr::test
