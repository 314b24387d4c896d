#pragma once
// Test helpers above the raw packets: the camera's description read back and
// searched, the device-file TCP channel, a stream server and an event sink.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "GvcpTestClient.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}

namespace camsim::test {

// The first file of a zip archive (and its name).
std::string unzipFirst(const Bytes& zip, std::string* entryName);
// Reads the zipped description through the first URL and unzips it.
std::string fetchDescription(GvcpTestClient& client);

// Looks up nodes of a description by name.
class Description {
public:
    explicit Description(const std::string& xml);
    ~Description();
    bool valid() const;
    // Address of a register node (IntReg, Register, StringReg...) or of the
    // register behind a feature's pValue.
    std::optional<uint32_t> address(const std::string& name) const;
    std::optional<uint32_t> length(const std::string& name) const;
    std::optional<int64_t> enumValue(const std::string& enumeration, const std::string& entry) const;

private:
    const tinyxml2::XMLElement* node(const std::string& name) const;
    std::unique_ptr<tinyxml2::XMLDocument> m_doc;
};

// The device-file channel: 12-byte headers, 32-bit lengths.
class FileChannelClient {
public:
    bool connect(uint32_t localIp, uint32_t ip, uint16_t port);
    ~FileChannelClient();
    struct Ack {
        uint16_t status = 0xFFFF;
        uint16_t command = 0;
        uint16_t ackId = 0;
        Bytes payload;
    };
    std::optional<Ack> command(uint16_t command, uint16_t id, const Bytes& payload, bool skipPending = true);
    // The next answer on the channel.
    std::optional<Ack> answer(bool skipPending = true);
    std::optional<Bytes> readMem(uint32_t address, uint32_t count, uint16_t* status = nullptr);
    uint16_t writeMem(uint32_t address, const Bytes& data);
    bool sendRaw(const Bytes& bytes);
    bool closedByPeer(int timeoutMs);

private:
    bool readAll(uint8_t* buf, size_t n, int timeoutMs);
    int m_fd = -1;
    uint16_t m_id = 0;
};

// Device files through the Lo* blocks, over either transport.
class DeviceFiles {
public:
    using Reader = std::function<std::optional<Bytes>(uint32_t address, uint32_t count)>;
    using Writer = std::function<uint16_t(uint32_t address, const Bytes& data)>;
    DeviceFiles(const Description& d, Reader read, Writer write, uint32_t piece);
    // Opens for reading and returns the size, or the status of the failure.
    std::optional<uint32_t> openRead(const std::string& name, uint16_t* status = nullptr);
    std::optional<Bytes> read(const std::string& name);
    uint16_t write(const std::string& name, const Bytes& bytes);

private:
    uint16_t open(const std::string& name, uint32_t operation, uint32_t size);
    const Description& m_d;
    Reader m_read;
    Writer m_write;
    uint32_t m_piece;
};

} // namespace camsim::test
