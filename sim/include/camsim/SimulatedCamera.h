#pragma once
// A simulated smart camera, run in-process: start it on a loopback address,
// talk to it over real sockets, stop it (or let it go out of scope).
//
//     camsim::CameraOptions o;
//     o.bindAddress = "127.0.0.2";
//     o.serial = "SIM0002";
//     o.password = "secret";
//     camsim::SimulatedCamera cam(o);
//     ASSERT_TRUE(cam.start());
//
// Tests that use it must run in a private network namespace (lotqr_test ...
// NETWORK), since the camera binds fixed ports and answers broadcasts.
#include <cstdint>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "camsim/CameraOptions.h"

namespace camsim {

// What a test may want to observe from outside the protocol.
struct CameraStatus {
    bool privilegeHeld = false;
    uint32_t privilegeHolderIp = 0;
    uint16_t privilegeHolderPort = 0; // of the holder's control channel
    bool acquiring = false;
    uint64_t framesSent = 0;
    uint64_t eventsSent = 0;
    uint32_t upgradeProgress = 0;   // 0..100 of the last upgrade
    bool upgradeDone = false;
    uint64_t upgradeBytes = 0;      // firmware bytes received by the last upgrade
    uint64_t droppedDatagrams = 0;  // by the drop-share fault
    uint64_t commandsLeftPending = 0; // by the endless-pending fault
    uint64_t secondChannelCommands = 0; // heard on the second control channel (the heartbeat's)
    uint64_t resetKeyBytes = 0;     // bytes written to the password key area since start
    uint64_t runsWaiting = 0;       // runs asked for whose frame is not yet written to the stream
    int64_t solutionTotal = 0;      // runs made: "LoDeviceSolutionTotalNumber" of the last frame
    uint64_t filesBeingStored = 0;  // device files answered and still being written to the state folder
};

// One accepted write of a feature: its name, the value as text (integers
// in decimal), the current module ("ModuleID") at the time, and when.
struct WriteJournalEntry {
    std::string feature;
    std::string value;
    int moduleId = -1;
    std::chrono::steady_clock::time_point at;
};

// One text the output format built and handed to the switched-on
// communication modules: each module's id and kind, and when it went out
// (to the queues of those with a peer; see OutputLink for what reached one).
struct SentOutput {
    std::string text;
    std::vector<std::pair<int, std::string>> modules;
    std::chrono::steady_clock::time_point at;
};

// The endpoint of one switched-on communication module of the current
// scheme, as it stands now.
struct OutputLink {
    int moduleId = -1;
    std::string kind;     // "tcpserver", "tcpclient", "udp", "serial"
    std::string endpoint; // "127.0.0.2:6100" (listening or target), or the pseudo-terminal's path
    std::string failure;  // why it sends nothing (a port in use, no address); empty when open
    size_t peers = 0;     // connected clients; 1 while connected, for a datagram target, or read from
    size_t queuedBytes = 0;    // waiting for its peers
    uint64_t droppedTexts = 0; // pushed out of a full queue since it opened
    uint64_t sentTexts = 0;    // whole texts a peer took since it opened
};

class CameraCore;

class SimulatedCamera {
public:
    explicit SimulatedCamera(CameraOptions options);
    ~SimulatedCamera();
    SimulatedCamera(const SimulatedCamera&) = delete;
    SimulatedCamera& operator=(const SimulatedCamera&) = delete;

    // Binds every port and starts serving. False (with a reason) when a port
    // or the state folder cannot be had.
    bool start(std::string* error = nullptr);
    void stop();
    bool running() const;

    const CameraOptions& options() const;
    // The address the camera answers on now (FORCEIP may change it).
    std::string address() const;
    uint16_t fileChannelPort() const;
    std::string stateFolder() const;

    void setFaults(const FaultSwitches& faults);
    // Takes the control privilege from the application that holds it, as a
    // restart of the camera would: its heartbeat then reads the privilege
    // register as free, even after another application took the camera.
    // False when nobody held it.
    bool releasePrivilege();
    CameraStatus status() const;

    // Sends the EventSelector entry `name` to the registered message channel
    // (standard or extended form, with optional event data). False when no
    // host registered one or the name is unknown.
    bool sendEvent(const std::string& name, bool extended = false, const std::string& data = {});

    // Makes `schemeJson` (the form CurrentScheme::toJson writes: "name",
    // "modules" with "id", "kind", "params") the running scheme, as loading
    // it on the camera would. False (with a reason) for a document that is
    // not a scheme.
    bool loadScheme(const std::string& schemeJson, std::string* error = nullptr);

    // Every write of a feature the camera took since start (or the last clear).
    std::vector<WriteJournalEntry> writeJournal() const;
    void clearWriteJournal();

    // The last texts handed to the communication modules, oldest first: 100
    // at most, fewer when they hold more than 4 MiB.
    std::vector<SentOutput> sentOutputs() const;
    // The endpoints the current scheme's switched-on communication modules
    // hold, in module order.
    std::vector<OutputLink> outputLinks() const;

private:
    std::unique_ptr<CameraCore> m_core;
};

} // namespace camsim
