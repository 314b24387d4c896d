// The result stream: frames after acquisition start, their headers and chunk
// data, stops, and the stream fault switches.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <thread>

#include "LoggedInFixture.h"

namespace camsim::test {
namespace {

// The host's result server: accepts the camera and reads frames.
class StreamServer {
public:
    StreamServer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(ipv4("127.0.0.1"));
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_listen, 2);
        socklen_t len = sizeof a;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    ~StreamServer()
    {
        if (m_conn >= 0)
            ::close(m_conn);
        ::close(m_listen);
    }
    uint16_t port() const { return m_port; }
    bool accept(int timeoutMs)
    {
        pollfd p{m_listen, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0)
            return false;
        sockaddr_in peer{};
        socklen_t len = sizeof peer;
        if (m_conn >= 0)
            ::close(m_conn);
        m_conn = ::accept(m_listen, reinterpret_cast<sockaddr*>(&peer), &len);
        m_peer = ntohl(peer.sin_addr.s_addr);
        return m_conn >= 0;
    }
    uint32_t peer() const { return m_peer; }
    // Reads exactly n bytes; false on close or timeout.
    bool read(Bytes& out, size_t n, int timeoutMs = 2000)
    {
        out.resize(n);
        size_t got = 0;
        while (got < n) {
            pollfd p{m_conn, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                return false;
            ssize_t r = ::recv(m_conn, out.data() + got, n - got, 0);
            if (r <= 0)
                return false;
            got += size_t(r);
        }
        return true;
    }
    bool closedByPeer(int timeoutMs)
    {
        for (;;) {
            pollfd p{m_conn, POLLIN, 0};
            if (::poll(&p, 1, timeoutMs) <= 0)
                return false;
            uint8_t b[4096];
            ssize_t r = ::recv(m_conn, b, sizeof b, 0);
            if (r <= 0)
                return true;
        }
    }

private:
    int m_listen = -1, m_conn = -1;
    uint16_t m_port = 0;
    uint32_t m_peer = 0;
};

struct Frame {
    Bytes header, payload;
    uint32_t magic() const { return be32(header.data()); }
    uint64_t blockId() const { return uint64_t(be32(header.data() + 12)) << 32 | be32(header.data() + 16); }
    uint32_t pictureSize() const { return be32(header.data() + 52); }
};

// Chunks found from the end of the chunk data, id to bytes.
std::map<uint32_t, Bytes> chunksOf(const Bytes& data)
{
    std::map<uint32_t, Bytes> chunks;
    size_t pos = data.size();
    while (pos >= 8) {
        uint32_t length = be32(data.data() + pos - 4);
        uint32_t id = be32(data.data() + pos - 8);
        if (length > pos - 8)
            break;
        size_t start = pos - 8 - length;
        chunks[id] = Bytes(data.begin() + long(start), data.begin() + long(start + length));
        pos = start;
    }
    return chunks;
}

class CamsimStream : public LoggedInFixture {
protected:
    void SetUp() override
    {
        CameraOptions o = cameraOptions("127.0.0.2", "SIM0002");
        o.frameRate = 50;
        startLoggedIn(o);
    }
    void startAcquisition()
    {
        ASSERT_EQ(gvcp.writeReg(0x50004, ipv4("127.0.0.1")), 0);
        ASSERT_EQ(gvcp.writeReg(0x50000, server.port()), 0);
        ASSERT_EQ(writeFeature("TLParamsLocked", 1), 0);
        ASSERT_EQ(writeFeature("AcquisitionStart", 1), 0);
        ASSERT_TRUE(server.accept(2000));
    }
    bool readFrame(Frame& f, bool headerOnly = false)
    {
        if (!server.read(f.header, 96))
            return false;
        return headerOnly || server.read(f.payload, be32(f.header.data() + 88));
    }
    StreamServer server;
};

TEST_F(CamsimStream, TenFramesWithValidHeadersArriveAfterAcquisitionStart)
{
    auto payloadSize = gvcp.readReg(addressOf("PayloadSize"));
    ASSERT_TRUE(payloadSize);
    startAcquisition();
    EXPECT_EQ(server.peer(), ipv4("127.0.0.2")) << "the camera connects from its own address";
    for (uint64_t i = 1; i <= 10; ++i) {
        Frame f;
        ASSERT_TRUE(readFrame(f)) << "frame " << i;
        EXPECT_EQ(f.magic(), 0x24674D70u);
        EXPECT_EQ(be16(f.header.data() + 6), 0) << "status";
        EXPECT_EQ(f.header[8], 1) << "frame marker";
        EXPECT_EQ(f.blockId(), i);
        EXPECT_EQ(be16(f.header.data() + 38), 0x4006) << "JPEG with chunk data";
        EXPECT_LE(f.payload.size(), *payloadSize);
        ASSERT_LT(f.pictureSize(), f.payload.size());
        EXPECT_EQ(f.payload[0], 0xFF);
        EXPECT_EQ(f.payload[1], 0xD8);
        EXPECT_EQ(f.payload[f.pictureSize() - 2], 0xFF);
        EXPECT_EQ(f.payload[f.pictureSize() - 1], 0xD9);

        auto chunks = chunksOf(Bytes(f.payload.begin() + f.pictureSize(), f.payload.end()));
        ASSERT_EQ(chunks.count(1001), 1u);
        std::string result(chunks[1001].begin(), chunks[1001].end());
        EXPECT_NE(result.find("\"FrameID\":" + std::to_string(i)), std::string::npos) << result;
        ASSERT_EQ(chunks.count(1002), 1u);
        const Bytes& mask = chunks[1002];
        ASSERT_GT(mask.size(), 16u);
        EXPECT_EQ(be32(mask.data() + 4), 64u) << "mask width";
        EXPECT_EQ(mask[16], 0xFF) << "mask JPEG after the mask fields";
    }
    EXPECT_TRUE(camera->status().acquiring);
}

TEST_F(CamsimStream, DescriptionDescribesTheChunks)
{
    auto result = description->address("ChunkResultData");
    auto width = description->address("ChunkMaskModuleWidth");
    ASSERT_TRUE(result && width);
    EXPECT_EQ(*result, 0u);
    EXPECT_EQ(*width, 4u);
    std::string xml = fetchDescription(gvcp);
    EXPECT_NE(xml.find("<ChunkID>1001</ChunkID>"), std::string::npos);
    EXPECT_NE(xml.find("<ChunkID>1002</ChunkID>"), std::string::npos);
}

TEST_F(CamsimStream, AcquisitionStartIsAnnouncedAsPending)
{
    ASSERT_EQ(gvcp.writeReg(0x50004, ipv4("127.0.0.1")), 0);
    ASSERT_EQ(gvcp.writeReg(0x50000, server.port()), 0);
    GvcpTestClient& c = gvcp;
    Bytes start = writeRegPacket(c.nextId(), addressOf("AcquisitionStart"), 1);
    auto first = c.transact(ipv4("127.0.0.2"), 3966, start, 500, false);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->command(), 0x0089);
    EXPECT_GT(be16(first->payload() + 2), 0) << "time to completion";
    auto answer = c.receive(1000);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->command(), 0x0083);
    EXPECT_EQ(answer->ackId(), first->ackId());
}

