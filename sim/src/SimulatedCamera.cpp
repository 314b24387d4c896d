#include "camsim/SimulatedCamera.h"

#include "device/CameraCore.h"
#include "net/Socket.h"

namespace camsim {

SimulatedCamera::SimulatedCamera(CameraOptions options) : m_core(std::make_unique<CameraCore>(std::move(options))) {}

SimulatedCamera::~SimulatedCamera() { stop(); }

bool SimulatedCamera::start(std::string* error) { return m_core->start(error); }

void SimulatedCamera::stop() { m_core->stop(); }

bool SimulatedCamera::running() const { return m_core->running(); }

const CameraOptions& SimulatedCamera::options() const { return m_core->options(); }

std::string SimulatedCamera::address() const { return net::ipText(m_core->ip()); }

uint16_t SimulatedCamera::fileChannelPort() const { return m_core->fileChannelPort(); }

std::string SimulatedCamera::stateFolder() const { return m_core->stateFolder(); }

void SimulatedCamera::setFaults(const FaultSwitches& faults) { m_core->setFaults(faults); }

bool SimulatedCamera::releasePrivilege() { return m_core->releasePrivilege(); }

CameraStatus SimulatedCamera::status() const { return m_core->status(); }

bool SimulatedCamera::loadScheme(const std::string& schemeJson, std::string* error)
{
    return m_core->loadScheme(schemeJson, error);
}

bool SimulatedCamera::sendEvent(const std::string& name, bool extended, const std::string& data)
{
    return m_core->sendEvent(name, extended, data);
}

std::vector<WriteJournalEntry> SimulatedCamera::writeJournal() const { return m_core->writeJournal(); }

void SimulatedCamera::clearWriteJournal() { m_core->clearWriteJournal(); }

std::vector<SentOutput> SimulatedCamera::sentOutputs() const { return m_core->sentOutputs(); }

std::vector<OutputLink> SimulatedCamera::outputLinks() const { return m_core->outputLinks(); }

} // namespace camsim
