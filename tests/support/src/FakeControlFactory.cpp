#include "lotqr/testsupport/FakeControlFactory.h"

#include <memory>

namespace lotqr::test {

QString FakeControlAppDir()
{
    return QStringLiteral(LOTQR_FAKE_CONTROL_APP_DIR);
}

QString WrongIdControlAppDir()
{
    return QStringLiteral(LOTQR_WRONG_ID_CONTROL_APP_DIR);
}

FakeControlFactory& FakeControlFactory::Instance()
{
    static FakeControlFactory instance;
    return instance;
}

void FakeControlFactory::SetScript(std::function<void(FakeControl&)> script)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script = std::move(script);
}

void FakeControlFactory::SetCreateFails(bool fails)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_createFails = fails;
}

QList<FakeControl*> FakeControlFactory::Live() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_live;
}

int FakeControlFactory::CreatedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_created;
}

int FakeControlFactory::ReleasedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_released;
}

void FakeControlFactory::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_script = nullptr;
    m_createFails = false;
    m_created = m_released = 0;
    m_saveImageDeviceId = -2;
    m_saveImageBusy = false;
    m_saveImageProgress = {0, 0};
    m_saveImagePaths.clear();
    m_saveImageStops.clear();
}

void FakeControlFactory::SetSaveImageDeviceId(int deviceId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_saveImageDeviceId = deviceId;
}

int FakeControlFactory::SaveImageDeviceId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_saveImageDeviceId;
}

void FakeControlFactory::SetSaveImageBusy(bool busy)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_saveImageBusy = busy;
}

bool FakeControlFactory::SaveImageBusy() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_saveImageBusy;
}

void FakeControlFactory::SetSaveImageProgress(int converted, int received)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_saveImageProgress = {converted, received};
}

QPair<int, int> FakeControlFactory::SaveImageProgress() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_saveImageProgress;
}

void FakeControlFactory::SetSaveImagePath(const QString& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_saveImagePaths << folder;
}

QStringList FakeControlFactory::SaveImagePaths() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_saveImagePaths;
}

QList<QPair<int, int>> FakeControlFactory::SaveImageStops() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_saveImageStops;
}

void FakeControlFactory::StopSaveImage(int deviceId, int keepQueued)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_saveImageStops.append({deviceId, keepQueued});
    // As the recording tool does: -1 stops every camera.
    if (deviceId == -1 || deviceId == m_saveImageDeviceId)
        m_saveImageDeviceId = -2;
}

FakeControl* FakeControlFactory::Create(int deviceId)
{
    std::function<void(FakeControl&)> script;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_createFails)
            return nullptr;
        script = m_script;
    }
    auto control = std::make_unique<FakeControl>(deviceId);
    if (script)
        script(*control);
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_created;
    m_live.append(control.get());
    return control.release(); // owned by whoever releases it through the plugin
}

void FakeControlFactory::Release(TqLoControlInterface* control)
{
    std::unique_ptr<TqLoControlInterface> owned(control);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_live.removeOne(static_cast<FakeControl*>(control));
    ++m_released;
}

} // namespace lotqr::test
