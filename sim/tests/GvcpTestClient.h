#pragma once
// The tests' own GVCP peer. Packets are assembled here byte by byte, apart
// from the camera's encoder, so a mistake in one does not hide in the other.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace camsim::test {

using Bytes = std::vector<uint8_t>;

uint16_t be16(const uint8_t* p);
uint32_t be32(const uint8_t* p);
void append16(Bytes& b, uint16_t v);
void append32(Bytes& b, uint32_t v);
uint32_t ipv4(const char* text);

struct Datagram {
    Bytes bytes;
    uint32_t fromIp = 0;
    uint16_t fromPort = 0;
    uint16_t status() const { return be16(bytes.data()); }
    uint16_t command() const { return be16(bytes.data() + 2); }
    uint16_t length() const { return be16(bytes.data() + 4); }
    uint16_t ackId() const { return be16(bytes.data() + 6); }
    const uint8_t* payload() const { return bytes.data() + 8; }
};

// GVCP command packets.
Bytes commandPacket(uint8_t flags, uint16_t command, uint16_t requestId, const Bytes& payload = {});
Bytes readRegPacket(uint16_t requestId, uint32_t address);
Bytes writeRegPacket(uint16_t requestId, uint32_t address, uint32_t value);
Bytes readMemPacket(uint16_t requestId, uint32_t address, uint16_t count);
Bytes writeMemPacket(uint16_t requestId, uint32_t address, const Bytes& data);
// The 52-byte privilege block: 1, user name (16), password digest (32).
Bytes privilegeBlock(const std::string& user, const std::string& digest);
std::string md5Hex(const std::string& text);

class GvcpTestClient {
public:
    explicit GvcpTestClient(const char* localIp = "127.0.0.1", uint16_t localPort = 0);
    ~GvcpTestClient();
    GvcpTestClient(const GvcpTestClient&) = delete;
    GvcpTestClient& operator=(const GvcpTestClient&) = delete;

    bool send(uint32_t ip, uint16_t port, const Bytes& packet);
    std::optional<Datagram> receive(int timeoutMs);
    // Sends and waits for the acknowledge with the same id (skipping pending
    // acknowledges when `skipPending`).
    std::optional<Datagram> transact(uint32_t ip, uint16_t port, const Bytes& packet, int timeoutMs = 500,
                                     bool skipPending = true);
    // As a client does: the same packet again when no answer comes.
    std::optional<Datagram> request(const Bytes& packet);

    // Shorthands against one camera's control channel; the id counts up.
    void target(uint32_t ip, uint16_t port = 3966)
    {
        m_ip = ip;
        m_port = port;
    }
    std::optional<uint32_t> readReg(uint32_t address, uint16_t* status = nullptr);
    uint16_t writeReg(uint32_t address, uint32_t value);
    std::optional<Bytes> readMem(uint32_t address, uint32_t count, uint16_t* status = nullptr);
    uint16_t writeMem(uint32_t address, const Bytes& data);
    uint16_t login(const std::string& user, const std::string& password);
    uint16_t nextId() { return m_nextId == 0xFFFF ? (m_nextId = 1) : m_nextId++; }

    uint16_t localPort() const;

private:
    int m_fd = -1;
    uint32_t m_ip = 0;
    uint16_t m_port = 3966;
    uint16_t m_nextId = 1;
};

} // namespace camsim::test
