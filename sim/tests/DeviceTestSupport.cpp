#include "DeviceTestSupport.h"

#include <QTemporaryFile>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <tinyxml2.h>
#include <unistd.h>
#include <unzip.h>

namespace camsim::test {

namespace {

// How long an answer on the file channel may take: the camera stores a whole
// file before it answers the last piece, which is slow on a loaded machine.
constexpr int kAnswerMs = 30000;

} // namespace

std::string unzipFirst(const Bytes& zip, std::string* entryName)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.write(reinterpret_cast<const char*>(zip.data()), qint64(zip.size()));
    file.flush();
    unzFile uf = unzOpen64(file.fileName().toLocal8Bit().constData());
    if (!uf)
        return {};
    std::string text;
    char entry[256] = {};
    unz_file_info64 info{};
    if (unzGoToFirstFile(uf) == UNZ_OK
        && unzGetCurrentFileInfo64(uf, &info, entry, sizeof entry, nullptr, 0, nullptr, 0) == UNZ_OK
        && unzOpenCurrentFile(uf) == UNZ_OK) {
        text.resize(size_t(info.uncompressed_size));
        unzReadCurrentFile(uf, text.data(), unsigned(text.size()));
        unzCloseCurrentFile(uf);
        if (entryName)
            *entryName = entry;
    }
    unzClose(uf);
    return text;
}

std::string fetchDescription(GvcpTestClient& client)
{
    auto url = client.readMem(0x0200, 512);
    if (!url)
        return {};
    std::string text(reinterpret_cast<const char*>(url->data()));
    size_t semi1 = text.find(';'), semi2 = text.find(';', semi1 + 1);
    if (semi1 == std::string::npos || semi2 == std::string::npos)
        return {};
    uint32_t address = uint32_t(std::stoul(text.substr(semi1 + 1, semi2 - semi1 - 1), nullptr, 16));
    uint32_t length = uint32_t(std::stoul(text.substr(semi2 + 1), nullptr, 16));
    auto zip = client.readMem(address, length);
    if (!zip)
        return {};
    return unzipFirst(*zip, nullptr);
}

Description::Description(const std::string& xml) : m_doc(std::make_unique<tinyxml2::XMLDocument>())
{
    m_doc->Parse(xml.data(), xml.size());
}

Description::~Description() = default;

bool Description::valid() const { return !m_doc->Error() && m_doc->RootElement(); }

const tinyxml2::XMLElement* Description::node(const std::string& name) const
{
    if (!valid())
        return nullptr;
    for (auto* e = m_doc->RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        if (const char* n = e->Attribute("Name"); n && name == n)
            return e;
    return nullptr;
}

std::optional<uint32_t> Description::address(const std::string& name) const
{
    const auto* e = node(name);
    if (!e)
        return std::nullopt;
    if (auto* a = e->FirstChildElement("Address"))
        return uint32_t(std::stoul(a->GetText(), nullptr, 0));
    if (auto* p = e->FirstChildElement("pValue"))
        return address(p->GetText());
    return std::nullopt;
}

std::optional<uint32_t> Description::length(const std::string& name) const
{
    const auto* e = node(name);
    if (!e)
        return std::nullopt;
    if (auto* l = e->FirstChildElement("Length"))
        return uint32_t(std::stoul(l->GetText(), nullptr, 0));
    if (auto* p = e->FirstChildElement("pValue"))
        return length(p->GetText());
    return std::nullopt;
}

std::optional<int64_t> Description::enumValue(const std::string& enumeration, const std::string& entry) const
{
    const auto* e = node(enumeration);
    if (!e)
        return std::nullopt;
    for (auto* x = e->FirstChildElement("EnumEntry"); x; x = x->NextSiblingElement("EnumEntry"))
        if (entry == x->Attribute("Name"))
            return std::stoll(x->FirstChildElement("Value")->GetText(), nullptr, 0);
    return std::nullopt;
}

bool FileChannelClient::connect(uint32_t localIp, uint32_t ip, uint16_t port)
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(localIp);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(ip);
    a.sin_port = htons(port);
    return ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
}

FileChannelClient::~FileChannelClient()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FileChannelClient::sendRaw(const Bytes& bytes)
{
    return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
}

bool FileChannelClient::readAll(uint8_t* buf, size_t n, int timeoutMs)
{
    size_t got = 0;
    while (got < n) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return false;
        ssize_t r = ::recv(m_fd, buf + got, n - got, 0);
        if (r <= 0)
            return false;
        got += size_t(r);
    }
    return true;
}

