#include "server/FileChannelServer.h"

#include <OxaLog.h>

#include <algorithm>

#include "device/CameraCore.h"
#include "protocol/GvcpProtocol.h"

namespace camsim {

using namespace gvcp;

FileChannelServer::FileChannelServer(CameraCore& core) : m_core(core) {}

FileChannelServer::~FileChannelServer() { stop(); }

bool FileChannelServer::start(uint32_t ip, uint16_t port, std::string* error)
{
    if (!m_listener.listen(ip, port, error))
        return false;
    m_port = m_listener.port();
    m_stop = false;
    m_acceptThread = std::thread(&FileChannelServer::acceptLoop, this);
    return true;
}

void FileChannelServer::stop()
{
    m_stop = true;
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    // Each connection's thread waits in its receive: shutting the
    // connections down is what ends it.
    dropConnections();
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        threads.swap(m_threads);
        m_ended.clear();
    }
    for (auto& t : threads)
        t.join();
    m_listener.close();
}

void FileChannelServer::dropConnections()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto& s : m_streams)
        s->shutdown();
}

void FileChannelServer::acceptLoop()
{
    while (!m_stop) {
        joinEnded();
        auto accepted = m_listener.accept(50);
        if (!accepted)
            continue;
        auto stream = std::make_shared<net::TcpStream>(std::move(*accepted));
        OXA_LOG_Format(oxalog::Info, "camsim", "device-file channel: connection from %s",
                       net::ipText(stream->peer().ip).c_str());
        std::lock_guard<std::mutex> lock(m_mutex);
        m_streams.push_back(stream);
        m_threads.emplace_back(&FileChannelServer::serve, this, stream);
    }
}

void FileChannelServer::serve(std::shared_ptr<net::TcpStream> stream)
{
    net::Endpoint peer = stream->peer();
    std::vector<uint8_t> buffer;
    uint64_t session = 0;
    while (!m_stop && handleCommand(*stream, peer, session, buffer)) {
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    stream->close();
    for (auto it = m_streams.begin(); it != m_streams.end(); ++it)
        if (*it == stream) {
            m_streams.erase(it);
            break;
        }
    m_ended.push_back(std::this_thread::get_id());
}

void FileChannelServer::joinEnded()
{
    std::vector<std::thread> ended;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (std::thread::id id : m_ended) {
            const auto it = std::find_if(m_threads.begin(), m_threads.end(),
                                         [id](const std::thread& t) { return t.get_id() == id; });
            if (it != m_threads.end()) {
                ended.push_back(std::move(*it));
                m_threads.erase(it);
            }
        }
        m_ended.clear();
    }
    for (std::thread& t : ended)
        t.join();
}

bool FileChannelServer::handleCommand(net::TcpStream& stream, const net::Endpoint& peer, uint64_t& session,
                                      std::vector<uint8_t>& buffer)
{
    uint8_t raw[file::kHeaderSize];
    if (!stream.receiveAll(raw, sizeof raw))
        return false;
    file::Header h = file::parseHeader(raw);
    // A header that is not ours leaves no way to find the next command.
    if (h.key != kKey || h.length > file::kMaxPiece + 4) {
        OXA_LOG_Format(oxalog::Warn, "camsim", "device-file channel: bad header, closing");
        return false;
    }
    Requester who;
    who.ip = peer.ip;
    who.port = peer.port;
    who.channel = Requester::FileChannel;
    if (session == 0)
        session = m_core.sessionFor(who);
    who.session = session;
    // Room for the command's own bytes and an answer's header and address; a
    // read answered from the buffer makes room for its bytes below. It grows
    // to what a command needs and stays: a piece moved in place never passes
    // through it, so it is not filled a whole piece ahead.
    const size_t room = std::max<size_t>(h.length, file::kHeaderSize + 4);
    if (buffer.size() < room)
        buffer.resize(room);
    const bool silent = m_core.faults().silent;
    // A piece for the open file is received straight into it.
    std::shared_ptr<uint8_t> target;
    uint8_t* data = buffer.data() + 4;
    if (h.command == WriteMemCmd && h.length > 4) {
        if (!stream.receiveAll(buffer.data(), 4))
            return false;
        const uint32_t len = h.length - 4;
        if (!silent && (target = m_core.writeTarget(who, wire::getU32(buffer.data()), len)))
            data = target.get();
        if (!stream.receiveAll(data, len))
            return false;
    } else if (h.length && !stream.receiveAll(buffer.data(), h.length)) {
        return false;
    }

    m_core.heard(who);
    if (silent)
        return true;
    if (oxalog::Enabled(oxalog::Debug))
        OXA_LOG_Format(oxalog::Debug, "camsim", "device-file channel: 0x%04x id %u, %u bytes, from %s",
                       unsigned(h.command), unsigned(h.requestId), unsigned(h.length), net::ipText(peer.ip).c_str());

    // Answers without a body: a header alone.
    const auto refuse = [&](uint16_t status, uint16_t command) {
        return stream.writeAll(file::ackHeaderBytes(status, command, 0, h.requestId).data(), file::kHeaderSize);
    };
    if (h.command == ReadMemCmd) {
        if (h.length != 8)
            return refuse(InvalidParameter, ReadMemAck);
        uint32_t address = wire::getU32(buffer.data());
        uint32_t count = wire::getU32(buffer.data() + 4);
        if (count == 0 || count > file::kMaxPiece)
            return refuse(InvalidParameter, ReadMemAck);
        uint8_t* answer = buffer.data();
        const auto header = file::ackHeaderBytes(Success, ReadMemAck, 4 + count, h.requestId);
        // The open file's bytes go out from where they lie.
        if (std::shared_ptr<const uint8_t> source = m_core.readSource(address, count)) {
            std::copy(header.begin(), header.end(), answer);
            wire::putU32(answer + file::kHeaderSize, address);
            return stream.writeAll(answer, file::kHeaderSize + 4, source.get(), count);
        }
        if (buffer.size() < file::kHeaderSize + 4 + count)
            buffer.resize(file::kHeaderSize + 4 + count);
        answer = buffer.data();
        uint16_t status = m_core.read(who, address, answer + file::kHeaderSize + 4, count);
        if (status != Success)
            return refuse(status, ReadMemAck);
        std::copy(header.begin(), header.end(), answer);
        wire::putU32(answer + file::kHeaderSize, address);
        return stream.writeAll(answer, file::kHeaderSize + 4 + count);
    }
    if (h.command == WriteMemCmd) {
        if (h.length <= 4)
            return refuse(InvalidParameter, WriteMemAck);
        uint32_t address = wire::getU32(buffer.data());
        uint32_t len = h.length - 4;
        // Header and a 4-byte field: the pending time, then the bytes written.
        uint8_t answer[file::kHeaderSize + 4];
        if (uint32_t ms = m_core.expectedWriteTime(address, data, len)) {
            const auto pending = file::ackHeaderBytes(Success, PendingAck, 4, h.requestId);
            std::copy(pending.begin(), pending.end(), answer);
            wire::putU32(answer + file::kHeaderSize, ms & 0xFFFF);
            if (!stream.writeAll(answer, sizeof answer))
                return false;
        }
        uint16_t status = m_core.write(who, address, data, len);
        const auto header = file::ackHeaderBytes(status, WriteMemAck, 4, h.requestId);
        std::copy(header.begin(), header.end(), answer);
        wire::putU32(answer + file::kHeaderSize, status == Success ? len : 0);
        const bool sent = stream.writeAll(answer, sizeof answer);
        m_core.answered();
        return sent;
    }
    return refuse(NotImplemented, uint16_t(h.command + 1));
}

} // namespace camsim
