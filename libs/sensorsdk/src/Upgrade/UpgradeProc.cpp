#include "Upgrade/UpgradeProc.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "GVCPModule/GvcpProtocol.h"
#include "Log/SdkLog.h"
#include "SdkResult.h"
#include "TqVisionSensorControl.h"
#include "Upgrade/UpgradeProtocol.h"

namespace tqvs {
namespace {
constexpr size_t kMaxPathLength = 255;
constexpr int kStartTries = 10;
constexpr int kDataTries = 10;
constexpr int kEndTries = 3;
// Silence after the camera passed this share means it restarts with the new firmware.
constexpr int kFinishingProgress = 80;
} // namespace

UpgradeProc::UpgradeProc(std::string devId, Timing timing)
    : m_devId(std::move(devId)), m_timing(timing), m_result(Code(TQ_VS_E_SDK_CALLORDER)),
      m_payloadSize(upgrade::kDefaultPayloadSize)
{
}

void UpgradeProc::Reset()
{
    m_running = false;
    m_stop.Set();
    m_stopWake.Raise();
    m_thread.Join();
    m_sendProgress = 0;
    m_deviceProgress = 0;
    m_result = Code(TQ_VS_E_SDK_CALLORDER);
    m_sequence = 1;
    m_deviceIp = 0;
    std::vector<uint8_t>().swap(m_file);
    m_socket.reset();
    m_path.clear();
}

int UpgradeProc::SetFirmwarePath(const char* path)
{
    if (!path || std::char_traits<char>::length(path) > kMaxPathLength)
        return Code(TQ_VS_E_SDK_PARAMETER);
    m_path = path;
    return 0;
}

int UpgradeProc::SetPacketSize(uint32_t bytes)
{
    if (bytes < upgrade::kMinPacketSize || bytes > upgrade::kMaxPacketSize)
        return Code(TQ_VS_E_SDK_PARAMETER);
    if (m_running)
        return Code(TQ_VS_E_SDK_CALLORDER);
    m_payloadSize = bytes - upgrade::kPacketOverhead;
    return 0;
}

int UpgradeProc::Progress(uint32_t* percent) const
{
    if (percent)
        *percent = static_cast<uint32_t>((m_sendProgress + m_deviceProgress) * 50 / 100);
    return m_result;
}

int UpgradeProc::ReadFirmware()
{
    std::ifstream file(m_path, std::ios::binary | std::ios::ate);
    if (!file) {
        SDK_LOG(kLogError, m_devId.c_str(), "Open [%s] fail [0x%x]", m_path.c_str(), Code(TQ_VS_E_SDK_RESOURCE));
        return Code(TQ_VS_E_SDK_RESOURCE);
    }
    const std::streamoff size = file.tellg();
    if (size < 0)
        return Code(TQ_VS_E_SDK_RESOURCE);
    m_file.resize(static_cast<size_t>(size));
    file.seekg(0);
    if (size > 0 && !file.read(reinterpret_cast<char*>(m_file.data()), size))
        return Code(TQ_VS_E_SDK_RESOURCE);
    return 0;
}

int UpgradeProc::Start(uint32_t hostIp, uint32_t deviceIp, Mode mode)
{
    if (m_running)
        return Code(TQ_VS_E_NET_BUSY);
    m_thread.Join(); // the last upgrade's thread has ended; collect it
    m_mode = mode;
    m_deviceIp = deviceIp;
    if (!m_socket) {
        auto socket = std::make_unique<NetUDP>(m_devId);
        if (socket->Init(false, 0) != 0) {
            SDK_LOG(kLogError, m_devId.c_str(), "Init UpgNet Socket fail [0x%x]", Code(TQ_VS_E_NET_ERROR));
            return Code(TQ_VS_E_NET_ERROR);
        }
        // Bound to the host adapter and connected, so only the camera's replies arrive.
        if (socket->Connect(hostIp, 0, deviceIp, upgrade::kPort) != 0) {
            SDK_LOG(kLogError, m_devId.c_str(), "Upgarde device fail! SetConnect NetExport[0x%x], devIP[0x%x]",
                    hostIp, deviceIp);
            return Code(TQ_VS_E_NET_ERROR);
        }
        m_socket = std::move(socket);
    }
    if (mode == kSendFile) {
        try {
            if (int ret = ReadFirmware(); ret != 0)
                return ret;
        } catch (const std::bad_alloc&) {
            return Code(TQ_VS_E_SDK_RESOURCE);
        }
    }
    m_result = 0;
    m_stop.Reset();
    m_stopWake.Clear();
    m_running = true;
    if (!m_thread.Start([this] { Run(); }, ThreadPriority::Highest)) {
        m_running = false;
        return Code(TQ_VS_E_SDK_RESOURCE);
    }
    return 0;
}

bool UpgradeProc::Pause(uint32_t ms)
{
    return !m_stop.Wait(ms);
}

int UpgradeProc::Send(const std::vector<uint8_t>& packet)
{
    return m_socket->Send(packet.data(), packet.size(), m_deviceIp, upgrade::kPort);
}

int UpgradeProc::Exchange(const std::vector<uint8_t>& packet, uint32_t replyUs, int tries)
{
    uint8_t reply[upgrade::kReplyBufferSize];
    uint32_t packetErrors = 0;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (!m_running)
            return Code(TQ_VS_E_SDK_CALLORDER); // reset meanwhile: nothing more is sent
        const int sent = Send(packet);
        if (sent <= 0) {
            SDK_LOG(kLogError, m_devId.c_str(), "UDP_Writen fail! presend[%d], actually[%d], cameraIP[0x%x]",
                    static_cast<int>(packet.size()), sent, m_deviceIp);
            return Code(TQ_VS_E_NET_ERROR);
        }
        uint32_t senderIp = 0;
        uint16_t senderPort = 0;
        const int n = m_socket->Receive(reply, sizeof reply, &senderIp, &senderPort, replyUs, &m_stopWake);
        if (!m_running)
            return Code(TQ_VS_E_SDK_CALLORDER);
        if (n == 0) {
            SDK_LOG(kLogError, m_devId.c_str(), "UDP_ReadnTimeout[%d]ms", static_cast<int>(replyUs));
            continue;
        }
        if (n < 0)
            return Code(TQ_VS_E_NET_ERROR);
        upgrade::Reply answer;
        if (senderIp != m_deviceIp || static_cast<size_t>(n) > sizeof reply
            || !upgrade::DecodeReply(reply, static_cast<size_t>(n), answer) || answer.sequence != m_sequence) {
            SDK_LOG(kLogError, m_devId.c_str(), "SendSeq[%d] != RecvSeq[%d]", m_sequence,
                    n >= static_cast<int>(upgrade::kHeaderSize) ? gvcp::ReadU16(reply + 6) : -1);
            continue;
        }
        switch (answer.status) {
        case upgrade::kAccepted:
            ++m_sequence;
            return 0;
        case upgrade::kPacketError:
            SDK_LOG(kLogError, m_devId.c_str(), "UPG_SER_UPG_PACKET_ERR");
            if (++packetErrors >= m_timing.packetErrorLimit)
                return Code(TQ_VS_E_NET_BUSY);
            Pause(m_timing.packetErrorWaitMs); // a reset ends it, and the next try sees that
            attempt = -1; // the packet gets all its tries again
            continue;
        case upgrade::kNotReady:
            SDK_LOG(kLogError, m_devId.c_str(), "UPG_SER_UPG_NOT_READY");
            return Code(TQ_VS_E_NET_BUSY);
        case upgrade::kCheckError:
            SDK_LOG(kLogError, m_devId.c_str(), "UPG_SER_UPG_CHK_ERR");
            return Code(TQ_VS_E_UPG_FILE_MISMATCH);
        default:
            return Code(TQ_VS_E_SDK_UNKNOWN);
        }
    }
    SDK_LOG(kLogError, m_devId.c_str(), "Try Count[%d]", tries);
    return Code(TQ_VS_E_NET_BUSY);
}

