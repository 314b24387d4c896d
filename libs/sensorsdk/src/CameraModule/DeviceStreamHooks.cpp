// Where the session meets the result stream, the event channel and the
// firmware upgrade channel. Those modules are not part of the library yet.
// Until they are, the stream is a least form: a server the camera can connect
// to, whose frames are read and dropped; events are not received; the upgrade
// monitor reports that it is not supported.
#include "CameraModule/DeviceManager.h"
#include "SdkResult.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "NetModule/TcpServerModule.h"

namespace tqvs {

// Accepts the camera's stream connections and reads them empty.
class StreamSink {
public:
    ~StreamSink() { Stop(); }

    int Start(uint32_t hostIp)
    {
        m_server.SetAcceptCallback(&StreamSink::OnAccept, this);
        if (m_server.Create(hostIp, 0) != 0)
            return Code(TQ_VS_E_NET_ERROR);
        m_running = true;
        return m_reader.Start([this] { Drain(); }) ? 0 : Code(TQ_VS_E_SDK_RESOURCE);
    }
    void Stop()
    {
        m_server.Stop();
        m_running = false;
        m_reader.Join();
        std::lock_guard<std::mutex> lock(m_lock);
        m_sockets.clear();
    }
    uint32_t Ip() const { return const_cast<CTqTcpServerModule&>(m_server).GetIp(); }
    uint16_t Port() const
    {
        const int port = const_cast<CTqTcpServerModule&>(m_server).GetPort();
        return port > 0 ? static_cast<uint16_t>(port) : 0;
    }

private:
    static void OnAccept(int socket, uint32_t, uint16_t, void* user)
    {
        auto* self = static_cast<StreamSink*>(user);
        std::lock_guard<std::mutex> lock(self->m_lock);
        self->m_sockets.emplace_back(socket);
    }
    void Drain()
    {
        std::vector<uint8_t> scratch(0x10000);
        while (m_running) {
            std::vector<pollfd> fds;
            {
                std::lock_guard<std::mutex> lock(m_lock);
                for (const Socket& socket : m_sockets)
                    if (socket.Valid())
                        fds.push_back({socket.fd(), POLLIN, 0});
            }
            if (fds.empty() || poll(fds.data(), fds.size(), 50) <= 0) {
                if (fds.empty())
                    usleep(20000);
                continue;
            }
            for (const pollfd& fd : fds)
                if (fd.revents)
                    recv(fd.fd, scratch.data(), scratch.size(), MSG_DONTWAIT);
        }
    }

    CTqTcpServerModule m_server;
    SdkThread m_reader;
    std::atomic<bool> m_running{false};
    std::mutex m_lock;
    std::vector<Socket> m_sockets;
};

void StreamSinkDeleter::operator()(StreamSink* sink) const { delete sink; }

int DeviceManager::StartStreamServer(uint32_t hostIp)
{
    m_streamSink.reset(new StreamSink);
    if (int ret = m_streamSink->Start(hostIp); ret != 0) {
        m_streamSink.reset();
        return ret;
    }
    m_streamIp = m_streamSink->Ip() ? m_streamSink->Ip() : hostIp;
    m_streamPort = m_streamSink->Port();
    return 0;
}

void DeviceManager::StopStreamServer() { m_streamSink.reset(); }

int DeviceManager::PrepareStream(uint32_t, uint32_t) { return 0; }

int DeviceManager::StartStreamReceive() { return 0; }

void DeviceManager::StopStreamReceive() {}

void DeviceManager::PauseStream(bool) {}

void DeviceManager::AbortWaits(int) {}

int DeviceManager::StartEventChannel() { return 0; }

int DeviceManager::StartUpgradeMonitor() { return Code(TQ_VS_E_SDK_NOT_SUPPORT); }

int DeviceManager::UpgradeChannelProgress(uint32_t& percent)
{
    percent = 0;
    return Code(TQ_VS_E_SDK_NOT_SUPPORT);
}

} // namespace tqvs
