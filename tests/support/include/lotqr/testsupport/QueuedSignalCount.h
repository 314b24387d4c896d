#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QThread>

namespace lotqr::test {

// Counts a signal on the test's own thread, after the receivers connected
// before it have run. For signals a worker emits (a thread's run(), a device
// or enumeration callback): a QSignalSpy records on the emitting thread, so
// its list grows while the test reads it, and an emission after the test
// body writes into a spy already gone with the test's stack frame. Emissions
// still queued when the count goes are dropped with it.
class QueuedSignalCount : public QObject {
public:
    template <class Sender, class Signal>
    QueuedSignalCount(const Sender* sender, Signal signal)
    {
        connect(sender, signal, this, [this] { ++m_count; }, Qt::QueuedConnection);
    }

    int count() const { return m_count; }

    // Runs the event loop until one more emission was counted or the time is up.
    bool wait(int milliseconds = 5000)
    {
        const int before = m_count;
        QElapsedTimer timer;
        timer.start();
        while (m_count == before) {
            if (timer.elapsed() > milliseconds)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        return true;
    }

private:
    int m_count = 0;
};

} // namespace lotqr::test
