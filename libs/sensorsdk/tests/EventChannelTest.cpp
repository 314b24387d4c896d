// The event channel over loopback: a test UDP peer plays the camera and
// sends EVENT and EVENTDATA messages to the session's event socket.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "GVCPModule/GvcpEvent.h"
#include "GVCPModule/MsgChannelModule.h"
#include "NetModule/NetUDP.h"
#include "NetModule/Socket.h"
#include "SdkResult.h"
#include "TestAddresses.h"

using namespace tqvs;
using namespace tqvs::gvcp;

namespace {

struct Seen {
    std::string name;
    uint16_t eventId;
    uint16_t channel;
    uint32_t blockHigh;
    uint32_t blockLow;
    uint32_t tsHigh;
    uint32_t tsLow;
    std::vector<uint8_t> data;
    bool dataPointerSet;
};

class EventChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(socket.Init(false, 0), 0);
        ASSERT_EQ(socket.Connect(kHostIp, 0, kCameraIp, 0), 0); // as the session connects it
        camera = Socket::Udp();
        ASSERT_TRUE(camera.Bind(kCameraIp, 0));
        module.SetSocket(&socket);
        module.SetDeviceIp(kCameraIp);
    }
    void TearDown() override { module.Stop(); }

    static void OnEvent(TQ_VS_EVENT_INFO* info, void* user)
    {
        auto* self = static_cast<EventChannel*>(user);
        Seen seen {info->chEventName, info->nEventID, info->nStreamChannel, info->nBlockIdHigh, info->nBlockIdLow,
                   info->nTimestampHigh, info->nTimestampLow, {}, info->pEventData != nullptr};
        if (info->pEventData)
            seen.data.assign(static_cast<uint8_t*>(info->pEventData),
                             static_cast<uint8_t*>(info->pEventData) + info->nEventDataSize);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->seen.push_back(seen);
    }
    void RegisterAll()
    {
        ASSERT_EQ(module.Start(), 0);
        ASSERT_EQ(module.RegisterAll(&OnEvent, this, &names), 0);
    }
    void SendFrom(Socket& from, const Packet& message)
    {
        sockaddr_in to = MakeAddress(kHostIp, socket.LocalPort());
        ASSERT_EQ(sendto(from.fd(), message.data(), message.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
                  static_cast<ssize_t>(message.size()));
    }
    // Acknowledges that reach the camera within `waitUs`.
    std::vector<Packet> Acks(uint32_t waitUs = 300000)
    {
        std::vector<Packet> acks;
        while (camera.WaitReadable(waitUs) == 1) {
            Packet ack(64);
            const ssize_t n = recv(camera.fd(), ack.data(), ack.size(), 0);
            if (n <= 0)
                break;
            ack.resize(static_cast<size_t>(n));
            acks.push_back(ack);
        }
        return acks;
    }
    std::vector<Seen> WaitSeen(size_t count, int ms = 1000)
    {
        for (int i = 0; i < ms / 5; ++i) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (seen.size() >= count)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // nothing more should come
        std::lock_guard<std::mutex> lock(mutex);
        return seen;
    }
    static Packet Items(const std::vector<EventItem>& items, bool extended)
    {
        Packet payload;
        for (const EventItem& item : items) {
            Packet p = EncodeEventItem(item, extended);
            payload.insert(payload.end(), p.begin(), p.end());
        }
        return payload;
    }

public:
    NetUDP socket;
    Socket camera;
    MsgChannelModule module{"event-test"};
    std::vector<EventSelectorEntry> names{{"FrameStart", 0x9000}, {"ExposureEnd", 0x9001}, {"Overheat", 0x9002}};
    std::mutex mutex;
    std::vector<Seen> seen;
};

TEST_F(EventChannel, RegistrationNeedsARunningChannelAndAnExactName)
{
    EXPECT_EQ(module.RegisterAll(&OnEvent, this, &names), Code(TQ_VS_E_SDK_NOT_SUPPORT));
    ASSERT_EQ(module.Start(), 0);
    EXPECT_EQ(module.RegisterAll(&OnEvent, this, nullptr), Code(TQ_VS_E_SDK_PARAMETER));
    EXPECT_EQ(module.RegisterOne(nullptr, &OnEvent, this, &names), Code(TQ_VS_E_SDK_PARAMETER));
    EXPECT_EQ(module.RegisterOne("exposureend", &OnEvent, this, &names), Code(TQ_VS_E_SDK_NOT_SUPPORT));
    EXPECT_EQ(module.RegisterOne("ExposureEnd", &OnEvent, this, &names), 0);
}

TEST_F(EventChannel, StandardAndExtendedItemsReachTheirCallbacksInOrder)
{
    RegisterAll();
    EventItem a {0x9001, 2, 0, 7, 0x11, 0x22};
    SendFrom(camera, EncodeEventMessage(kEventCmd, 0, 1, Items({a}, false)));
    EventItem b {0x9000, 1, 0xAA, 0xBB, 0x33, 0x44};
    EventItem c {0x9002, 1, 0xCC, 0xDD, 0x55, 0x66};
    EventItem d {0x9001, 3, 0xEE, 0xFF, 0x77, 0x88};
    SendFrom(camera, EncodeEventMessage(kEventCmd, kFlagExtendedEvent, 2, Items({b, c, d}, true)));
    const auto events = WaitSeen(4);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].name, "ExposureEnd");
    EXPECT_EQ(events[0].blockLow, 7u);
    EXPECT_EQ(events[0].blockHigh, 0u);
    EXPECT_EQ(events[0].tsLow, 0x22u);
    EXPECT_EQ(events[1].name, "FrameStart");
    EXPECT_EQ(events[1].blockHigh, 0xAAu);
    EXPECT_EQ(events[2].name, "Overheat");
    EXPECT_EQ(events[3].name, "ExposureEnd");
    EXPECT_EQ(events[3].channel, 3);
    EXPECT_EQ(events[3].blockLow, 0xFFu);
}

