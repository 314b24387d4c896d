// The session's pieces without a camera: the login's order on the wire
// against a scripted peer, the First URL and the description clean-up.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <cstring>
#include <string>
#include <vector>

#include "CameraModule/DeviceDescription.h"
#include "CameraModule/DeviceManager.h"
#include "FakeDevice.h"
#include "TqVisionSensorControl.h"

using namespace tqvs;
using tqvs::test::FakeDevice;
using tqvs::test::FakeReply;
using tqvs::test::FakeRequest;
using tqvs::test::MakeAck;
using tqvs::test::U32;

namespace {

constexpr uint32_t kSessionHostIp = 0x7F000001;
constexpr char kUrl[] = "Local:Fake.xml;10000;40";
constexpr uint32_t kDescriptionAddress = 0x10000;

std::string Md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    char pair[3];
    for (unsigned i = 0; i < length; ++i) {
        snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

// A device that grants the privilege and serves a description that is not XML.
std::vector<FakeReply> Answer(const FakeRequest& r)
{
    switch (r.command) {
    case 0x0080:
        return {{MakeAck(0, 0x0081, r.requestId, U32(0))}};
    case 0x0082:
        return {{MakeAck(0, 0x0083, r.requestId, U32(1))}};
    case 0x0086:
        return {{MakeAck(0, 0x0087, r.requestId, U32(uint32_t(r.bytes.size() - 12)))}};
    case 0x0084: {
        std::vector<uint8_t> payload = U32(r.address);
        std::vector<uint8_t> data(r.count, 0);
        if (r.address == 0x0200)
            std::memcpy(data.data(), kUrl, sizeof kUrl);
        else
            std::fill(data.begin(), data.end(), 'x');
        payload.insert(payload.end(), data.begin(), data.end());
        return {{MakeAck(0, 0x0085, r.requestId, payload)}};
    }
    default:
        return {};
    }
}

} // namespace

TEST(SessionWire, LoginSendsTheBlockFirstAndUndoesAFailedStep)
{
    FakeDevice device(Answer);
    DeviceManager session;
    ASSERT_EQ(session.Init("Fake(SN)"), 0);
    TQ_VS_NetModuleParams params;
    params.deviceIp = FakeDevice::kIp;
    params.hostIp = kSessionHostIp;
    const int ret = session.Login(params, "admin", "pw");
    EXPECT_GE(static_cast<uint32_t>(ret), TQ_VS_E_GC_GENERIC); // the description does not load
    EXPECT_LE(static_cast<uint32_t>(ret), TQ_VS_E_GC_DYNAMIC_CAST);
    EXPECT_FALSE(session.IsLogin());

    const std::vector<FakeRequest> requests = device.Requests();
    ASSERT_GE(requests.size(), 5u);
    // 1: the 52-byte login block at 0x0A00.
    EXPECT_EQ(requests[0].command, 0x0086);
    EXPECT_EQ(requests[0].address, 0x0A00u);
    std::vector<uint8_t> block(requests[0].bytes.begin() + 12, requests[0].bytes.end());
    std::vector<uint8_t> expected = {0, 0, 0, 1, 'a', 'd', 'm', 'i', 'n'};
    expected.resize(20, 0);
    const std::string digest = Md5Hex("pw");
    expected.insert(expected.end(), digest.begin(), digest.end());
    EXPECT_EQ(block, expected);
    // 2: capability; no event bits, so straight on to the First URL and the description.
    EXPECT_EQ(requests[1].command, 0x0080);
    EXPECT_EQ(requests[1].address, 0x0934u);
    EXPECT_EQ(requests[2].command, 0x0084);
    EXPECT_EQ(requests[2].address, 0x0200u);
    EXPECT_EQ(requests[3].command, 0x0084);
    EXPECT_EQ(requests[3].address, kDescriptionAddress);
    // Last: the privilege given back.
    EXPECT_EQ(requests.back().command, 0x0082);
    EXPECT_EQ(requests.back().address, 0x0A00u);
    EXPECT_EQ(std::vector<uint8_t>(requests.back().bytes.begin() + 12, requests.back().bytes.end()), U32(0));
}

TEST(DeviceDescription, FirstUrlNamesFileAddressAndLength)
{
    const struct {
        const char* url;
        int ret;
        const char* name;
        bool zipped;
        uint32_t address;
        uint32_t length;
    } cases[] = {
        {"Local:Cam.zip;8000000;1a2b3", 0, "Cam.zip", true, 0x8000000, 0x1a2b4},
        {"local:Cam.xml;100;40", 0, "Cam.xml", false, 0x100, 0x40},
        {"Local:Cam.xml.zip;100;41?SchemaVersion=1.1.0", 0, "Cam.xml.zip", true, 0x100, 0x44},
        {"File:Cam.zip;100;40", static_cast<int>(TQ_VS_E_SDK_RESOURCE), "", false, 0, 0},
        {"Local:Cam.bin;100;40", static_cast<int>(TQ_VS_E_SDK_RESOURCE), "", false, 0, 0},
        {"Local:Cam.zip;100;FFFFFFF0", static_cast<int>(TQ_VS_E_NET_PACKET), "", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        TQ_VS_GenICamXmlInfo info;
        EXPECT_EQ(ParseFirstUrl(c.url, std::strlen(c.url), info), c.ret);
        if (c.ret != 0)
            continue;
        EXPECT_EQ(info.fileName, c.name);
        EXPECT_EQ(info.zipped, c.zipped);
        EXPECT_EQ(info.address, c.address);
        EXPECT_EQ(info.length, c.length);
    }
}

TEST(DeviceDescription, ByteOrderMarkAndDeclarationAreDropped)
{
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?><Root/>", "<Root/>"},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Root/>", "<Root/>"},
        {"\xEF\xBB\xBF<Root/>", "\xEF\xBB\xBF<Root/>"},
        {"<?xml version=\"1.0\"?><Root/>", "<?xml version=\"1.0\"?><Root/>"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        const uint32_t length = StripByteOrderMark(text.data(), static_cast<uint32_t>(text.size()));
        EXPECT_EQ(text.substr(0, length), c.out);
    }
}
