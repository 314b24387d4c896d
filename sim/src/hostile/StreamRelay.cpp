#include "hostile/StreamRelay.h"

#include <algorithm>

#include "protocol/StreamProtocol.h"

namespace camsim::hostile {
namespace {

constexpr int kStreamAcceptPollMs = 50;
constexpr int kStreamConnectTimeoutMs = 1000;
constexpr uint32_t kStreamMostPayload = 256u << 20;
constexpr uint32_t kStreamLyingLength = 0xFFFFFF00u;
constexpr uint64_t kLieEvery = 3;
// A reconnecting stream makes each frame this much larger than the last.
constexpr size_t kGrowth = 64 * 1024;
constexpr uint64_t kMostGrowthSteps = 16;

} // namespace

bool StreamRelay::start(std::string* error)
{
    if (!m_listener.listen(m_state.hostileIp, 0, error))
        return false;
    m_port = m_listener.port();
    m_thread = std::thread(&StreamRelay::acceptLoop, this);
    return true;
}

void StreamRelay::stop()
{
    m_state.stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    m_listener.close();
}

void StreamRelay::acceptLoop()
{
    while (!m_state.stopping) {
        auto camera = m_listener.accept(kStreamAcceptPollMs);
        if (camera)
            relay(*camera);
    }
}

bool StreamRelay::connectClient(net::TcpStream& client)
{
    const net::Endpoint server {m_state.clientStreamIp, uint16_t(m_state.clientStreamPort.load())};
    client = net::TcpStream();
    if (!client.connect(m_state.hostileIp, server, kStreamConnectTimeoutMs))
        return false;
    ++m_state.streamConnections;
    return true;
}

void StreamRelay::relay(net::TcpStream& camera)
{
    net::TcpStream client;
    if (!connectClient(client))
        return;
    uint64_t frames = 0;
    uint8_t header[stream::kHeaderSize];
    wire::Bytes payload;
    while (camera.readAll(header, sizeof header, &m_state.stopping)) {
        const uint32_t length = wire::getU32(header + stream::kOffPayloadLength);
        if (length > kStreamMostPayload)
            return;
        payload.resize(length);
        if (!camera.readAll(payload.data(), payload.size(), &m_state.stopping))
            return;
        if (m_state.silent)
            continue;
        ++frames;
        if (m_state.is(Misbehaviour::StreamLyingLength) && frames % kLieEvery == 0)
            wire::putU32(header + stream::kOffPayloadLength, kStreamLyingLength);
        if (m_state.is(Misbehaviour::StreamReconnectsEveryFrame)) {
            payload.resize(payload.size() + kGrowth * std::min(frames, kMostGrowthSteps), 0);
            wire::putU32(header + stream::kOffPayloadLength, uint32_t(payload.size()));
            if (frames > 1 && !connectClient(client))
                return;
        }
        if (!client.writeAll(header, sizeof header) || !client.writeAll(payload.data(), payload.size()))
            return;
        ++m_state.framesRelayed;
        if (m_state.is(Misbehaviour::StreamReconnectsEveryFrame))
            client.close();
    }
}

} // namespace camsim::hostile
