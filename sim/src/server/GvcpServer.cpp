#include "server/GvcpServer.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include <OxaLog.h>

#include "SimLog.h"

#include "device/CameraCore.h"
#include "protocol/Bootstrap.h"

namespace camsim {

using namespace gvcp;
using wire::Bytes;

namespace {
constexpr int kPollMs = 20;
// The heartbeat watch runs at every turn of the control loop, but no more
// often than this: while commands come one after another, a turn is short.
constexpr auto kTickInterval = std::chrono::milliseconds(kPollMs / 2);
} // namespace

GvcpServer::GvcpServer(CameraCore& core) : m_core(core) {}

GvcpServer::~GvcpServer() { stop(); }

bool GvcpServer::start(uint32_t ip, std::string* error)
{
    const CameraOptions& o = m_core.options();
    auto open = [&](Role role, uint32_t bindIp, uint16_t port) {
        auto socket = std::make_shared<net::UdpSocket>();
        // Only the wildcard socket tells broadcasts from unicasts.
        if (role == Role::Broadcast)
            socket->reportDestinations();
        if (!socket->bind(bindIp, port, true, error))
            return false;
        socket->enableBroadcast();
        auto ch = std::make_unique<Channel>();
        ch->role = role;
        ch->port = port;
        ch->socket = std::move(socket);
        m_channels.push_back(std::move(ch));
        return true;
    };
    // Broadcasts reach only sockets bound to the wildcard address.
    if (!open(Role::Control, ip, o.gvcpPort) || !open(Role::Broadcast, 0, o.gvcpPort)
        || (o.secondGvcpPort != 0 && !open(Role::SecondControl, ip, o.secondGvcpPort))) {
        m_channels.clear();
        return false;
    }
    m_stop = false;
    for (auto& ch : m_channels)
        ch->thread = std::thread(&GvcpServer::serve, this, ch.get());
    return true;
}

void GvcpServer::stop()
{
    m_stop = true;
    for (auto& ch : m_channels)
        if (ch->thread.joinable())
            ch->thread.join();
    m_channels.clear();
}

bool GvcpServer::rebind(uint32_t ip)
{
    std::vector<std::pair<Channel*, std::shared_ptr<net::UdpSocket>>> fresh;
    for (auto& ch : m_channels) {
        if (ch->role == Role::Broadcast)
            continue;
        auto socket = std::make_shared<net::UdpSocket>();
        if (!socket->bind(ip, ch->port, true, nullptr))
            return false;
        socket->enableBroadcast();
        fresh.emplace_back(ch.get(), std::move(socket));
    }
    std::lock_guard<std::mutex> lock(m_socketMutex);
    for (auto& [ch, socket] : fresh)
        ch->socket = std::move(socket);
    ++m_socketGeneration;
    return true;
}

std::shared_ptr<net::UdpSocket> GvcpServer::socketOf(const Channel& channel)
{
    std::lock_guard<std::mutex> lock(m_socketMutex);
    return channel.socket;
}

net::UdpSocket& GvcpServer::currentSocket(Channel& channel)
{
    if (channel.inUseGeneration != m_socketGeneration.load(std::memory_order_acquire) || !channel.inUse) {
        std::lock_guard<std::mutex> lock(m_socketMutex);
        channel.inUse = channel.socket;
        channel.inUseGeneration = m_socketGeneration.load(std::memory_order_relaxed);
    }
    return *channel.inUse;
}

void GvcpServer::serve(Channel* channel)
{
    uint8_t buf[2048];
    std::chrono::steady_clock::time_point nextTick;
    while (!m_stop) {
        if (channel->role == Role::Control) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= nextTick) {
                m_core.tick();
                nextTick = now + kTickInterval;
            }
        }
        net::Endpoint from;
        uint32_t destination = 0;
        long n = currentSocket(*channel).receive(buf, sizeof buf, &from, &destination, kPollMs);
        if (n < 0)
            continue;
        handle(*channel, buf, size_t(n), from, destination);
    }
    channel->inUse.reset();
}

bool GvcpServer::dropByFault(const FaultSwitches& f)
{
    if (f.silent)
        return true;
    if (f.dropShare <= 0.0)
        return false;
    std::lock_guard<std::mutex> lock(m_randomMutex);
    if (std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < f.dropShare) {
        m_core.countDropped();
        return true;
    }
    return false;
}

