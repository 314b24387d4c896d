// The control object through the whole chain against simulated cameras:
// login and logout, identity, and two cameras at once.
#include "ControlChainFixture.h"

#include <arpa/inet.h>

#include <cstring>

namespace lotqr::chain {
namespace {

uint32_t hostAddress(const char* text)
{
    in_addr a{};
    inet_pton(AF_INET, text, &a);
    return ntohl(a.s_addr);
}

class ControlChainLogin : public ControlChainFixture {
protected:
    ChainOptions firstChainOptions() override
    {
        ChainOptions o = chainOptions();
        o.login = false;
        return o;
    }
};

TEST_F(ControlChainLogin, RightPasswordLogsInAndOut)
{
    ASSERT_TRUE(chain().login()) << lastError();
    EXPECT_EQ(0u, control()->GetLastErrorCode());
    EXPECT_TRUE(camera().status().privilegeHeld);
    EXPECT_EQ(QString::fromLatin1(kPassword), control()->GetLoginPassword());
    EXPECT_TRUE(control()->CheckLoginPassword(kPassword));

    ASSERT_TRUE(chain().logout()) << lastError();
    EXPECT_FALSE(camera().status().privilegeHeld);
    // Logged out, the camera interface stays: a new login works.
    ASSERT_TRUE(chain().login()) << lastError();
}

TEST_F(ControlChainLogin, TwoCamerasAtOnce)
{
    ASSERT_TRUE(chain().login()) << lastError();
    auto second = makeChain(chainOptions("127.0.0.3", "SIM0003"));
    ASSERT_TRUE(second->ready()) << second->error();
    EXPECT_EQ(QStringLiteral("SIM0002"), control()->GetSerialNumber());
    EXPECT_EQ(QStringLiteral("SIM0003"), second->control()->GetSerialNumber());
    EXPECT_NE(control()->GetDeviceID(), second->control()->GetDeviceID());
    EXPECT_EQ(hostAddress("127.0.0.3"), second->device().stCameraInfo.SpecialInfo.stVsInfo.nCurrentIp);
    EXPECT_TRUE(camera().status().privilegeHeld);
    EXPECT_TRUE(second->camera().status().privilegeHeld);
}

} // namespace
} // namespace lotqr::chain
