#pragma once
// A camera that misbehaves on purpose, for reliability tests of the client:
// an honest simulated camera behind a relay that speaks for it on an address
// of its own and bends its traffic in one chosen way (a misbehaviour), on the
// control channels, in discovery, in the device description, on the
// device-file channel, on the result stream or in its heartbeat.
//
//     camsim::HostileOptions o;            // 127.0.0.66, honest camera on 127.0.0.67
//     o.misbehaviour = camsim::Misbehaviour::TrickleFileAnswers;
//     camsim::HostileCamera cam(o);
//     ASSERT_TRUE(cam.start(&error)) << error;
//     ...                                  // talk to 127.0.0.66:3966 as to any camera
//
// Like the simulated camera it binds fixed ports and answers broadcasts: run
// it only in a private network namespace (lotqr_test ... NETWORK).
#include <cstdint>
#include <memory>
#include <string>

#include "camsim/CameraOptions.h"

namespace camsim {

enum class Misbehaviour {
    None,
    // Discovery: the answer's texts fill their fields without a terminator;
    // the answer is cut short; empty datagrams go to the discoverer before a
    // late answer; junk datagrams keep coming long after the answer. A crowd
    // of forged answers (more than a discovery list holds, each of another
    // camera) goes before the camera's own: from the camera's address, all
    // claiming other addresses; or from ten addresses (127.0.0.70 to .79),
    // each answering as many cameras at its own address.
    UnterminatedDiscoveryTexts,
    TruncatedDiscoveryAnswer,
    EmptyDatagramsInDiscovery,
    DiscoveryChatter,
    DiscoveryCrowdFromItsAddress,
    DiscoveryCrowdFromManyAddresses,
    // Control channel: answers carry another acknowledge code; answers are cut
    // inside their payload; once the privilege is held every command gets
    // pending acknowledges and never its answer.
    WrongAcknowledges,
    TruncatedAcknowledges,
    EndlessPendingAcknowledges,
    // The heartbeat timeout register reads days.
    HugeHeartbeatTimeout,
    // Once logged in for a moment the camera falls silent on every channel.
    HeartbeatStops,
    // Device description: not well-formed XML; two features that read each
    // other; an archive that unpacks to far more than any description; a text
    // register declared almost 2 GiB long; millions of empty elements within
    // the size a description may have.
    MalformedDescription,
    CyclicDescription,
    DescriptionZipBomb,
    DescriptionElementFlood,
    HugeRegisterDescription,
    // Result stream: every third frame's header announces gigabytes; the
    // stream is closed and opened again after every frame, each one larger.
    StreamLyingLength,
    StreamReconnectsEveryFrame,
    // Device-file channel, answers of 1 KiB and more: their bytes trickle in;
    // a stale acknowledge announcing gigabytes goes first, with bytes that
    // never end; pending acknowledges come without end instead.
    TrickleFileAnswers,
    LyingFileAcknowledge,
    EndlessFilePending,
};

// Features the description misbehaviours add, for a client to read: an
// integer whose value is read through another that reads it back, and a
// text register declared almost 2 GiB long.
inline constexpr const char* kHostileLoopFeature = "HostileLoopA";
inline constexpr const char* kHostileHugeTextFeature = "HostileHugeText";

// Names for test output ("TrickleFileAnswers").
const char* misbehaviourName(Misbehaviour m);

struct HostileOptions {
    std::string address = "127.0.0.66";      // where the hostile camera answers
    std::string honestAddress = "127.0.0.67"; // the honest camera behind it, reached only by the relay
    Misbehaviour misbehaviour = Misbehaviour::None;
    CameraOptions camera;                    // the honest camera (its address and ports are set by the relay)
    uint32_t silentAfterMs = 1500;           // HeartbeatStops: silence this long after the privilege was taken
};

// What the relay saw, for checks beside the client's own results.
struct HostileStatus {
    uint64_t commandsRelayed = 0; // control-channel commands passed to the honest camera
    uint64_t commandsBent = 0;    // commands answered by the misbehaviour instead
    uint64_t streamConnections = 0;
    uint64_t framesRelayed = 0;
    bool silent = false;          // HeartbeatStops has begun
};

class HostileRelay;

class HostileCamera {
public:
    explicit HostileCamera(HostileOptions options);
    ~HostileCamera();
    HostileCamera(const HostileCamera&) = delete;
    HostileCamera& operator=(const HostileCamera&) = delete;

    // Starts the honest camera and the relay; false (with a reason) when a
    // port, the state folder or the honest camera's description cannot be had.
    bool start(std::string* error = nullptr);
    void stop();

    const HostileOptions& options() const;
    HostileStatus status() const;

private:
    std::unique_ptr<HostileRelay> m_relay;
};

} // namespace camsim
