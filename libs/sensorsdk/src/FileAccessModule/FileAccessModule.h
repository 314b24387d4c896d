#pragma once
// The device-file TCP channel: memory reads and writes of up to 1 MiB per
// command over one TCP connection to the port the camera publishes. The node
// map's "FilePort" sends its register traffic here.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "FileAccessModule/FileChannelProtocol.h"
#include "NetModule/NetTCP.h"
#include "os/Deadline.h"

namespace tqvs {

class FileAccessModule {
public:
    // `pendingBudgetMs`: what pending acknowledges may add to a command.
    explicit FileAccessModule(std::string devTag, uint32_t pendingBudgetMs = kPendingBudgetMs);
    FileAccessModule(const FileAccessModule&) = delete;
    FileAccessModule& operator=(const FileAccessModule&) = delete;

    // One attempt, no retries; an open connection is closed first.
    int Connect(uint32_t deviceIp, uint16_t port);
    // Also called from the heartbeat thread when the device is lost.
    void Close();
    bool Connected() const { return m_connected; }

    // The control channel's heartbeat timeout (ms): sets the reply timeout.
    void SetTimeoutBase(uint32_t timeoutMs) { m_timeoutBaseMs = timeoutMs; }
    // Whether statuses map through the device's error-text table.
    void SetDeviceCodeMode(bool loaded) { m_deviceCodes = loaded; }

    // `bytesRead` and `bytesWritten` accumulate what really moved.
    int GVCP_ReadMem(uint32_t address, uint32_t count, void* buffer, uint32_t bufferSize, uint32_t* bytesRead);
    int GVCP_WriteMem(uint32_t address, const void* data, uint32_t length, uint32_t* bytesWritten);

    // Reply timeout (µs) for a heartbeat timeout of `timeoutMs`.
    static uint32_t ReplyTimeoutUs(uint32_t timeoutMs);

private:
    struct Answer {
        filechannel::AckHeader header;
        bool found = false; // false when 8 acknowledges went by without the answer
    };

    // Fixes the deadline of one command moving `bytes` of data.
    void StartCommand(uint32_t bytes);
    int TCP_Writen(const void* data, size_t length);
    int TCP_ReadnTimeout(void* buffer, size_t length, uint32_t timeoutUs, size_t& received);
    // Reads and discards `length` bytes as long as they keep coming.
    int Drain(uint64_t length, uint32_t timeoutUs);
    // Waits for the acknowledge of `requestId`, honouring one pending
    // acknowledge and draining stale ones.
    int AwaitAnswer(uint16_t requestId, uint32_t& timeoutUs, Answer& answer);
    int ReadMemTransaction(uint32_t address, uint32_t count, uint8_t* buffer, uint32_t& received, uint16_t& status);
    // One part of a command; `isHeader` marks the command header, which gets the next request id.
    int GVCP_Write(const uint8_t* part, size_t length, bool isHeader, bool waitAck, uint32_t* written,
                   uint16_t* status);
    uint16_t NextRequestId();
    int MapStatus(uint16_t status) const;

    const std::string m_devTag;
    const uint32_t m_pendingBudgetMs;
    std::mutex m_lock; // one command at a time; close waits for it
    std::unique_ptr<NetTCP> m_socket;
    uint32_t m_requestId = 0;
    uint16_t m_currentId = 0;
    CommandDeadline m_deadline{0, 0}; // of the command under way
    uint32_t m_deviceIp = 0;
    uint16_t m_devicePort = 0;
    std::atomic<bool> m_connected{false};
    std::atomic<uint32_t> m_timeoutBaseMs{0};
    std::atomic<bool> m_deviceCodes{false};
};

} // namespace tqvs
