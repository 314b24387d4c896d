#pragma once
// A scripted control-channel peer on a loopback address: the test decides,
// request by request, which datagrams go back. Used where the simulated
// camera cannot be made to misbehave in the way a case needs.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tqvs::test {

struct FakeRequest {
    uint16_t command = 0;
    uint16_t requestId = 0;
    uint32_t address = 0;
    uint16_t count = 0; // READMEM byte count
    std::vector<uint8_t> bytes;
};

struct FakeReply {
    std::vector<uint8_t> bytes;
    int delayMs = 0;
};

// An acknowledge datagram: status, command, announced length, id, payload.
std::vector<uint8_t> MakeAck(uint16_t status, uint16_t command, uint16_t ackId, const std::vector<uint8_t>& payload);
std::vector<uint8_t> U32(uint32_t value);

class FakeDevice {
public:
    using Script = std::function<std::vector<FakeReply>(const FakeRequest&)>;

    static constexpr uint32_t kIp = 0x7F000005; // 127.0.0.5
    static constexpr uint16_t kPort = 3966;

    explicit FakeDevice(Script script, uint16_t port = kPort);
    ~FakeDevice();
    std::vector<FakeRequest> Requests() const;

private:
    void Serve();

    Script m_script;
    int m_fd = -1;
    std::atomic<bool> m_running{true};
    mutable std::mutex m_mutex;
    std::vector<FakeRequest> m_requests;
    std::thread m_thread;
};

} // namespace tqvs::test
