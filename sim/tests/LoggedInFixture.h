#pragma once
// A camera on 127.0.0.2 with the test host logged in and its description read.
#include <gtest/gtest.h>

#include <algorithm>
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
    uint16_t setAccessName(const std::string& name)
    {
        Bytes text(name.begin(), name.end());
        text.resize(256, 0);
        return gvcp.writeMem(addressOf("FileAccessName"), Bytes(text.begin(), text.begin() + 256));
    }
    // Device files over the control channel.
    DeviceFiles overGvcp()
    {
        return DeviceFiles(
            *description, [this](uint32_t a, uint32_t n) { return gvcp.readMem(a, n); },
            [this](uint32_t a, const Bytes& d) {
                // WRITEMEM carries at most 1460 data bytes.
                for (size_t done = 0; done < d.size(); done += 1460) {
                    Bytes piece(d.begin() + done, d.begin() + std::min(d.size(), done + 1460));
                    if (uint16_t s = gvcp.writeMem(a + uint32_t(done), piece))
                        return s;
                }
                return uint16_t(0);
            },
            16 * 1460);
    }

    SimulatedCamera* camera = nullptr;
    GvcpTestClient gvcp{"127.0.0.1"};
    std::unique_ptr<Description> description;
};

} // namespace camsim::test
