#include "hostile/ControlRelay.h"

#include <poll.h>

#include <algorithm>

#include "hostile/ForgedDescription.h"
#include "protocol/Bootstrap.h"

namespace camsim::hostile {

using namespace gvcp;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kPollMs = 20;
constexpr int kIdentityWaitMs = 500;
constexpr int kIdentityTries = 5;
constexpr size_t kTruncatedDiscovery = kHeaderSize + 100;
constexpr int kEmptyDatagrams = 3;
constexpr auto kLateAnswer = std::chrono::milliseconds(50);
constexpr auto kChatterEvery = std::chrono::milliseconds(30);
constexpr auto kChatterFor = std::chrono::seconds(20);
constexpr uint32_t kDaysMs = 0xFFFFFFFFu;
constexpr int kCrowdAnswers = 300;            // more than a discovery list holds
constexpr uint32_t kCrowdFirstIp = 0x7F000046; // 127.0.0.70
constexpr int kCrowdSources = 10;
constexpr uint32_t kCrowdClaimedIp = 0x0A630000; // 10.99.0.0: addresses nobody answers from

int64_t nowMs() { return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count(); }

} // namespace

ControlRelay::ControlRelay(RelayState& state, std::vector<uint8_t> forgedDescription, uint16_t streamRelayPort,
                           uint16_t fileRelayPort)
    : m_state(state), m_forged(std::move(forgedDescription)), m_forgedUrl(forgedUrl(m_forged.size())),
      m_streamRelayPort(streamRelayPort), m_fileRelayPort(fileRelayPort)
{
}

ControlRelay::~ControlRelay() { stop(); }

bool ControlRelay::start(std::string* error)
{
    auto open = [&](uint16_t port, uint16_t honestPort) -> std::unique_ptr<Channel> {
        auto channel = std::make_unique<Channel>();
        channel->port = port;
        channel->honestPort = honestPort;
        if (!channel->down.bind(m_state.hostileIp, port, true, error) || !channel->up.bind(m_state.hostileIp, 0, false, error))
            return nullptr;
        return channel;
    };
    m_control = open(kControlPort, kHonestControlPort);
    m_second = open(kSecondControlPort, kHonestSecondPort);
    m_broadcast.reportDestinations();
    if (!m_control || !m_second || !m_broadcast.bind(0, kControlPort, true, error) || !learnIdentity(error))
        return false;
    m_control->down.enableBroadcast();
    m_control->thread = std::thread(&ControlRelay::serve, this, std::ref(*m_control));
    m_second->thread = std::thread(&ControlRelay::serve, this, std::ref(*m_second));
    m_broadcastThread = std::thread(&ControlRelay::serveBroadcast, this);
    return true;
}

void ControlRelay::stop()
{
    m_state.stopping = true;
    for (auto* channel : {m_control.get(), m_second.get()})
        if (channel && channel->thread.joinable())
            channel->thread.join();
    for (std::thread* t : {&m_broadcastThread, &m_chatterThread})
        if (t->joinable())
            t->join();
}

bool ControlRelay::learnIdentity(std::string* error)
{
    const net::Endpoint honest {m_state.honestIp, kHonestControlPort};
    wire::Bytes command = {kKey, kFlagAckRequired, 0, uint8_t(DiscoveryCmd), 0, 0, 0, 1};
    uint8_t answer[kMaxDatagram];
    for (int attempt = 0; attempt < kIdentityTries; ++attempt) {
        m_control->up.sendTo(honest, command.data(), command.size());
        const long n = m_control->up.receive(answer, sizeof answer, nullptr, nullptr, kIdentityWaitMs);
        const auto identity = n > long(kHeaderSize) && wire::getU16(answer + 2) == DiscoveryAck
                                  ? parseDiscoveryPayload(answer + kHeaderSize, size_t(n) - kHeaderSize)
                                  : std::nullopt;
        if (identity) {
            m_identity = *identity;
            m_identity.ip = m_state.hostileIp;
            return true;
        }
    }
    if (error)
        *error = "hostile camera: the honest camera does not answer discovery";
    return false;
}

wire::Bytes ControlRelay::discoveryAnswer(uint16_t requestId) const
{
    DeviceIdentity identity = m_identity;
    if (m_state.is(Misbehaviour::UnterminatedDiscoveryTexts))
        for (std::string* text : {&identity.manufacturer, &identity.model, &identity.deviceVersion,
                                  &identity.manufacturerInfo, &identity.serial, &identity.userName})
            text->assign(kDiscoveryPayloadSize, 'X'); // cut to each field, leaving no terminator
    wire::Bytes answer = ack(Success, DiscoveryAck, requestId, discoveryPayload(identity));
    if (m_state.is(Misbehaviour::TruncatedDiscoveryAnswer))
        answer.resize(kTruncatedDiscovery);
    return answer;
}

