#include "hostile/FileRelay.h"

#include <chrono>

#include "protocol/GvcpProtocol.h"

namespace camsim::hostile {

using namespace gvcp;

namespace {

constexpr int kFileAcceptPollMs = 50;
constexpr int kFileConnectTimeoutMs = 1000;
constexpr uint32_t kFileMostPayload = file::kMaxPiece + 8;
constexpr auto kTrickleEvery = std::chrono::milliseconds(20);
constexpr uint32_t kFileLyingLength = 0xFFFFFFF0u;
constexpr size_t kJunkPiece = 4096;

bool readMessage(net::TcpStream& stream, wire::Bytes& message, const std::atomic<bool>& stop)
{
    message.resize(file::kHeaderSize);
    if (!stream.readAll(message.data(), file::kHeaderSize, &stop))
        return false;
    const uint32_t length = wire::getU32(message.data() + 4);
    if (length > kFileMostPayload)
        return false;
    message.resize(file::kHeaderSize + length);
    return length == 0 || stream.readAll(message.data() + file::kHeaderSize, length, &stop);
}

} // namespace

bool FileRelay::start(std::string* error)
{
    // A port the system picks for the hostile address: the honest camera's
    // number may be held there already, by one of the relays' own outgoing
    // connections or what is left of one.
    if (!m_listener.listen(m_state.hostileIp, 0, error))
        return false;
    m_port = m_listener.port();
    m_thread = std::thread(&FileRelay::acceptLoop, this);
    return true;
}

void FileRelay::stop()
{
    m_state.stopping = true;
    if (m_thread.joinable())
        m_thread.join();
    m_listener.close();
}

void FileRelay::acceptLoop()
{
    while (!m_state.stopping) {
        auto client = m_listener.accept(kFileAcceptPollMs);
        if (client)
            serve(*client);
    }
}

bool FileRelay::clientMovedOn(const net::TcpStream& client) { return net::waitReadable(client.fd(), 0); }

void FileRelay::serve(net::TcpStream& client)
{
    net::TcpStream camera;
    if (!camera.connect(m_state.hostileIp, {m_state.honestIp, m_honestPort}, kFileConnectTimeoutMs))
        return;
    wire::Bytes command;
    wire::Bytes reply;
    while (readMessage(client, command, m_state.stopping)) {
        if (m_state.silent)
            continue;
        if (!camera.writeAll(command.data(), command.size()))
            return;
        // Pending acknowledges of the honest camera pass; the final answer may be bent.
        for (;;) {
            if (!readMessage(camera, reply, m_state.stopping))
                return;
            if (wire::getU16(reply.data() + 2) != PendingAck)
                break;
            if (!client.writeAll(reply.data(), reply.size()))
                return;
        }
        if (!answer(client, reply))
            return;
    }
}

bool FileRelay::answer(net::TcpStream& client, const wire::Bytes& reply)
{
    const bool fileData = reply.size() - file::kHeaderSize >= kBentFileAnswer;
    const uint16_t id = wire::getU16(reply.data() + 10);
    if (!fileData || m_state.silent || m_state.is(Misbehaviour::None))
        return m_state.silent || client.writeAll(reply.data(), reply.size());

    if (m_state.is(Misbehaviour::TrickleFileAnswers)) {
        ++m_state.commandsBent;
        for (size_t i = 0; i < reply.size() && !clientMovedOn(client) && !m_state.stopping; ++i) {
            if (!client.writeAll(&reply[i], 1))
                return false;
            std::this_thread::sleep_for(kTrickleEvery);
        }
        return true;
    }
    if (m_state.is(Misbehaviour::LyingFileAcknowledge)) {
        ++m_state.commandsBent;
        const wire::Bytes lie = file::ackHeader(Success, ReadMemAck, kFileLyingLength, uint16_t(id - 1));
        if (!client.writeAll(lie.data(), lie.size()))
            return false;
        const wire::Bytes junk(kJunkPiece, 0);
        while (!clientMovedOn(client) && !m_state.stopping)
            if (!client.writeAll(junk.data(), junk.size()))
                return false;
        return true;
    }
    if (m_state.is(Misbehaviour::EndlessFilePending)) {
        ++m_state.commandsBent;
        wire::Bytes pending = file::ackHeader(Success, PendingAck, 4, id);
        const uint8_t time[4] = {0, 0, uint8_t(kPendingAnnouncedMs >> 8), uint8_t(kPendingAnnouncedMs)};
        pending.insert(pending.end(), time, time + 4);
        while (!clientMovedOn(client) && !m_state.stopping) {
            if (!client.writeAll(pending.data(), pending.size()))
                return false;
            std::this_thread::sleep_for(kPendingEvery);
        }
        return true;
    }
    return client.writeAll(reply.data(), reply.size());
}

} // namespace camsim::hostile
