#pragma once
// Starts simulated cameras for a test and stops them at its end.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "camsim/SimulatedCamera.h"

namespace camsim::test {

inline CameraOptions cameraOptions(const char* address, const char* serial)
{
    CameraOptions o;
    o.bindAddress = address;
    o.serial = serial;
    o.password = "Sim-Pass-1";
    return o;
}

class CameraFixture : public ::testing::Test {
protected:
    SimulatedCamera& startCamera(const CameraOptions& options)
    {
        m_cameras.push_back(std::make_unique<SimulatedCamera>(options));
        std::string error;
        EXPECT_TRUE(m_cameras.back()->start(&error)) << error;
        return *m_cameras.back();
    }
    SimulatedCamera& startCamera(const char* address = "127.0.0.2", const char* serial = "SIM0002")
    {
        return startCamera(cameraOptions(address, serial));
    }

    // Stops every camera started so far (a restart starts the next one).
    void stopCameras() { m_cameras.clear(); }

private:
    std::vector<std::unique_ptr<SimulatedCamera>> m_cameras;
};

} // namespace camsim::test
