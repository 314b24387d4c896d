#include "EventLoopWait.h"

#include <QEventLoop>
#include <QFutureWatcher>

namespace lotqr {

void WaitWithEvents(const QFuture<void>& future)
{
    if (!future.isRunning())
        return;
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    // An end between the check and here still arrives as the watcher's queued signal.
    if (future.isRunning())
        loop.exec();
}

} // namespace lotqr
