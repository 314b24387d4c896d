#include "HostExceptionCallback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

// A host that lets go of the control object, and with it the relay, from
// inside its exception callback.
struct FreeingHost {
    std::unique_ptr<HostExceptionCallback> relay = std::make_unique<HostExceptionCallback>();
    unsigned type = 0;
    int device = -1;

    static void OnException(unsigned type, int device, void* user)
    {
        auto* self = static_cast<FreeingHost*>(user);
        self->type = type;
        self->device = device;
        self->relay.reset();
    }
};

TEST(HostExceptionCallback, CalleeMayFreeTheRelayDuringItsCall)
{
    FreeingHost host;
    host.relay->Set(&FreeingHost::OnException, &host);
    HostExceptionCallback* relay = host.relay.get();
    // On a thread of its own, as the camera calls: one that touched the freed
    // relay after the callee returned would hang on its lock or be caught
    // reading it, and is left behind.
    auto returned = std::make_shared<std::promise<void>>();
    std::future<void> done = returned->get_future();
    std::thread([relay, returned] {
        relay->Call(7, 3);
        returned->set_value();
    }).detach();
    ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_FALSE(host.relay);
    EXPECT_EQ(host.type, 7u);
    EXPECT_EQ(host.device, 3);
}

} // namespace
