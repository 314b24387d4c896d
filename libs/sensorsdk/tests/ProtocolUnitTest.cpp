// Pure pieces of the control protocol: status mapping, packet layouts, the
// error-text table and the buffer pool.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GVCPModule/DeviceStatus.h"
#include "GVCPModule/ErrorTextTable.h"
#include "GVCPModule/GvcpProtocol.h"
#include "NetModule/BufferNodeQueue.h"
#include "TqVisionSensorControl.h"

using namespace tqvs;

TEST(DeviceStatusMapping, FixedTableWithoutErrorTexts)
{
    const struct {
        uint16_t status;
        uint32_t code;
    } cases[] = {
        {0x0000, 0},
        {0x8001, TQ_VS_E_NET_NOT_IMPLEMENTED},
        {0x8002, TQ_VS_E_SDK_PARAMETER}, // not in the table
        {0x8003, TQ_VS_E_NET_INVALID_ADDRESS},
        {0x8004, TQ_VS_E_NET_WRITE_PROTECT},
        {0x8006, TQ_VS_E_NET_ACCESS_DENIED},
        {0x8007, TQ_VS_E_NET_BUSY},
        {0x9000, TQ_VS_E_PWD_ERROR},
        {0x900E, 0x8003050E},
        {0x900F, TQ_VS_E_SDK_PARAMETER},
        {0xA001, 0x80030601},
        {0xA010, 0x80030610},
        {0xB009, 0x80030709},
        {0xB00A, 0x8003070B},
        {0xB00C, 0x8003070D},
        {0xB00D, TQ_VS_E_SDK_PARAMETER},
        {0xB010, 0x8003070A},
        {0xB011, 0x80030800},
        {0xB019, 0x80030808},
        {0xB01A, TQ_VS_E_SDK_PARAMETER},
        {0xB020, 0x80030809},
        {0xB02B, TQ_VS_E_GLOBAL_CONFIG_IMPORT},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<uint32_t>(MapDeviceStatus(c.status, false)), c.code) << std::hex << c.status;
}

TEST(DeviceStatusMapping, LoadedErrorTextsPassDeviceCodesThrough)
{
    EXPECT_EQ(static_cast<uint32_t>(MapDeviceStatus(0x8006, true)), 0xA0008006u);
    EXPECT_EQ(MapDeviceStatus(0, true), 0);
}

TEST(GvcpPackets, CommandsAreBigEndianWithTheirPayloads)
{
    const gvcp::Packet readMem = gvcp::EncodeReadMemory(0x00010204, 8, 0x1234);
    const uint8_t expected[] = {0x42, 0x01, 0x00, 0x84, 0x00, 0x08, 0x12, 0x34,
                                0x00, 0x01, 0x02, 0x04, 0x00, 0x00, 0x00, 0x08};
    ASSERT_EQ(readMem.size(), sizeof expected);
    EXPECT_EQ(0, memcmp(readMem.data(), expected, sizeof expected));

    const gvcp::Packet forceIp = gvcp::EncodeForceIp(0x0A0B, 0x01020304, 0x7F000009, 0xFF000000, 0x7F000001, 7);
    ASSERT_EQ(forceIp.size(), 64u);
    EXPECT_EQ(forceIp[1], 0x11);
    EXPECT_EQ(gvcp::ReadU16(&forceIp[8 + 2]), 0x0A0B);
    EXPECT_EQ(gvcp::ReadU32(&forceIp[8 + 4]), 0x01020304u);
    EXPECT_EQ(gvcp::ReadU32(&forceIp[8 + 20]), 0x7F000009u);
    EXPECT_EQ(gvcp::ReadU32(&forceIp[8 + 36]), 0xFF000000u);
    EXPECT_EQ(gvcp::ReadU32(&forceIp[8 + 52]), 0x7F000001u);
}

TEST(GvcpPackets, PrivilegeBlockFillsSixteenByteUserWithoutTerminator)
{
    const std::string digest(32, 'a');
    const auto block = gvcp::EncodePrivilegeBlock("0123456789abcdef", digest.c_str());
    ASSERT_EQ(block.size(), 52u);
    EXPECT_EQ(gvcp::ReadU32(block.data()), 1u);
    EXPECT_EQ(0, memcmp(&block[4], "0123456789abcdef", 16));
    EXPECT_EQ(0, memcmp(&block[20], digest.data(), 32));

    const auto anonymous = gvcp::EncodePrivilegeBlock(nullptr, digest.c_str());
    EXPECT_EQ(std::string(16, '\0'), std::string(anonymous.begin() + 4, anonymous.begin() + 20));
}