TEST_F(CamsimStream, StartWithoutAHostAddressIsRefused)
{
    EXPECT_EQ(writeFeature("AcquisitionStart", 1), 0x8002);
    EXPECT_FALSE(camera->status().acquiring);
}

TEST_F(CamsimStream, StopLogoutAndHeartbeatLossEndTheStream)
{
    startAcquisition();
    Frame f;
    ASSERT_TRUE(readFrame(f));
    ASSERT_EQ(writeFeature("AcquisitionStop", 1), 0);
    EXPECT_TRUE(server.closedByPeer(2000));
    EXPECT_FALSE(camera->status().acquiring);

    startAcquisition();
    ASSERT_TRUE(readFrame(f));
    ASSERT_EQ(gvcp.writeReg(0x0A00, 0), 0) << "logout";
    EXPECT_TRUE(server.closedByPeer(2000));

    ASSERT_EQ(gvcp.login("admin", "Sim-Pass-1"), 0);
    ASSERT_EQ(gvcp.writeReg(0x0938, 500), 0);
    startAcquisition();
    ASSERT_TRUE(readFrame(f));
    // No more heartbeats: the camera drops the host and its stream.
    EXPECT_TRUE(server.closedByPeer(3000));
    EXPECT_FALSE(camera->status().privilegeHeld);
}

TEST_F(CamsimStream, CorruptHeaderFaultSendsALoneBrokenHeader)
{
    FaultSwitches f;
    f.corruptFrameHeader = true;
    camera->setFaults(f);
    startAcquisition();
    bool sawBroken = false;
    for (int i = 0; i < 25 && !sawBroken; ++i) {
        Frame frame;
        ASSERT_TRUE(readFrame(frame, true));
        if (frame.magic() != 0x24674D70u) {
            sawBroken = true;
            EXPECT_EQ(frame.blockId() % 10, 0u);
            break;
        }
        ASSERT_TRUE(server.read(frame.payload, be32(frame.header.data() + 88)));
    }
    ASSERT_TRUE(sawBroken);
    Frame next;
    ASSERT_TRUE(readFrame(next));
    EXPECT_EQ(next.magic(), 0x24674D70u) << "the stream goes on in step";
}

TEST_F(CamsimStream, CloseMidFrameFaultCutsAFrameAndTheCameraConnectsAgain)
{
    FaultSwitches f;
    f.closeStreamMidFrame = true;
    camera->setFaults(f);
    startAcquisition();
    bool cut = false;
    for (int i = 0; i < 25 && !cut; ++i) {
        Frame frame;
        ASSERT_TRUE(server.read(frame.header, 96));
        cut = !server.read(frame.payload, be32(frame.header.data() + 88));
        if (cut) {
            EXPECT_EQ(frame.blockId() % 10, 0u);
        }
    }
    ASSERT_TRUE(cut);
    camera->setFaults({});
    ASSERT_TRUE(server.accept(2000)) << "the camera connects again";
    Frame next;
    ASSERT_TRUE(readFrame(next));
    EXPECT_EQ(next.magic(), 0x24674D70u);
}

} // namespace
} // namespace camsim::test
