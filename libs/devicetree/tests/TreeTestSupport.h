#pragma once
// Helpers of the device tree tests: camera records, the program's icons and
// waiting while the event loop runs.
#include <QIcon>
#include <QImage>
#include <QVariant>
#include <functional>

#include "OxaDeviceInfo.h"
#include "lotqr/testsupport/QueuedSignalCount.h"

namespace devicetree::test {

// Registers the program's Client.rcc (the state icons) once.
void RegisterClientResources();

// A vision-sensor record as the enumeration library reports it.
OXA_STRUCT_DEVICE_INFO CameraRecord(int id, const char* serial, int state = OXA_DEV_STATE_VS_FREE,
                                    const char* userName = "", const char* model = "VK210");
QVariant Var(const OXA_STRUCT_DEVICE_INFO& record);

// Counts the tree's callback signals, which the enumeration thread emits, on
// the test's own thread.
using lotqr::test::QueuedSignalCount;

// Runs the event loop until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int milliseconds = 10000);
// Runs the event loop for a while (for checks that nothing happens).
void Settle(int milliseconds = 200);

// The icon drawn at the tree's size, for comparisons.
QImage IconImage(const QIcon& icon);
bool ShowsIcon(const QIcon& icon, const char* resource);

} // namespace devicetree::test
