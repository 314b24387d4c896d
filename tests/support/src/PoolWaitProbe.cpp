#include "lotqr/testsupport/PoolWaitProbe.h"

#include <QImage>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <dlfcn.h>

#include <atomic>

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

namespace lotqr::test {

int PoolWaitsOutside() { return g_waitsOutside; }

void ResetPoolWaits() { g_waitsOutside = 0; }

bool QtSplitsImageWork()
{
    const int before = g_waitsOutside;
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    return !grey.isNull() && g_waitsOutside > before;
}

} // namespace lotqr::test
