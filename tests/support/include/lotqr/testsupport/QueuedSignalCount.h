#pragma once
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QObject>
#include <QThread>
#include <QVariant>

namespace lotqr::test {

// Counts a signal, and keeps its arguments, on the test's own thread, after
// the receivers connected before it have run. For signals a worker emits (a
// thread's run(), a device or enumeration callback): a QSignalSpy records on
// the emitting thread, so its list grows while the test reads it, and an
// emission after the test body writes into a spy already gone with the
// test's stack frame. Emissions still queued when the count goes are dropped
// with it.
class QueuedSignalCount : public QObject {
public:
    template <class Sender, class Signal>
    QueuedSignalCount(const Sender* sender, Signal signal)
    {
        connect(
            sender, signal, this,
            [this](const auto&... arguments) { m_emissions.append(QVariantList{QVariant::fromValue(arguments)...}); },
            Qt::QueuedConnection);
    }

    int count() const { return m_emissions.size(); }
    bool isEmpty() const { return m_emissions.isEmpty(); }
    // The arguments of the emission counted `index`-th, from 0.
    const QVariantList& at(int index) const { return m_emissions.at(index); }
    void clear() { m_emissions.clear(); }

    // Runs the event loop until an emission has been counted or the time is
    // up. Any emission since the count began (or was cleared) will do, so one
    // that arrived while the test was still starting the work is not missed.
    bool wait(int milliseconds = 5000)
    {
        QElapsedTimer timer;
        timer.start();
        while (isEmpty()) {
            if (timer.elapsed() > milliseconds)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        return true;
    }

private:
    QList<QVariantList> m_emissions;
};

} // namespace lotqr::test
