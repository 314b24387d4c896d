#include "camsim/HostileCamera.h"

#include <QTemporaryDir>

#include "camsim/SimulatedCamera.h"
#include "hostile/ControlRelay.h"
#include "hostile/FileRelay.h"
#include "hostile/ForgedDescription.h"
#include "hostile/RelayState.h"
#include "hostile/StreamRelay.h"
#include "net/Socket.h"

namespace camsim {

using namespace hostile;

class HostileRelay {
public:
    explicit HostileRelay(HostileOptions options) : options(std::move(options)) {}
    ~HostileRelay() { stop(); }

    bool start(std::string* error);
    void stop();

    const HostileOptions options;
    RelayState state;

private:
    std::vector<uint8_t> forgedDescription(std::string* error);

    QTemporaryDir m_scratch;
    std::unique_ptr<SimulatedCamera> m_honest;
    std::unique_ptr<StreamRelay> m_stream;
    std::unique_ptr<ControlRelay> m_control;
    std::unique_ptr<FileRelay> m_file;
};

const char* misbehaviourName(Misbehaviour m)
{
    switch (m) {
    case Misbehaviour::None: return "None";
    case Misbehaviour::UnterminatedDiscoveryTexts: return "UnterminatedDiscoveryTexts";
    case Misbehaviour::TruncatedDiscoveryAnswer: return "TruncatedDiscoveryAnswer";
    case Misbehaviour::EmptyDatagramsInDiscovery: return "EmptyDatagramsInDiscovery";
    case Misbehaviour::DiscoveryChatter: return "DiscoveryChatter";
    case Misbehaviour::DiscoveryCrowdFromItsAddress: return "DiscoveryCrowdFromItsAddress";
    case Misbehaviour::DiscoveryCrowdFromManyAddresses: return "DiscoveryCrowdFromManyAddresses";
    case Misbehaviour::WrongAcknowledges: return "WrongAcknowledges";
    case Misbehaviour::TruncatedAcknowledges: return "TruncatedAcknowledges";
    case Misbehaviour::EndlessPendingAcknowledges: return "EndlessPendingAcknowledges";
    case Misbehaviour::HugeHeartbeatTimeout: return "HugeHeartbeatTimeout";
    case Misbehaviour::HeartbeatStops: return "HeartbeatStops";
    case Misbehaviour::MalformedDescription: return "MalformedDescription";
    case Misbehaviour::CyclicDescription: return "CyclicDescription";
    case Misbehaviour::DescriptionElementFlood: return "DescriptionElementFlood";
    case Misbehaviour::DescriptionZipBomb: return "DescriptionZipBomb";
    case Misbehaviour::HugeRegisterDescription: return "HugeRegisterDescription";
    case Misbehaviour::StreamLyingLength: return "StreamLyingLength";
    case Misbehaviour::StreamReconnectsEveryFrame: return "StreamReconnectsEveryFrame";
    case Misbehaviour::TrickleFileAnswers: return "TrickleFileAnswers";
    case Misbehaviour::LyingFileAcknowledge: return "LyingFileAcknowledge";
    case Misbehaviour::EndlessFilePending: return "EndlessFilePending";
    }
    return "?";
}

std::vector<uint8_t> HostileRelay::forgedDescription(std::string* error)
{
    std::string xml;
    const std::string scratch = m_scratch.path().toStdString();
    if (!fetchDescription(state.honestIp, kHonestControlPort, scratch, xml, error))
        return {};
    return forgeDescription(options.misbehaviour, xml, scratch);
}

bool HostileRelay::start(std::string* error)
{
    const auto hostileIp = net::parseIpv4(options.address);
    const auto honestIp = net::parseIpv4(options.honestAddress);
    if (!hostileIp || !honestIp || !m_scratch.isValid()) {
        if (error)
            *error = "hostile camera: bad address or no scratch folder";
        return false;
    }
    state.misbehaviour = options.misbehaviour;
    state.hostileIp = *hostileIp;
    state.honestIp = *honestIp;
    state.silentAfterMs = options.silentAfterMs;

    CameraOptions honest = options.camera;
    honest.bindAddress = options.honestAddress;
    honest.gvcpPort = kHonestControlPort;
    if (honest.secondGvcpPort != 0)
        honest.secondGvcpPort = kHonestSecondPort;
    m_honest = std::make_unique<SimulatedCamera>(honest);
    if (!m_honest->start(error))
        return false;

    std::vector<uint8_t> forged;
    switch (options.misbehaviour) {
    case Misbehaviour::MalformedDescription:
    case Misbehaviour::CyclicDescription:
    case Misbehaviour::DescriptionZipBomb:
    case Misbehaviour::DescriptionElementFlood:
    case Misbehaviour::HugeRegisterDescription:
        forged = forgedDescription(error);
        if (forged.empty())
            return false;
        break;
    default:
        break;
    }
    m_stream = std::make_unique<StreamRelay>(state);
    if (!m_stream->start(error))
        return false;
    m_file = std::make_unique<FileRelay>(state, m_honest->fileChannelPort());
    if (!m_file->start(error))
        return false;
    m_control = std::make_unique<ControlRelay>(state, std::move(forged), m_stream->port(), m_file->port());
    return m_control->start(error);
}

void HostileRelay::stop()
{
    state.stopping = true;
    m_file.reset();
    m_control.reset();
    m_stream.reset();
    if (m_honest)
        m_honest->stop();
}

HostileCamera::HostileCamera(HostileOptions options) : m_relay(std::make_unique<HostileRelay>(std::move(options))) {}

HostileCamera::~HostileCamera() = default;

bool HostileCamera::start(std::string* error)
{
    if (m_relay->start(error))
        return true;
    m_relay->stop();
    return false;
}

void HostileCamera::stop() { m_relay->stop(); }

const HostileOptions& HostileCamera::options() const { return m_relay->options; }

HostileStatus HostileCamera::status() const
{
    const RelayState& s = m_relay->state;
    HostileStatus status;
    status.commandsRelayed = s.commandsRelayed;
    status.commandsBent = s.commandsBent;
    status.streamConnections = s.streamConnections;
    status.framesRelayed = s.framesRelayed;
    status.silent = s.silent;
    return status;
}

} // namespace camsim