TEST(GvcpPackets, DecodersRefuseWhatRunsPastTheDatagram)
{
    // READMEM answer announcing 12 payload bytes but carrying 8.
    uint8_t ack[16] = {0x00, 0x00, 0x00, 0x85, 0x00, 0x0C, 0x00, 0x01, 0, 0, 0x02, 0x00, 'a', 'b', 'c', 'd'};
    const uint8_t* data = nullptr;
    size_t length = 0;
    EXPECT_FALSE(gvcp::DecodeReadMemoryAck(ack, sizeof ack, data, length));
    ack[5] = 0x08;
    ASSERT_TRUE(gvcp::DecodeReadMemoryAck(ack, sizeof ack, data, length));
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(0, memcmp(data, "abcd", 4));

    gvcp::AckHeader header;
    EXPECT_FALSE(gvcp::DecodeAckHeader(ack, 7, header));
    gvcp::DiscoveryAnswer answer;
    EXPECT_FALSE(gvcp::DecodeDiscoveryAck(ack, sizeof ack, answer));
}

TEST(ErrorTextTable, DescribesCodesByLanguage)
{
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<ErrorCodes>
  <Error Num="0x8006"><Description::en>Old</Description::en></Error>
  <Error Num="0x8006"><Description::en>Access denied</Description::en><Description::cn>拒绝访问</Description::cn></Error>
  <Error Num="0x9001"><Description::en>Wrong password</Description::en></Error>
  <Note>no number</Note>
</ErrorCodes>)";
    ErrorTextTable table;
    EXPECT_FALSE(table.Loaded());
    ASSERT_EQ(table.Load(xml.data(), xml.size()), 0);
    EXPECT_TRUE(table.Loaded());
    EXPECT_STREQ(table.Description(0x8006, 0), "Access denied");
    EXPECT_STREQ(table.Description(0x8006, 1), "拒绝访问");
    EXPECT_EQ(table.Description(0x9001, 1), nullptr);
    EXPECT_EQ(table.Description(0x9001, 2), nullptr);
    EXPECT_EQ(table.Description(0x1234, 0), nullptr);

    EXPECT_EQ(static_cast<uint32_t>(table.Load("<broken", 7)), TQ_VS_E_SDK_PARAMETER);
    std::string crowded = "<ErrorCodes><Error Num=\"0x8006\"";
    for (int i = 0; i < 100; ++i)
        crowded += " a" + std::to_string(i) + "=\"\"";
    crowded += "/></ErrorCodes>";
    EXPECT_EQ(static_cast<uint32_t>(table.Load(crowded.data(), crowded.size())), TQ_VS_E_SDK_PARAMETER)
        << "an element of more attributes than a camera document has";
    EXPECT_EQ(static_cast<uint32_t>(table.Load(nullptr, 3)), TQ_VS_E_SDK_PARAMETER);
}

TEST(BufferNodeQueue, NodesMoveBetweenFreeAndReady)
{
    BufferNodeQueue queue;
    EXPECT_EQ(queue.Release(nullptr), BufferNodeQueue::kNoPool);
    ASSERT_EQ(queue.Create(2, 100, 4), 0);
    BufferNode* node = queue.TakeFree();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(node->data.get()) % 64, 0u);
    EXPECT_EQ(queue.Release(node), BufferNodeQueue::kBadArgument) << "not in the ready list";

    queue.SetKey(node, 7);
    node->dataLength = 3;
    ASSERT_EQ(queue.PushReady(node), 0);
    EXPECT_EQ(queue.PeekReady(), node);
    EXPECT_EQ(queue.FindByKey(7), node);
    EXPECT_EQ(queue.FindByKey(0), nullptr);
    EXPECT_NE(queue.TakeFree(), node);
    ASSERT_EQ(queue.Release(node), 0);
    EXPECT_EQ(node->key, 0u);
    EXPECT_EQ(node->dataLength, 0u);
    EXPECT_EQ(queue.PeekReady(), nullptr);
}

TEST(BufferNodeQueue, ResizeToSmallerKeepsTheFirstBytes)
{
    BufferNodeQueue queue;
    ASSERT_EQ(queue.Create(1, 16, 0), 0);
    BufferNode* node = queue.TakeFree();
    memcpy(node->data.get(), "0123456789abcdef", 16);
    ASSERT_EQ(queue.Resize(1, 8, 0), 0);
    node = queue.TakeFree();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->dataCapacity, 8u);
    EXPECT_EQ(0, memcmp(node->data.get(), "01234567", 8));
    ASSERT_EQ(queue.Resize(3, 8, 0), 0);
    EXPECT_EQ(queue.Count(), 3u);
}
