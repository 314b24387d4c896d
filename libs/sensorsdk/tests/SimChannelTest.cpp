// The control channel against the simulated camera over real sockets.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "GVCPModule/GVCPModule.h"
#include "NetModule/NetUDP.h"
#include "TestAddresses.h"
#include "camsim/SimulatedCamera.h"

using namespace tqvs;

namespace {


std::string Md5Text(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    char hex[2 * EVP_MAX_MD_SIZE + 1] = {};
    for (unsigned i = 0; i < length; ++i)
        snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    return hex;
}

class SimChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        camsim::CameraOptions options;
        options.bindAddress = "127.0.0.2";
        options.serial = "SIM0002";
        options.password = "secret";
        camera = std::make_unique<camsim::SimulatedCamera>(options);
        std::string error;
        ASSERT_TRUE(camera->start(&error)) << error;
        ASSERT_EQ(socket.Init(true, 0), 0);
        ASSERT_EQ(socket.Connect(kHostIp, 0, kCameraIp, gvcp::kPort), 0);
        TQ_VS_NetModuleParams params;
        params.deviceIp = kCameraIp;
        params.hostIp = kHostIp;
        gvcp.SetNetParams(params);
        gvcp.SetSocket(&socket);
    }

    // Shorter reply timeouts (200 ms) for the cases that lose datagrams.
    void UseShortHeartbeat() { ASSERT_EQ(gvcp.WriteRegister(gvcp::kRegHeartbeatTimeout, 600), 0); }

    std::vector<uint8_t> ReadDescription(uint32_t packetSize)
    {
        EXPECT_EQ(gvcp.SetMaxPacketSize(packetSize), 0);
        char url[gvcp::kFirstUrlSize + 1] = {};
        uint32_t count = 0;
        EXPECT_EQ(gvcp.ReadMemory(gvcp::kRegFirstUrl, gvcp::kFirstUrlSize, url, gvcp::kFirstUrlSize, &count), 0);
        const char* zip = strstr(url, ".zip;");
        unsigned address = 0, length = 0;
        if (!zip || sscanf(zip, ".zip;%x;%x", &address, &length) != 2) {
            ADD_FAILURE() << "first URL: " << url;
            return {};
        }
        std::vector<uint8_t> bytes((length + 3) & ~3u);
        EXPECT_EQ(gvcp.ReadMemory(address, uint32_t(bytes.size()), bytes.data(), uint32_t(bytes.size()), &count), 0);
        EXPECT_EQ(count, bytes.size());
        return bytes;
    }

    std::unique_ptr<camsim::SimulatedCamera> camera;
    NetUDP socket;
    GVCPModule gvcp {"SC-Sim(SIM0002)"};
};

TEST_F(SimChannel, RegistersReadAndWrite)
{
    uint32_t value = 0;
    ASSERT_EQ(gvcp.ReadRegister(gvcp::kRegHeartbeatTimeout, value), 0);
    EXPECT_EQ(value, 3000u);
    EXPECT_TRUE(gvcp.TakeHeartbeatTimeoutChanged());
    ASSERT_EQ(gvcp.WriteRegister(gvcp::kRegHeartbeatTimeout, 1000), 0);
    EXPECT_EQ(gvcp.HeartbeatTimeoutMs(), 1000u);
    EXPECT_TRUE(gvcp.TakeHeartbeatTimeoutChanged());
    // Reading back the value in use is no change: the heartbeat is not woken for it.
    ASSERT_EQ(gvcp.ReadRegister(gvcp::kRegHeartbeatTimeout, value), 0);
    EXPECT_EQ(value, 1000u);
    EXPECT_FALSE(gvcp.TakeHeartbeatTimeoutChanged());
}

TEST_F(SimChannel, DescriptionReadsInChunksAboveThePacketLimit)
{
    const std::vector<uint8_t> large = ReadDescription(1500);
    ASSERT_GT(large.size(), 1460u) << "the description needs several chunks";
    EXPECT_EQ(0, memcmp(large.data(), "PK\x03\x04", 4));
    EXPECT_EQ(ReadDescription(100), large);
}

TEST_F(SimChannel, PrivilegeNeedsTheRightDigest)
{
    EXPECT_EQ(static_cast<uint32_t>(gvcp.GetPrivilege("admin", Md5Text("wrong").c_str())), TQ_VS_E_PWD_ERROR);
    EXPECT_FALSE(camera->status().privilegeHeld);
    ASSERT_EQ(gvcp.GetPrivilege("admin", Md5Text("secret").c_str()), 0);
    EXPECT_TRUE(gvcp.PrivilegeHeld());
    EXPECT_TRUE(camera->status().privilegeHeld);
    ASSERT_EQ(gvcp.ReleasePrivilege(), 0);
    EXPECT_FALSE(camera->status().privilegeHeld);
}

TEST_F(SimChannel, IpConfigurationIsWrittenByteReversed)
{
    EXPECT_EQ(static_cast<uint32_t>(gvcp.SetIpConfig(5)), TQ_VS_E_SDK_PARAMETER);
    ASSERT_EQ(gvcp.SetIpConfig(TQ_VS_IP_CFG_STATIC), 0);
    uint32_t value = 0;
    ASSERT_EQ(gvcp.ReadRegister(gvcp::kRegCurrentIpConfig, value), 0);
    EXPECT_EQ(value, 5u);
}

TEST_F(SimChannel, DroppedDatagramsAreRetried)
{
    UseShortHeartbeat();
    camera->setFaults({0.3});
    for (int i = 0; i < 20; ++i) {
        uint32_t value = 0;
        ASSERT_EQ(gvcp.ReadRegister(gvcp::kRegHeartbeatTimeout, value), 0) << "read " << i;
        EXPECT_EQ(value, 600u);
    }
    EXPECT_GT(camera->status().droppedDatagrams, 0u);
}

TEST_F(SimChannel, SilentDeviceIsANetworkError)
{
    UseShortHeartbeat();
    camsim::FaultSwitches faults;
    faults.silent = true;
    camera->setFaults(faults);
    uint32_t value = 0;
    EXPECT_EQ(static_cast<uint32_t>(gvcp.ReadRegister(gvcp::kRegHeartbeatTimeout, value)), TQ_VS_E_NET_ERROR);
}

} // namespace
