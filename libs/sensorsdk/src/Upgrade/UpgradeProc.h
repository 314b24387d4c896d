#pragma once
// Firmware upgrade over the upgrade channel: sends the firmware file in
// numbered packets (or only follows an upgrade the camera already has), then
// polls the camera's installation progress, all on a thread of its own. The
// result and the percentages are read from other threads at any time.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "NetModule/NetUDP.h"
#include "os/OsHelpers.h"

namespace tqvs {

// Waits and limits of the upgrade exchange; the defaults are the camera's.
struct UpgradeTiming {
    uint32_t startReplyUs = 500000;
    uint32_t dataReplyUs = 1000000;
    uint32_t endReplyUs = 500000;
    uint32_t pollReplyUs = 500000;
    uint32_t packetErrorWaitMs = 1000;
    uint32_t pollIntervalMs = 500;
    uint32_t pollLimit = 240;        // polls without change, or unanswered in a row
    uint32_t packetErrorLimit = 10;  // "packet error" replies in a row for one packet
};

class UpgradeProc {
public:
    enum Mode { kPollOnly = 0, kSendFile = 1 };

    using Timing = UpgradeTiming;

    explicit UpgradeProc(std::string devId, Timing timing = Timing());
    ~UpgradeProc() { Reset(); }
    UpgradeProc(const UpgradeProc&) = delete;
    UpgradeProc& operator=(const UpgradeProc&) = delete;

    // Ends a running upgrade at its next step (a pause ends at once, nothing
    // is sent after it), then forgets everything of it.
    void Reset();
    void SetDeviceIp(uint32_t ip) { m_deviceIp = ip; }
    // TQ_VS_E_SDK_PARAMETER for a null path or one of 256 characters or more.
    int SetFirmwarePath(const char* path);
    int SetPacketSize(uint32_t bytes);
    uint32_t PayloadSize() const { return m_payloadSize; }
    int Start(uint32_t hostIp, uint32_t deviceIp, Mode mode);
    // The current result; percent is the mean of the send and device shares.
    int Progress(uint32_t* percent) const;
    bool Busy() const { return m_running; }
    // The firmware bytes kept in memory: only while they are being sent
    // (read it when not busy).
    size_t FileBytesHeld() const { return m_file.capacity(); }
    int SendProgress() const { return m_sendProgress; }

private:
    void Run();
    bool SendFile();
    void PollDevice();
    // One packet until its reply: an SDK code.
    int Exchange(const std::vector<uint8_t>& packet, uint32_t replyUs, int tries);
    int Send(const std::vector<uint8_t>& packet);
    // A pause the camera asks for: false when a reset ended it first.
    bool Pause(uint32_t ms);
    int ReadFirmware();

    const std::string m_devId;
    const Timing m_timing;
    std::atomic<bool> m_running{false};
    SdkEvent m_stop{true}; // set by a reset, cleared by a start
    WakeSignal m_stopWake; // the same for a reply wait
    SdkThread m_thread;
    std::atomic<int> m_result;
    std::atomic<int> m_sendProgress{0};
    std::atomic<int> m_deviceProgress{0};
    uint32_t m_deviceIp = 0;
    std::unique_ptr<NetUDP> m_socket;
    std::string m_path;
    std::vector<uint8_t> m_file;
    uint16_t m_sequence = 1;
    uint32_t m_payloadSize;
    Mode m_mode = kSendFile;
};

} // namespace tqvs