bool UpgradeProc::SendFile()
{
    if (m_file.empty()) {
        m_result = Code(TQ_VS_E_SDK_CALLORDER);
        return false;
    }
    const size_t length = m_file.size();
    const size_t packets = (length + m_payloadSize - 1) / m_payloadSize + 2;
    const double step = 100.0 / static_cast<double>(packets);
    m_sendProgress = 0;

    int ret = Exchange(upgrade::EncodePacket(upgrade::kStart, m_sequence), m_timing.startReplyUs, kStartTries);
    if (ret != 0) {
        m_result = ret;
        return false;
    }
    double progress = step;
    m_sendProgress = static_cast<int>(progress);
    for (size_t offset = 0; offset < length; offset += m_payloadSize) {
        const size_t piece = std::min<size_t>(m_payloadSize, length - offset);
        ret = Exchange(upgrade::EncodePacket(upgrade::kData, m_sequence, m_file.data() + offset, piece),
                       m_timing.dataReplyUs, kDataTries);
        if (ret != 0) {
            m_result = ret;
            return false;
        }
        progress += step;
        m_sendProgress = static_cast<int>(progress);
    }
    if (Exchange(upgrade::EncodePacket(upgrade::kEnd, m_sequence), m_timing.endReplyUs, kEndTries) != 0) {
        SDK_LOG(kLogWarning, m_devId.c_str(), "Send end packet fail");
        ++m_sequence; // the end packet moves the sequence on either way
    }
    m_sendProgress = 100;
    return true;
}

