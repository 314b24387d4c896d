// Changing the password through the features, and resetting it with the
// camera's key file written to the key area.
#include <gtest/gtest.h>

#include <QFile>

#include "LoggedInFixture.h"

namespace camsim::test {
namespace {

class CamsimPassword : public LoggedInFixture {
protected:
    uint16_t writeText(const char* feature, const std::string& text)
    {
        Bytes b(text.begin(), text.end());
        b.resize(*description->length(feature), 0);
        return gvcp.writeMem(addressOf(feature), b);
    }
    uint16_t change(const std::string& old, const std::string& fresh, const std::string& confirm)
    {
        EXPECT_EQ(writeText("LoDeviceOldPassword", md5Hex(old)), 0);
        EXPECT_EQ(writeText("LoDeviceNewPassword", md5Hex(fresh)), 0);
        EXPECT_EQ(writeText("LoDeviceConfirmPassword", md5Hex(confirm)), 0);
        return writeFeature("CommandConfirmPassword", 1);
    }
    uint16_t loginAgain(const std::string& password)
    {
        gvcp.writeReg(0x0A00, 0);
        return gvcp.login("admin", password);
    }
};

TEST_F(CamsimPassword, ChangeNeedsTheOldPasswordAndAMatchingConfirmation)
{
    EXPECT_EQ(change("not-it", "New-1", "New-1"), 0xA001);
    EXPECT_EQ(change("Sim-Pass-1", "New-1", "New-2"), 0xA002);
    ASSERT_EQ(change("Sim-Pass-1", "New-1", "New-1"), 0);
    EXPECT_EQ(loginAgain("Sim-Pass-1"), 0x9000);
    EXPECT_EQ(loginAgain("New-1"), 0);
    QFile stored(QString::fromStdString(camera->stateFolder()) + "/password.md5");
    ASSERT_TRUE(stored.exists()) << "a changed password survives a restart";
    EXPECT_EQ(stored.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
}

TEST_F(CamsimPassword, KeyFileResetsToTheStartingPassword)
{
    ASSERT_EQ(change("Sim-Pass-1", "Forgotten", "Forgotten"), 0);
    gvcp.writeReg(0x0A00, 0);

    QFile keyFile(QString::fromStdString(camera->stateFolder()) + "/reset.key");
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    QByteArray key = keyFile.readAll();
    ASSERT_GE(key.size(), 32);

    // Written without login, in pieces as a client sends a file.
    GvcpTestClient host{"127.0.0.1"};
    host.target(ipv4("127.0.0.2"));
    Bytes wrong(key.size(), 'x');
    EXPECT_EQ(host.writeMem(0x10000, wrong), 0xA003) << "a wrong key is refused";
    Bytes longer(key.begin(), key.end());
    longer.push_back('x');
    EXPECT_EQ(host.writeMem(0x10000, longer), 0xA003) << "more than the key is no key";
    EXPECT_EQ(host.login("admin", "Sim-Pass-1"), 0x9000) << "a refused key changes nothing";
    Bytes bytes(key.begin(), key.end());
    ASSERT_EQ(host.writeMem(0x10000, Bytes(bytes.begin(), bytes.begin() + 20)), 0);
    ASSERT_EQ(host.writeMem(0x10000 + 20, Bytes(bytes.begin() + 20, bytes.end())), 0);
    EXPECT_EQ(host.login("admin", "Sim-Pass-1"), 0);
}

} // namespace
} // namespace camsim::test