void ControlRelay::answerDiscovery(net::UdpSocket& socket, uint16_t requestId, const net::Endpoint& to)
{
    if (m_state.is(Misbehaviour::EmptyDatagramsInDiscovery)) {
        for (int i = 0; i < kEmptyDatagrams; ++i)
            socket.sendTo(to, "", 0);
        std::this_thread::sleep_for(kLateAnswer);
    }
    if (m_state.is(Misbehaviour::DiscoveryCrowdFromItsAddress) ||
        m_state.is(Misbehaviour::DiscoveryCrowdFromManyAddresses))
        sendCrowd(socket, requestId, to);
    const wire::Bytes answer = discoveryAnswer(requestId);
    socket.sendTo(to, answer.data(), answer.size());
    if (m_state.is(Misbehaviour::DiscoveryChatter) && !m_chattering.exchange(true))
        m_chatterThread = std::thread([this, to] {
            const uint8_t junk = 0;
            for (auto end = Clock::now() + kChatterFor; Clock::now() < end && !m_state.stopping;) {
                m_control->down.sendTo(to, &junk, 1);
                std::this_thread::sleep_for(kChatterEvery);
            }
        });
}

void ControlRelay::sendCrowd(net::UdpSocket& socket, uint16_t requestId, const net::Endpoint& to)
{
    const bool many = m_state.is(Misbehaviour::DiscoveryCrowdFromManyAddresses);
    if (many && m_crowdSockets.empty()) {
        for (int i = 0; i < kCrowdSources; ++i) {
            auto crowd = std::make_unique<net::UdpSocket>();
            if (crowd->bind(kCrowdFirstIp + uint32_t(i), 0, false, nullptr))
                m_crowdSockets.push_back(std::move(crowd));
        }
    }
    for (int i = 0; i < kCrowdAnswers; ++i) {
        DeviceIdentity forged = m_identity;
        forged.serial = "CROWD" + std::to_string(i);
        forged.macLow = m_identity.macLow + uint32_t(i) + 1;
        net::UdpSocket* from = &socket;
        forged.ip = kCrowdClaimedIp + uint32_t(i);
        if (many && !m_crowdSockets.empty()) {
            const size_t source = size_t(i) % m_crowdSockets.size();
            from = m_crowdSockets[source].get();
            forged.ip = kCrowdFirstIp + uint32_t(source); // its own address, but many cameras at it
        }
        const wire::Bytes answer = ack(Success, DiscoveryAck, requestId, discoveryPayload(forged));
        from->sendTo(to, answer.data(), answer.size());
    }
}

void ControlRelay::serveBroadcast()
{
    uint8_t buffer[2048];
    while (!m_state.stopping) {
        net::Endpoint from;
        uint32_t destination = 0;
        const long n = m_broadcast.receive(buffer, sizeof buffer, &from, &destination, kPollMs);
        if (n < 0 || m_state.silent)
            continue;
        const auto h = parseCommand(buffer, size_t(n));
        const bool broadcast = destination == 0xFFFFFFFFu || destination == (m_state.hostileIp | 0x00FFFFFFu);
        if (h && broadcast && h->command == DiscoveryCmd)
            answerDiscovery(m_control->down, h->requestId, from);
    }
}

bool ControlRelay::privilegeHeld() const { return m_privilegeAtMs != 0; }

void ControlRelay::checkSilence()
{
    if (m_state.is(Misbehaviour::HeartbeatStops) && privilegeHeld()
        && nowMs() - m_privilegeAtMs >= int64_t(m_state.silentAfterMs))
        m_state.silent = true;
}

void ControlRelay::serve(Channel& channel)
{
    uint8_t buffer[2048];
    while (!m_state.stopping) {
        checkSilence();
        if (channel.holding && Clock::now() >= channel.nextPending) {
            const wire::Bytes pending = pendingAck(channel.heldId, kPendingAnnouncedMs);
            channel.down.sendTo(channel.client, pending.data(), pending.size());
            channel.nextPending = Clock::now() + kPendingEvery;
        }
        pollfd fds[2] = {{channel.down.fd(), POLLIN, 0}, {channel.up.fd(), POLLIN, 0}};
        if (::poll(fds, 2, kPollMs) <= 0)
            continue;
        net::Endpoint from;
        if (fds[0].revents & POLLIN) {
            const long n = channel.down.receive(buffer, sizeof buffer, &from, nullptr, 0);
            if (n >= 0)
                fromClient(channel, buffer, size_t(n), from);
        }
        if (fds[1].revents & POLLIN) {
            const long n = channel.up.receive(buffer, sizeof buffer, &from, nullptr, 0);
            if (n >= 0)
                fromCamera(channel, buffer, size_t(n));
        }
    }
}

void ControlRelay::fromClient(Channel& channel, const uint8_t* data, size_t size, const net::Endpoint& from)
{
    auto h = parseCommand(data, size);
    if (!h || m_state.silent)
        return;
    channel.client = from;
    const uint8_t* payload = data + kHeaderSize;
    if (answerItself(channel, *h, payload, from)) {
        ++m_state.commandsBent;
        return;
    }
    if (m_state.is(Misbehaviour::EndlessPendingAcknowledges) && privilegeHeld()) {
        channel.holding = true;
        channel.heldId = h->requestId;
        channel.nextPending = Clock::now();
        ++m_state.commandsBent;
        return;
    }
    wire::Bytes command(data, data + size);
    redirectStream(*h, command.data() + kHeaderSize);
    noteFilePortRead(channel, *h, payload);
    if (h->command == WriteMemCmd && h->length >= 4 && wire::getU32(payload) == reg::ControlChannelPrivilege
        && !privilegeHeld())
        m_privilegeAtMs = nowMs();
    channel.up.sendTo({m_state.honestIp, channel.honestPort}, command.data(), command.size());
    ++m_state.commandsRelayed;
}

