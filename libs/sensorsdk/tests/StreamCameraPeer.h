#pragma once
// A camera's end of the result stream for tests and benchmarks: connects
// from a chosen loopback address and writes headers and payloads.
#include <sys/socket.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "GVMPModule/StreamProtocol.h"
#include "NetModule/Socket.h"

namespace tqvs::test {

class StreamCameraPeer {
public:
    bool Connect(uint32_t fromIp, uint32_t serverIp, uint16_t serverPort)
    {
        m_socket = Socket::Tcp();
        return m_socket.Valid() && m_socket.Bind(fromIp, 0) && m_socket.Connect(serverIp, serverPort);
    }
    bool Write(const void* data, size_t length)
    {
        auto* bytes = static_cast<const uint8_t*>(data);
        while (length > 0) {
            const ssize_t n = ::send(m_socket.fd(), bytes, length, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            bytes += n;
            length -= static_cast<size_t>(n);
        }
        return true;
    }
    bool Write(const std::vector<uint8_t>& data) { return Write(data.data(), data.size()); }
    bool WriteHeader(const stream::HeaderFields& fields)
    {
        uint8_t header[stream::kHeaderSize];
        stream::EncodeHeader(fields, header);
        return Write(header, sizeof header);
    }
    // A Mono8 image of width x height with `chunk` bytes of chunk data; the
    // payload's bytes follow from the block id so a reader can check them.
    bool WriteImageFrame(uint64_t blockId, uint32_t width, uint32_t height, uint32_t chunk)
    {
        stream::HeaderFields fields;
        fields.blockId = blockId;
        fields.pixelFormat = kMono8;
        fields.width = width;
        fields.height = height;
        fields.payloadLength = width * height + chunk;
        fields.timestamp = blockId * 1000;
        return WriteHeader(fields) && Write(Payload(blockId, fields.payloadLength));
    }
    static std::vector<uint8_t> Payload(uint64_t blockId, size_t length)
    {
        std::vector<uint8_t> payload(length);
        for (size_t i = 0; i < length; ++i)
            payload[i] = static_cast<uint8_t>(blockId * 31 + i * 7);
        return payload;
    }
    void Close() { m_socket.Close(); }
    int fd() const { return m_socket.fd(); }

    static constexpr uint32_t kMono8 = 0x01080001;

private:
    Socket m_socket;
};

} // namespace tqvs::test
