#pragma once
// The device-file channel's pattern over plain loopback sockets, the least a
// client of that protocol does: a UDP register round trip to open (and one
// more to size a read), one per 1 MiB piece to seek, then the piece as a TCP
// WRITEMEM with its acknowledge, or a READMEM answered with the piece. The
// peer keeps the file in memory it has touched before and answers on two
// threads, as a camera would.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

#include "benchsupport/PairedRounds.h"

namespace benchsupport {

// The socket buffers the SDK's file channel asks for.
constexpr int kFileChannelSocketBuffer = 10 << 20;
// The file channel's largest command.
constexpr uint32_t kFileChannelPiece = 1u << 20;

// Where the peer puts a file written: over the one it holds, piece by piece
// (the least work), or into a second buffer that takes the held file's place
// once the last piece arrived, as a camera must: the file it has stays whole
// until the new one is complete, at the price of twice the memory.
enum class PeerStorage { InPlace, KeepsPrevious };

class FileChannelPattern {
public:
    // A peer on `peerIp` (host order) holding a file of `fileSize` bytes.
    FileChannelPattern(uint32_t peerIp, size_t fileSize, PeerStorage storage = PeerStorage::InPlace);
    ~FileChannelPattern() { Stop(); }
    FileChannelPattern(const FileChannelPattern&) = delete;
    FileChannelPattern& operator=(const FileChannelPattern&) = delete;

    // Binds the peer and connects both channels; false when one fails.
    bool Start();
    // From the open to the last piece's acknowledge; negative seconds on a failure.
    Timed Write(const std::vector<uint8_t>& data);
    // From the open until `data` is filled; negative seconds on a failure.
    Timed Read(std::vector<uint8_t>& data);
    void Stop();

private:
    bool RegisterRoundTrip();
    void AnswerRegisters();
    void ServeFile();

    const uint32_t m_peerIp;
    // Both zero filled: touched before the first round.
    std::vector<uint8_t> m_image;    // the file held, which reads come from
    std::vector<uint8_t> m_incoming; // a file being written, when it goes beside the held one
    std::atomic<bool> m_stop {false};
    int m_udp = -1, m_listener = -1, m_control = -1, m_channel = -1;
    std::thread m_udpThread, m_tcpThread;
};

} // namespace benchsupport
