#include "TqLoLiveDevices.h"

#include <QList>
#include <QMutexLocker>

#include <map>
#include <memory>

namespace TqLoParseUIXml {
namespace {

// One lock for both lists: they change on the GUI thread and are read by
// workers.
struct LiveState {
    QMutex lock;
    QList<TqLoControlInterface*> devices;
    std::map<int, std::unique_ptr<QMutex>> moduleMutexes;
    std::map<TqLoControlInterface*, std::unique_ptr<QMutex>> deviceMutexes;
};

LiveState& State()
{
    static LiveState state;
    return state;
}

} // namespace

void AddLiveDevice(TqLoControlInterface* pDevice)
{
    QMutexLocker lock(&State().lock);
    State().devices.append(pDevice);
}

void RemoveLiveDevice(TqLoControlInterface* pDevice)
{
    QMutexLocker lock(&State().lock);
    State().devices.removeOne(pDevice);
}

bool IsLiveDevice(TqLoControlInterface* pDevice)
{
    QMutexLocker lock(&State().lock);
    return pDevice && State().devices.contains(pDevice);
}

QMutex* GetModuleMutex(int nModuleId)
{
    QMutexLocker lock(&State().lock);
    std::unique_ptr<QMutex>& m = State().moduleMutexes[nModuleId];
    if (!m)
        m = std::make_unique<QMutex>();
    return m.get();
}

QMutex* GetDeviceMutex(TqLoControlInterface* pDevice)
{
    QMutexLocker lock(&State().lock);
    std::unique_ptr<QMutex>& m = State().deviceMutexes[pDevice];
    if (!m)
        m = std::make_unique<QMutex>();
    return m.get();
}

} // namespace TqLoParseUIXml
