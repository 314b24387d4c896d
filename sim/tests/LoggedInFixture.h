#pragma once
// A camera on 127.0.0.2 with the test host logged in and its description read.
#include <gtest/gtest.h>

#include <memory>

#include "CameraFixture.h"
#include "DeviceTestSupport.h"
#include "GvcpTestClient.h"

namespace camsim::test {

class LoggedInFixture : public CameraFixture {
protected:
    void SetUp() override { startLoggedIn(cameraOptions("127.0.0.2", "SIM0002")); }
    void startLoggedIn(const CameraOptions& options)
    {
        camera = &startCamera(options);
        gvcp.target(ipv4("127.0.0.2"));
        ASSERT_EQ(gvcp.login("admin", "Sim-Pass-1"), 0);
        description = std::make_unique<Description>(fetchDescription(gvcp));
        ASSERT_TRUE(description->valid());
    }
    uint32_t addressOf(const char* feature) { return description->address(feature).value_or(0xFFFFFFFF); }
    uint16_t writeFeature(const char* feature, uint32_t value) { return gvcp.writeReg(addressOf(feature), value); }

    SimulatedCamera* camera = nullptr;
    GvcpTestClient gvcp{"127.0.0.1"};
    std::unique_ptr<Description> description;
};

} // namespace camsim::test
