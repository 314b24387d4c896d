#pragma once
// Helpers of the device tree tests: camera records, the program's icons and
// waiting while the event loop runs.
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QVariant>
#include <functional>

#include "OxaDeviceInfo.h"

namespace devicetree::test {

// Registers the program's Client.rcc (the state icons) once.
void RegisterClientResources();

// A vision-sensor record as the enumeration library reports it.
OXA_STRUCT_DEVICE_INFO CameraRecord(int id, const char* serial, int state = OXA_DEV_STATE_VS_FREE,
                                    const char* userName = "", const char* model = "VK210");
QVariant Var(const OXA_STRUCT_DEVICE_INFO& record);

// Counts a signal on the test's own thread, after the receivers connected
// before it have run. For the tree's callback signals, which the enumeration
// thread emits: a QSignalSpy records on the emitting thread, so its list
// grows while the test reads it, and an emission late in a pass writes into
// a spy that may already be gone with the test's stack frame.
class QueuedSignalCount : public QObject
{
public:
    template <class Sender, class Signal>
    QueuedSignalCount(const Sender* sender, Signal signal)
    {
        connect(sender, signal, this, [this] { ++m_count; }, Qt::QueuedConnection);
    }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

// Runs the event loop until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 10000);
// Runs the event loop for a while (for checks that nothing happens).
void Settle(int milliseconds = 200);

// The icon drawn at the tree's size, for comparisons.
QImage IconImage(const QIcon& icon);
bool ShowsIcon(const QIcon& icon, const char* resource);

} // namespace devicetree::test