void UpgradeProc::PollDevice()
{
    uint8_t reply[upgrade::kReplyBufferSize];
    uint32_t queries = 0;
    uint32_t unanswered = 0;
    int result = 0;
    while (m_running && unanswered < m_timing.pollLimit) {
        if (++queries >= m_timing.pollLimit) {
            result = Code(TQ_VS_E_UPG_INNER_ERROR);
            break;
        }
        const int sent = Send(upgrade::EncodePacket(upgrade::kProgressQuery, m_sequence));
        if (sent < 0) {
            result = Code(TQ_VS_E_NET_ERROR);
            break;
        }
        if (sent == 0)
            continue;
        uint32_t senderIp = 0;
        uint16_t senderPort = 0;
        const int n = m_socket->Receive(reply, sizeof reply, &senderIp, &senderPort, m_timing.pollReplyUs,
                                        &m_stopWake);
        if (!m_running)
            break;
        if (n == 0) {
            ++unanswered;
            continue;
        }
        if (n < 0) {
            result = Code(TQ_VS_E_NET_ERROR);
            break;
        }
        upgrade::Reply answer;
        if (senderIp == m_deviceIp && static_cast<size_t>(n) <= sizeof reply
            && upgrade::DecodeReply(reply, static_cast<size_t>(n), answer) && answer.sequence == m_sequence) {
            if (answer.status == upgrade::kQuerySeen) {
                ++m_sequence;
            } else if (answer.status == upgrade::kQueryProgress) {
                if (answer.progress < m_deviceProgress && answer.progress == 0) {
                    result = Code(TQ_VS_E_UPG_INNER_ERROR);
                    break;
                }
                ++m_sequence;
                // Only a change restarts the count: a camera stuck at one value must end the upgrade.
                if (answer.progress != m_deviceProgress)
                    queries = 0;
                m_deviceProgress = answer.progress;
            }
        }
        const int progress = m_deviceProgress;
        if (progress == upgrade::kDone)
            break;
        if (progress == upgrade::kInstallFailed) {
            result = Code(TQ_VS_E_UPG_INNER_ERROR);
            break;
        }
        if (progress == upgrade::kMismatch) {
            result = Code(TQ_VS_E_UPG_FILE_MISMATCH);
            break;
        }
        if (progress == upgrade::kBusy) {
            result = Code(TQ_VS_E_NET_BUSY);
            break;
        }
        if (!Pause(m_timing.pollIntervalMs))
            break;
        unanswered = 0;
    }
    const int progress = m_deviceProgress;
    if (progress > kFinishingProgress && progress < upgrade::kDone) {
        m_deviceProgress = upgrade::kDone;
        result = 0;
    } else if (result == 0 && progress != upgrade::kDone && unanswered >= m_timing.pollLimit) {
        // A camera that went silent early has not installed anything.
        SDK_LOG(kLogError, m_devId.c_str(), "Device Stopped Answering, Progress[%d]", progress);
        result = Code(TQ_VS_E_NET_BUSY);
    }
    m_result = result;
}

void UpgradeProc::Run()
{
    if (m_mode == kSendFile) {
        const bool sent = SendFile();
        // Not needed for the installation, which may take minutes, nor
        // after it: the next upgrade reads its file again.
        std::vector<uint8_t>().swap(m_file);
        if (!sent) {
            m_running = false;
            return;
        }
    }
    PollDevice();
    m_running = false;
}

} // namespace tqvs
