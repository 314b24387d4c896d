// Events to the host's message channel: standard and extended forms, event
// data, acknowledges and repeats.
#include <gtest/gtest.h>

#include <future>

#include "LoggedInFixture.h"

namespace camsim::test {
namespace {

class CamsimEvents : public LoggedInFixture {
protected:
    void SetUp() override
    {
        LoggedInFixture::SetUp();
        ASSERT_EQ(gvcp.writeReg(0x0B10, ipv4("127.0.0.1")), 0);
        ASSERT_EQ(gvcp.writeReg(0x0B00, sink.localPort()), 0);
    }
    void acknowledge(const Datagram& d)
    {
        Bytes ack;
        append16(ack, 0);
        append16(ack, uint16_t(be16(d.bytes.data() + 2) + 1));
        append16(ack, 0);
        append16(ack, be16(d.bytes.data() + 6));
        sink.send(d.fromIp, d.fromPort, ack);
    }
    GvcpTestClient sink{"127.0.0.1"};
};

TEST_F(CamsimEvents, StandardEventCarriesTheSelectorsId)
{
    auto id = description->enumValue("EventSelector", "SolutionSwitched");
    ASSERT_TRUE(id);
    auto sent = std::async(std::launch::async, [&] { return camera->sendEvent("SolutionSwitched"); });
    auto d = sink.receive(1000);
    ASSERT_TRUE(d);
    const Bytes& b = d->bytes;
    ASSERT_EQ(b.size(), 8u + 16u);
    EXPECT_EQ(b[0], 0x42);
    EXPECT_EQ(b[1], 0x01) << "acknowledge wanted, standard form";
    EXPECT_EQ(be16(b.data() + 2), 0x00C0);
    EXPECT_EQ(be16(b.data() + 4), 16);
    EXPECT_EQ(be16(b.data() + 10), uint16_t(*id));
    EXPECT_EQ(d->fromIp, ipv4("127.0.0.2"));
    acknowledge(*d);
    EXPECT_TRUE(sent.get());
}

TEST_F(CamsimEvents, ExtendedEventDataCarriesItsBytes)
{
    auto sent = std::async(std::launch::async, [&] { return camera->sendEvent("IoInputChanged", true, "IN1=1"); });
    auto d = sink.receive(1000);
    ASSERT_TRUE(d);
    const Bytes& b = d->bytes;
    EXPECT_EQ(b[1], 0x09) << "extended form";
    EXPECT_EQ(be16(b.data() + 2), 0x00C2);
    ASSERT_EQ(be16(b.data() + 4), 24 + 5);
    EXPECT_EQ(std::string(b.begin() + 8 + 24, b.end()), "IN1=1");
    EXPECT_EQ(be16(b.data() + 10), uint16_t(*description->enumValue("EventSelector", "IoInputChanged")));
    acknowledge(*d);
    EXPECT_TRUE(sent.get());
}

TEST_F(CamsimEvents, UnacknowledgedEventsAreRepeatedWithTheSameId)
{
    ASSERT_EQ(gvcp.writeReg(0x0B14, 50), 0);
    ASSERT_EQ(gvcp.writeReg(0x0B18, 2), 0);
    auto sent = std::async(std::launch::async, [&] { return camera->sendEvent("DeviceTemperature"); });
    std::vector<uint16_t> ids;
    while (auto d = sink.receive(300))
        ids.push_back(be16(d->bytes.data() + 6));
    EXPECT_FALSE(sent.get());
    ASSERT_EQ(ids.size(), 3u) << "first send and two retries";
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_EQ(ids[1], ids[2]);
}

TEST_F(CamsimEvents, NoEventWithoutChannelOrForUnknownNames)
{
    EXPECT_FALSE(camera->sendEvent("NoSuchEvent"));
    ASSERT_EQ(gvcp.writeReg(0x0A00, 0), 0) << "logout forgets the channel";
    EXPECT_FALSE(camera->sendEvent("SolutionSwitched"));
    EXPECT_FALSE(sink.receive(100));
}

} // namespace
} // namespace camsim::test
