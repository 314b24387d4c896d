#pragma once
// The device-file channel's pattern over plain loopback sockets against the
// simulated camera itself: the least its client does (the control privilege
// taken from its own socket, one register write to open, one read more to
// size a read, one write per 1 MiB piece to seek, then the piece as a TCP
// WRITEMEM with its acknowledge or a READMEM answered with the piece). Beside
// the SDK it gives both sides the same peer, so that their ratio weighs the
// clients alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "benchsupport/PairedRounds.h"

namespace benchsupport {

struct CameraEndpoint {
    uint32_t ip = 0; // host order
    uint16_t controlPort = 0, filePort = 0;
    std::string user, password;
};

class CameraFilePattern {
public:
    // `fileName`: a device file of the camera's catalogue, e.g. "ScriptFile".
    CameraFilePattern(CameraEndpoint camera, std::string fileName);
    ~CameraFilePattern() { Logout(); }
    CameraFilePattern(const CameraFilePattern&) = delete;
    CameraFilePattern& operator=(const CameraFilePattern&) = delete;

    // Takes the control privilege (the camera holds one holder at a time) and
    // connects the file channel; false, with the reason in `error`, when the
    // camera refuses or does not answer.
    bool Login(std::string* error = nullptr);
    // Gives the privilege back and closes both connections.
    void Logout();
    // From the open to the last piece's acknowledge; negative seconds on a failure.
    Timed Write(const std::vector<uint8_t>& data);
    // From the open until `data` is filled; negative seconds on a failure or
    // when the camera's file is not `data`'s size.
    Timed Read(std::vector<uint8_t>& data);

private:
    uint16_t NextRequestId();
    bool WriteMemory(uint32_t address, const uint8_t* data, size_t size);
    bool ReadMemory(uint32_t address, uint8_t* out, uint16_t count);
    // The acknowledge of the last command, pending ones skipped; its payload
    // into `payload` when it carries exactly `size` bytes.
    bool Acknowledged(uint16_t command, uint8_t* payload, size_t size);
    bool Open(uint32_t operation, uint32_t size);
    bool Seek(uint32_t offset, uint32_t length);
    bool FileAcknowledged(uint16_t command, uint32_t length);

    const CameraEndpoint m_camera;
    const std::string m_fileName;
    int m_control = -1, m_channel = -1;
    uint16_t m_requestId = 0;
};

} // namespace benchsupport
