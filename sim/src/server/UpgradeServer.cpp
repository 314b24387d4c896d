#include "server/UpgradeServer.h"

#include <OxaLog.h>

#include "device/FirmwareInstaller.h"
#include "protocol/UpgradeProtocol.h"

namespace camsim {

using namespace upgrade;

UpgradeServer::UpgradeServer(FirmwareInstaller& installer, HostCheck mayUpgrade, Silence silent)
    : m_installer(installer), m_mayUpgrade(std::move(mayUpgrade)), m_silent(std::move(silent))
{
}

UpgradeServer::~UpgradeServer() { stop(); }

bool UpgradeServer::start(uint32_t ip, uint16_t port, std::string* error)
{
    if (!m_socket.bind(ip, port, true, error))
        return false;
    m_stop = false;
    m_thread = std::thread(&UpgradeServer::run, this);
    return true;
}

void UpgradeServer::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    m_socket.close();
}

void UpgradeServer::run()
{
    uint8_t buf[2048];
    while (!m_stop) {
        net::Endpoint from;
        long n = m_socket.receive(buf, sizeof buf, &from, nullptr, 20);
        if (n < 0 || m_silent())
            continue; // a silent camera takes nothing either: a host's repeat finds it where it was
        std::vector<uint8_t> answer = handle(buf, size_t(n), from);
        if (!answer.empty())
            m_socket.sendTo(from, answer.data(), answer.size());
    }
}

std::vector<uint8_t> UpgradeServer::handle(const uint8_t* data, size_t size, const net::Endpoint& from)
{
    Packet p;
    if (!parsePacket(data, size, &p))
        return {};
    if (p.type == ProgressQuery) {
        if (!m_installer.started())
            return reply(Accepted, p.sequence);
        return reply(ProgressReported, p.sequence, m_installer.progress());
    }
    if (p.length != size)
        return reply(PacketError, p.sequence);

    switch (p.type) {
    case Start:
        if (!m_mayUpgrade(from.ip) || m_installer.busy())
            return reply(NotReady, p.sequence);
        m_receiving = true;
        m_ended = false;
        m_image.clear();
        m_received = 0;
        m_lastSequence = p.sequence;
        OXA_LOG_Format(oxalog::Info, "camsim", "firmware upgrade from %s started", net::ipText(from.ip).c_str());
        return reply(Accepted, p.sequence);
    case Data:
        if (!m_receiving)
            return reply(NotReady, p.sequence);
        if (p.sequence == m_lastSequence)
            return reply(Accepted, p.sequence); // a repeat after a lost reply
        if (p.sequence != uint16_t(m_lastSequence + 1))
            return reply(PacketError, p.sequence);
        if (m_image.size() + (size - upgrade::kHeaderSize) > kMaxImage) {
            m_receiving = false;
            return reply(CheckError, p.sequence);
        }
        m_image.insert(m_image.end(), data + upgrade::kHeaderSize, data + size);
        m_received = m_image.size();
        m_lastSequence = p.sequence;
        return reply(Accepted, p.sequence);
    case End:
        if (m_ended && p.sequence == m_endSequence)
            return reply(m_endStatus, p.sequence);
        if (!m_receiving)
            return reply(NotReady, p.sequence);
        m_receiving = false;
        m_ended = true;
        m_endSequence = p.sequence;
        m_endStatus = m_installer.install(m_image) ? uint16_t(Accepted) : uint16_t(CheckError);
        return reply(m_endStatus, p.sequence);
    default:
        return reply(PacketError, p.sequence);
    }
}

} // namespace camsim
