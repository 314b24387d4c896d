#include "FakeDevice.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tqvs::test {

std::vector<uint8_t> U32(uint32_t value)
{
    return {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

std::vector<uint8_t> MakeAck(uint16_t status, uint16_t command, uint16_t ackId, const std::vector<uint8_t>& payload)
{
    const size_t length = payload.size();
    const uint8_t header[8] = {uint8_t(status >> 8), uint8_t(status), uint8_t(command >> 8), uint8_t(command),
                               uint8_t(length >> 8), uint8_t(length), uint8_t(ackId >> 8), uint8_t(ackId)};
    std::vector<uint8_t> ack(sizeof header + length);
    std::copy(header, header + sizeof header, ack.begin());
    std::copy(payload.begin(), payload.end(), ack.begin() + sizeof header);
    return ack;
}

FakeDevice::FakeDevice(Script script, uint16_t port) : m_script(std::move(script))
{
    m_fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(kIp);
    address.sin_port = htons(port);
    if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("fake device cannot bind 127.0.0.5:" + std::to_string(port));
    m_thread = std::thread([this] { Serve(); });
}

FakeDevice::~FakeDevice()
{
    m_running = false;
    m_thread.join();
    close(m_fd);
}

std::vector<FakeRequest> FakeDevice::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void FakeDevice::Serve()
{
    while (m_running) {
        pollfd entry {m_fd, POLLIN, 0};
        if (poll(&entry, 1, 20) <= 0)
            continue;
        uint8_t buffer[2048];
        sockaddr_in from {};
        socklen_t fromLength = sizeof from;
        ssize_t n = recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n < 8)
            continue;
        FakeRequest request;
        request.bytes.assign(buffer, buffer + n);
        request.command = uint16_t(buffer[2] << 8 | buffer[3]);
        request.requestId = uint16_t(buffer[6] << 8 | buffer[7]);
        if (n >= 12)
            request.address = uint32_t(buffer[8]) << 24 | uint32_t(buffer[9]) << 16 | uint32_t(buffer[10]) << 8 | buffer[11];
        if (n >= 16)
            request.count = uint16_t(buffer[14] << 8 | buffer[15]);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(request);
        }
        for (const FakeReply& reply : m_script(request)) {
            if (reply.delayMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
            sendto(m_fd, reply.bytes.data(), reply.bytes.size(), 0, reinterpret_cast<sockaddr*>(&from), fromLength);
        }
    }
}

} // namespace tqvs::test