void GvcpServer::reply(Channel& channel, const net::Endpoint& to, const Bytes& packet)
{
    // Broadcast requests are answered from the camera's own address, the
    // control channel's socket, which its own thread may be replacing.
    if (channel.role == Role::Broadcast) {
        for (auto& ch : m_channels)
            if (ch->role == Role::Control)
                socketOf(*ch)->sendTo(to, packet.data(), packet.size());
        return;
    }
    currentSocket(channel).sendTo(to, packet.data(), packet.size());
}

void GvcpServer::handle(Channel& channel, const uint8_t* data, size_t size, const net::Endpoint& from,
                        uint32_t destination)
{
    auto header = parseCommand(data, size);
    if (!header)
        return;
    const FaultSwitches faults = m_core.faults();
    if (dropByFault(faults))
        return;
    const uint8_t* payload = data + kHeaderSize;
    const bool ackWanted = header->flags & kFlagAckRequired;

    if (channel.role == Role::Broadcast) {
        // The wildcard socket also sees unicasts to addresses of other
        // cameras; it only answers what was broadcast.
        uint32_t ip = m_core.ip();
        uint32_t subnetBroadcast = ip | 0x00FFFFFF;
        if (destination != 0xFFFFFFFFu && destination != subnetBroadcast)
            return;
        if (header->command == DiscoveryCmd)
            reply(channel, from, ack(Success, DiscoveryAck, header->requestId, discoveryPayload(m_core.identity())));
        else if (header->command == ForceIpCmd)
            forceIp(channel, *header, payload, from);
        return;
    }

    Requester who;
    who.ip = from.ip;
    who.port = from.port;
    who.channel = channel.role == Role::SecondControl ? Requester::SecondControl : Requester::Control;
    m_core.heard(who);
    if (channel.role == Role::SecondControl)
        m_core.countSecondChannelCommand();
    if (channel.role == Role::Control && header->command != DiscoveryCmd && faults.endlessPendingOnFirstChannel) {
        if (ackWanted)
            reply(channel, from, pendingAck(header->requestId, 0xFFFF));
        m_core.countLeftPending();
        return;
    }

    bool repeat = header->command != DiscoveryCmd && from.ip == channel.lastFrom.ip
        && from.port == channel.lastFrom.port && channel.lastCommand.size() == size
        && std::equal(data, data + size, channel.lastCommand.begin());
    if (repeat) {
        if (ackWanted && !channel.lastAnswer.empty())
            reply(channel, from, channel.lastAnswer);
        return;
    }

    Bytes& answer = channel.nextAnswer;
    switch (header->command) {
    case DiscoveryCmd:
        answer = ack(Success, DiscoveryAck, header->requestId, discoveryPayload(m_core.identity()));
        break;
    case ForceIpCmd:
        forceIp(channel, *header, payload, from);
        return;
    case ReadRegCmd:
        readRegisters(who, *header, payload, answer);
        break;
    case WriteRegCmd:
        writeRegisters(who, *header, payload, channel, from, answer);
        break;
    case ReadMemCmd:
        readMemory(who, *header, payload, answer);
        break;
    case WriteMemCmd:
        writeMemory(who, *header, payload, channel, from, answer);
        break;
    default:
        answer.resize(kHeaderSize);
        putAckHeader(answer, NotImplemented, uint16_t(header->command + 1), header->requestId);
        break;
    }
    if (oxalog::Enabled(oxalog::Debug))
        OXA_LOG_Format(oxalog::Debug, kLogModule, "GVCP 0x%04x id %u from %s:%u: status 0x%04x, %zu bytes",
                       unsigned(header->command), unsigned(header->requestId), net::ipText(from.ip).c_str(),
                       unsigned(from.port), unsigned(wire::getU16(answer.data())), answer.size());
    channel.lastCommand.assign(data, data + size);
    channel.lastFrom = from;
    channel.lastAnswer.swap(answer);
    if (ackWanted)
        reply(channel, from, channel.lastAnswer);
    m_core.answered();
}

void GvcpServer::readRegisters(const Requester& who, const CommandHeader& h, const uint8_t* payload, Bytes& out)
{
    // The values read so far, also in front of a failure.
    out.resize(kHeaderSize);
    if (h.length == 0 || h.length % 4 != 0 || h.length / 4 > kReadRegMaxCount)
        return putAckHeader(out, InvalidParameter, ReadRegAck, h.requestId);
    for (uint16_t i = 0; i < h.length / 4; ++i) {
        uint32_t address = wire::getU32(payload + 4 * i);
        if (address % 4 != 0)
            return putAckHeader(out, BadAlignment, ReadRegAck, h.requestId);
        uint8_t v[4];
        uint16_t status = m_core.read(who, address, v, 4);
        if (status != Success)
            return putAckHeader(out, status, ReadRegAck, h.requestId);
        out.insert(out.end(), v, v + 4);
    }
    putAckHeader(out, Success, ReadRegAck, h.requestId);
}

