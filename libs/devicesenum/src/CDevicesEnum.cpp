#include "CDevicesEnum.h"

#include <system_error>

#include "IdTables.h"

namespace devicesenum {

CDevicesEnum::CDevicesEnum(int /*slot*/)
{
    IdTables::Instance().ClearAdapterIds();
}

CDevicesEnum::~CDevicesEnum()
{
    Stop();
    m_camera.reset();
    IdTables::Instance().ClearAdapterIds();
}

int CDevicesEnum::Init(unsigned int interfaceId, unsigned int transportFlags, bool untypedAsGige)
{
    RegisterEventSink(nullptr, nullptr);
    m_running = true;
    m_interfaceId = interfaceId;
    m_transportFlags = transportFlags;
    m_untypedAsGige = untypedAsGige;
    if (!m_camera) {
        m_camera = CreateCamera(interfaceId);
        if (!m_camera)
            return OXA_E_DEVENUM_RESOURCE;
    }
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread(&CDevicesEnum::PollingLoop, this);
        } catch (const std::system_error&) {
            return OXA_E_DEVENUM_RESOURCE;
        }
    }
    return 0;
}

void CDevicesEnum::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_running = false;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CDevicesEnum::RegisterEventSink(OXA_DEVICESENUM_EVENT_CB sink, void* user)
{
    std::lock_guard<std::mutex> lock(m_sinkMutex);
    m_sink = sink;
    m_sinkUser = user;
}

void CDevicesEnum::UpdateOnce(int flag)
{
    m_reportFound = (flag & 0xFF) != 0;
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        ++m_pendingPasses;
    }
    m_wake.notify_one();
}

void CDevicesEnum::SetCtiPath(const char* path)
{
    if (path == nullptr)
        return;
    std::string previous;
    {
        std::lock_guard<std::mutex> lock(m_configMutex);
        if (m_ctiPath == path)
            return;
        m_genTLHandles.clear();
        previous = m_ctiPath;
        m_ctiPath = path;
    }
    if (m_camera)
        m_camera->ReleaseGenTLProducer(previous.c_str());
}

void CDevicesEnum::SetGenTLInterfaceHandle(int interfaceId, void* handle)
{
    std::lock_guard<std::mutex> lock(m_configMutex);
    m_genTLHandles[interfaceId] = handle;
}

void CDevicesEnum::Report(OXA_STRUCT_NETWORK_EVENT* network, OXA_STRUCT_DEVICE_INFO* device, int code, int argument)
{
    OXA_DEVICESENUM_EVENT_CB sink = nullptr;
    void* user = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_sinkMutex);
        sink = m_sink;
        user = m_sinkUser;
    }
    if (sink)
        sink(network, device, code, argument, user);
}

void CDevicesEnum::PollingLoop()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_wakeMutex);
            m_wake.wait(lock, [this] { return !m_running || m_pendingPasses > 0; });
            if (!m_running)
                return;
        }
        Report(nullptr, nullptr, OXA_DEVICESENUM_ENUM_START, 0);
        if ((m_transportFlags & (OXA_TLAYER_GIGE | OXA_TLAYER_VS)) != 0)
            AdapterPass();
        if ((m_transportFlags & OXA_TLAYER_USB) != 0)
            UsbControllerPass();
        const int result = DevicePass();
        Report(nullptr, nullptr, OXA_DEVICESENUM_ENUM_END, result);
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        --m_pendingPasses;
    }
}

} // namespace devicesenum