bool ControlRelay::answerItself(Channel& channel, const CommandHeader& h, const uint8_t* payload,
                                const net::Endpoint& from)
{
    if (h.command == DiscoveryCmd) {
        answerDiscovery(channel.down, h.requestId, from);
        return true;
    }
    if (h.command == ReadRegCmd && h.length == 4 && wire::getU32(payload) == reg::HeartbeatTimeout
        && m_state.is(Misbehaviour::HugeHeartbeatTimeout)) {
        wire::Bytes value(4);
        wire::putU32(value.data(), kDaysMs);
        const wire::Bytes answer = ack(Success, ReadRegAck, h.requestId, value);
        channel.down.sendTo(from, answer.data(), answer.size());
        return true;
    }
    if (h.command != ReadMemCmd || h.length != 8 || m_forged.empty())
        return false;
    const uint32_t address = wire::getU32(payload);
    const uint16_t count = wire::getU16(payload + 6);
    wire::Bytes data(4 + size_t(count), 0);
    wire::putU32(data.data(), address);
    if (address >= reg::FirstUrl && address < reg::FirstUrl + reg::UrlSize) {
        for (size_t i = 0; i < count && address - reg::FirstUrl + i < m_forgedUrl.size(); ++i)
            data[4 + i] = uint8_t(m_forgedUrl[address - reg::FirstUrl + i]);
    } else if (address >= kForgedAddress && address - kForgedAddress < m_forged.size()) {
        const size_t offset = address - kForgedAddress;
        std::copy_n(m_forged.begin() + long(offset), std::min<size_t>(count, m_forged.size() - offset),
                    data.begin() + 4);
    } else {
        return false;
    }
    const wire::Bytes answer = ack(Success, ReadMemAck, h.requestId, data);
    channel.down.sendTo(from, answer.data(), answer.size());
    return true;
}

void ControlRelay::redirectStream(const CommandHeader& h, uint8_t* payload)
{
    if (h.command != WriteRegCmd)
        return;
    for (size_t at = 0; at + 8 <= h.length; at += 8) {
        const uint32_t address = wire::getU32(payload + at);
        const uint32_t value = wire::getU32(payload + at + 4);
        if (address == reg::StreamHostIp) {
            m_state.clientStreamIp = value;
            wire::putU32(payload + at + 4, m_state.hostileIp);
        } else if (address == reg::StreamHostPort) {
            m_state.clientStreamPort = value;
            wire::putU32(payload + at + 4, value ? m_streamRelayPort : 0);
        }
    }
}

void ControlRelay::noteFilePortRead(Channel& channel, const CommandHeader& h, const uint8_t* payload)
{
    if (h.command != ReadRegCmd)
        return;
    channel.filePortRead = false;
    for (size_t at = 0; at + 4 <= h.length; at += 4)
        if (wire::getU32(payload + at) == reg::FileChannelPort) {
            channel.filePortRead = true;
            channel.filePortReadId = h.requestId;
            channel.filePortOffset = at;
        }
}

void ControlRelay::announceFileRelay(const Channel& channel, uint8_t* data, size_t size) const
{
    uint8_t port[4];
    wire::putU32(port, m_fileRelayPort);
    const uint16_t answer = wire::getU16(data + 2);
    if (answer == ReadRegAck && channel.filePortRead && wire::getU16(data + 6) == channel.filePortReadId
        && kHeaderSize + channel.filePortOffset + 4 <= size) {
        std::copy_n(port, 4, data + kHeaderSize + channel.filePortOffset);
    } else if (answer == ReadMemAck && size >= kHeaderSize + 4) {
        const uint32_t first = wire::getU32(data + kHeaderSize);
        const size_t count = size - kHeaderSize - 4;
        for (uint32_t i = 0; i < 4; ++i)
            if (reg::FileChannelPort + i >= first && reg::FileChannelPort + i - first < count)
                data[kHeaderSize + 4 + (reg::FileChannelPort + i - first)] = port[i];
    }
}

void ControlRelay::fromCamera(Channel& channel, uint8_t* data, size_t size)
{
    if (m_state.silent || channel.client.port == 0 || size < kHeaderSize)
        return;
    announceFileRelay(channel, data, size);
    if (m_state.is(Misbehaviour::WrongAcknowledges))
        wire::putU16(data + 2, uint16_t(wire::getU16(data + 2) + 0x10));
    if (m_state.is(Misbehaviour::TruncatedAcknowledges) && size > kHeaderSize)
        size = kHeaderSize + (size - kHeaderSize) / 2;
    channel.down.sendTo(channel.client, data, size);
}

} // namespace camsim::hostile