void GvcpServer::writeRegisters(const Requester& who, const CommandHeader& h, const uint8_t* payload,
                                Channel& channel, const net::Endpoint& from, Bytes& out)
{
    auto indexAck = [&](uint16_t status, uint16_t index) {
        putWriteAck(out, status, WriteRegAck, h.requestId, index);
    };
    if (h.length == 0 || h.length % 8 != 0)
        return indexAck(InvalidParameter, 0);
    uint16_t count = uint16_t(h.length / 8);
    for (uint16_t i = 0; i < count; ++i) {
        uint32_t address = wire::getU32(payload + 8 * i);
        if (address % 4 != 0)
            return indexAck(BadAlignment, i);
        announcePending(channel, from, h.requestId, address, payload + 8 * i + 4, 4);
        uint16_t status = m_core.write(who, address, payload + 8 * i + 4, 4);
        if (status != Success)
            return indexAck(status, i);
    }
    indexAck(Success, count);
}

void GvcpServer::readMemory(const Requester& who, const CommandHeader& h, const uint8_t* payload, Bytes& out)
{
    out.resize(kHeaderSize);
    if (h.length != 8)
        return putAckHeader(out, InvalidParameter, ReadMemAck, h.requestId);
    uint32_t address = wire::getU32(payload);
    uint16_t count = wire::getU16(payload + 6);
    if (count == 0 || count % 4 != 0 || count > kMaxMemoryPayload)
        return putAckHeader(out, InvalidParameter, ReadMemAck, h.requestId);
    // The address, then the bytes; zeroed first, as the memory serves again.
    out.resize(kHeaderSize + 4 + count);
    wire::putU32(out.data() + kHeaderSize, address);
    std::memset(out.data() + kHeaderSize + 4, 0, count);
    uint16_t status = m_core.read(who, address, out.data() + kHeaderSize + 4, count);
    if (status != Success)
        out.resize(kHeaderSize);
    putAckHeader(out, status, ReadMemAck, h.requestId);
}

void GvcpServer::writeMemory(const Requester& who, const CommandHeader& h, const uint8_t* payload,
                             Channel& channel, const net::Endpoint& from, Bytes& out)
{
    auto indexAck = [&](uint16_t status, uint16_t index) {
        putWriteAck(out, status, WriteMemAck, h.requestId, index);
    };
    if (h.length <= 4 || uint32_t(h.length - 4) > kMaxMemoryPayload)
        return indexAck(InvalidParameter, 0);
    uint32_t address = wire::getU32(payload);
    uint32_t len = h.length - 4u;
    announcePending(channel, from, h.requestId, address, payload + 4, len);
    uint16_t status = m_core.write(who, address, payload + 4, len);
    indexAck(status, status == Success ? uint16_t(len) : 0);
}

void GvcpServer::announcePending(Channel& channel, const net::Endpoint& to, uint16_t requestId, uint32_t address,
                                 const uint8_t* in, uint32_t len)
{
    uint32_t ms = m_core.expectedWriteTime(address, in, len);
    if (ms > 0)
        reply(channel, to, pendingAck(requestId, uint16_t(ms > 0xFFFF ? 0xFFFF : ms)));
}

void GvcpServer::forceIp(Channel& channel, const CommandHeader& h, const uint8_t* payload, const net::Endpoint& from)
{
    auto request = parseForceIp(payload, h.length);
    if (!request || request->macHigh != m_core.macHigh() || request->macLow != m_core.macLow())
        return; // addressed to another camera
    uint16_t status = Success;
    if (request->ip == 0 || request->ip == 0xFFFFFFFFu || !m_core.forceIp(request->ip, request->subnetMask,
                                                                          request->gateway))
        status = InvalidParameter;
    else
        OXA_LOG_Format(oxalog::Info, kLogModule, "FORCEIP: now at %s", net::ipText(request->ip).c_str());
    if (h.flags & kFlagAckRequired)
        reply(channel, from, ack(status, ForceIpAck, h.requestId));
}

} // namespace camsim