TEST_F(EventChannel, RepeatedMessageIsAcknowledgedTwiceButDeliveredOnce)
{
    RegisterAll();
    const Packet message = EncodeEventMessage(kEventCmd, kFlagAckRequired, 77, Items({{0x9000, 0, 0, 1, 0, 0}}, false));
    SendFrom(camera, message);
    SendFrom(camera, message);
    const auto acks = Acks();
    ASSERT_EQ(acks.size(), 2u);
    for (const Packet& ack : acks) {
        ASSERT_EQ(ack.size(), kEventAckSize);
        EXPECT_EQ(ReadU16(ack.data()), 0);
        EXPECT_EQ(ReadU16(ack.data() + 2), kEventAck);
        EXPECT_EQ(ReadU16(ack.data() + 6), 77);
    }
    EXPECT_EQ(WaitSeen(1).size(), 1u);
}

TEST_F(EventChannel, EventDataCarriesItsBytesOnlyWhenThereAreAny)
{
    RegisterAll();
    Packet payload = EncodeEventItem({0x9002, 0, 1, 2, 3, 4}, true);
    SendFrom(camera, EncodeEventMessage(kEventDataCmd, kFlagExtendedEvent | kFlagAckRequired, 5, payload));
    Packet withData = EncodeEventItem({0x9002, 0, 0, 9, 0, 0}, false);
    withData.insert(withData.end(), {'h', 'o', 't'});
    SendFrom(camera, EncodeEventMessage(kEventDataCmd, 0, 6, withData));
    const auto acks = Acks();
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(ReadU16(acks[0].data() + 2), kEventDataAck);
    const auto events = WaitSeen(2);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].dataPointerSet) << "an extended item of exactly 24 bytes has no data";
    EXPECT_EQ(events[0].blockHigh, 1u);
    EXPECT_EQ(events[1].data, (std::vector<uint8_t> {'h', 'o', 't'}));
    EXPECT_EQ(events[1].blockLow, 9u);
}

TEST_F(EventChannel, StrangersUnknownIdsAndMalformedMessagesAreDropped)
{
    RegisterAll();
    Socket stranger = Socket::Udp();
    ASSERT_TRUE(stranger.Bind(kStrangerIp, 0));
    SendFrom(stranger, EncodeEventMessage(kEventCmd, kFlagAckRequired, 1, Items({{0x9000, 0, 0, 1, 0, 0}}, false)));
    SendFrom(camera, EncodeEventMessage(kEventCmd, 0, 2, Items({{0x1234, 0, 0, 1, 0, 0}}, false)));
    Packet lying = EncodeEventMessage(kEventCmd, 0, 3, Items({{0x9000, 0, 0, 1, 0, 0}}, false));
    WriteU16(lying.data() + 4, 400); // announces more than the datagram holds
    SendFrom(camera, lying);
    SendFrom(camera, Packet {0x42, 0, 0}); // shorter than a header
    SendFrom(camera, EncodeEventMessage(kEventDataCmd, 0, 4, Packet(10, 0))); // shorter than an item
    EXPECT_TRUE(WaitSeen(1, 300).empty());
    EXPECT_EQ(stranger.WaitReadable(100000), 0) << "no acknowledge goes to a stranger";

    SendFrom(camera, EncodeEventMessage(kEventCmd, 0, 9, Items({{0x9000, 0, 0, 5, 0, 0}}, false)));
    const auto events = WaitSeen(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].blockLow, 5u);
}

TEST_F(EventChannel, CallbackMayRegisterAgainWithoutDeadlock)
{
    struct Context {
        EventChannel* self;
        std::atomic<int> calls{0};
        std::atomic<int> registered{-1};
    } context {this};
    ASSERT_EQ(module.Start(), 0);
    ASSERT_EQ(module.RegisterOne("FrameStart",
                                 [](TQ_VS_EVENT_INFO*, void* user) {
                                     auto* c = static_cast<Context*>(user);
                                     ++c->calls;
                                     c->registered = c->self->module.RegisterOne("FrameStart", &OnEvent, c->self,
                                                                                 &c->self->names);
                                 },
                                 &context, &names),
              0);
    SendFrom(camera, EncodeEventMessage(kEventCmd, 0, 1, Items({{0x9000, 0, 0, 1, 0, 0}}, false)));
    SendFrom(camera, EncodeEventMessage(kEventCmd, 0, 2, Items({{0x9000, 0, 0, 2, 0, 0}}, false)));
    const auto events = WaitSeen(1);
    EXPECT_EQ(context.calls, 1);
    EXPECT_EQ(context.registered, 0);
    ASSERT_EQ(events.size(), 1u) << "the second event reached the newly registered callback";
    EXPECT_EQ(events[0].blockLow, 2u);
}

TEST(GvcpEvent, CapabilityBitsAnnounceEvents)
{
    EXPECT_TRUE(EventsSupported(0x08));
    EXPECT_TRUE(EventsSupported(0x10));
    EXPECT_FALSE(EventsSupported(0x27));
}

} // namespace