bool FileChannelClient::closedByPeer(int timeoutMs)
{
    pollfd p{m_fd, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
    uint8_t b;
    return ::recv(m_fd, &b, 1, 0) <= 0; // closed, or reset with our bytes unread
}

std::optional<FileChannelClient::Ack> FileChannelClient::command(uint16_t command, uint16_t id, const Bytes& payload,
                                                                 bool skipPending)
{
    Bytes packet{0x42, 0x01};
    append16(packet, command);
    append32(packet, uint32_t(payload.size()));
    append16(packet, 0);
    append16(packet, id);
    packet.insert(packet.end(), payload.begin(), payload.end());
    if (!sendRaw(packet))
        return std::nullopt;
    return answer(skipPending);
}

std::optional<FileChannelClient::Ack> FileChannelClient::answer(bool skipPending)
{
    for (;;) {
        uint8_t h[12];
        if (!readAll(h, 12, kAnswerMs))
            return std::nullopt;
        Ack ack;
        ack.status = be16(h);
        ack.command = be16(h + 2);
        ack.ackId = be16(h + 10);
        ack.payload.resize(be32(h + 4));
        if (!ack.payload.empty() && !readAll(ack.payload.data(), ack.payload.size(), kAnswerMs))
            return std::nullopt;
        if (skipPending && ack.command == 0x0089)
            continue;
        return ack;
    }
}

std::optional<Bytes> FileChannelClient::readMem(uint32_t address, uint32_t count, uint16_t* status)
{
    Bytes p;
    append32(p, address);
    append32(p, count);
    auto ack = command(0x0084, ++m_id, p);
    if (!ack)
        return std::nullopt;
    if (status)
        *status = ack->status;
    if (ack->status != 0 || ack->payload.size() < 4)
        return std::nullopt;
    return Bytes(ack->payload.begin() + 4, ack->payload.end());
}

uint16_t FileChannelClient::writeMem(uint32_t address, const Bytes& data)
{
    Bytes p;
    append32(p, address);
    p.insert(p.end(), data.begin(), data.end());
    auto ack = command(0x0086, ++m_id, p);
    if (!ack)
        return 0xFFFF;
    if (ack->status == 0 && (ack->payload.size() != 4 || be32(ack->payload.data()) != data.size()))
        return 0xFFFE;
    return ack->status;
}

DeviceFiles::DeviceFiles(const Description& d, Reader read, Writer write, uint32_t piece)
    : m_d(d), m_read(std::move(read)), m_write(std::move(write)), m_piece(piece)
{
}

uint16_t DeviceFiles::open(const std::string& name, uint32_t operation, uint32_t size)
{
    auto selector = m_d.enumValue("LoFileSelector", name);
    if (!selector)
        return 0xFFF0;
    Bytes block;
    append32(block, uint32_t(*selector));
    append32(block, operation);
    append32(block, size);
    return m_write(*m_d.address("LoFileOperation"), block);
}

std::optional<uint32_t> DeviceFiles::openRead(const std::string& name, uint16_t* status)
{
    uint16_t s = open(name, uint32_t(*m_d.enumValue("LoFileOperationSelector", "Read")), 0);
    if (status)
        *status = s;
    if (s != 0)
        return std::nullopt;
    auto size = m_read(*m_d.address("LoFileSize"), 4);
    if (!size)
        return std::nullopt;
    return be32(size->data());
}

std::optional<Bytes> DeviceFiles::read(const std::string& name)
{
    auto size = openRead(name);
    if (!size)
        return std::nullopt;
    Bytes out;
    uint32_t window = *m_d.address("LoFileAccessBuffer");
    while (out.size() < *size) {
        uint32_t piece = std::min<uint32_t>(*size - uint32_t(out.size()), m_piece);
        Bytes seek;
        append32(seek, uint32_t(out.size()));
        append32(seek, piece);
        if (m_write(*m_d.address("LoFileSeek"), seek) != 0)
            return std::nullopt;
        auto data = m_read(window, (piece + 3) & ~3u);
        if (!data)
            return std::nullopt;
        out.insert(out.end(), data->begin(), data->begin() + piece);
    }
    return out;
}

uint16_t DeviceFiles::write(const std::string& name, const Bytes& bytes)
{
    uint16_t s = open(name, uint32_t(*m_d.enumValue("LoFileOperationSelector", "Write")), uint32_t(bytes.size()));
    if (s != 0)
        return s;
    uint32_t window = *m_d.address("LoFileAccessBuffer");
    for (uint32_t done = 0; done < bytes.size();) {
        uint32_t piece = std::min<uint32_t>(uint32_t(bytes.size()) - done, m_piece);
        Bytes seek;
        append32(seek, done);
        append32(seek, piece);
        if ((s = m_write(*m_d.address("LoFileSeek"), seek)) != 0)
            return s;
        if ((s = m_write(window, Bytes(bytes.begin() + done, bytes.begin() + done + piece))) != 0)
            return s;
        done += piece;
    }
    return 0;
}

} // namespace camsim::test
