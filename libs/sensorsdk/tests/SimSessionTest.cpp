// The device session against the simulated camera: login, heartbeat,
// logout, the device description and the error-text table.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SimCameraFixture.h"

using namespace sdktest;

TEST_F(SimCamera, LoginTakesThePrivilegeAndLogoutReleasesIt)
{
    ASSERT_EQ(Code(TQ_VS_Login(handle, "admin", kPassword)), TQ_VS_OK);
    EXPECT_TRUE(TQ_VS_IsLogin(handle));
    EXPECT_TRUE(camera->status().privilegeHeld);
    EXPECT_EQ(camera->status().privilegeHolderIp, kHostIp);
    EXPECT_EQ(Code(TQ_VS_Login(handle, "admin", kPassword)), TQ_VS_E_SDK_CALLORDER);
    EXPECT_TRUE(TQ_VS_IsLogin(handle));

    ASSERT_EQ(Code(TQ_VS_Logout(handle)), TQ_VS_OK);
    EXPECT_FALSE(TQ_VS_IsLogin(handle));
    EXPECT_FALSE(camera->status().privilegeHeld);
    EXPECT_EQ(Code(TQ_VS_Logout(handle)), TQ_VS_E_SDK_CALLORDER);
}
