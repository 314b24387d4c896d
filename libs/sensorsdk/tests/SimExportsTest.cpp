// The exported interface against simulated cameras: discovery, device info,
// accessibility, IP forcing and configuration, handles and the SDK log.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <arpa/inet.h>
#include <net/if.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SimCameraFixture.h"
#include "TqVisionSensorControl.h"
#include "camsim/SimulatedCamera.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

std::unique_ptr<camsim::SimulatedCamera> StartCamera(const std::string& address, const std::string& serial)
{
    camsim::CameraOptions options;
    options.bindAddress = address;
    options.serial = serial;
    auto camera = std::make_unique<camsim::SimulatedCamera>(options);
    std::string error;
    EXPECT_TRUE(camera->start(&error)) << error;
    return camera;
}

std::string Serial(const TQ_VS_DEVICE_INFO& info)
{
    return std::string(info.chSerialNumber, strnlen(info.chSerialNumber, sizeof info.chSerialNumber));
}

// Discovery until at least `expected` cameras answered: on a loaded machine
// an answer can miss one discovery window, so ask again until a deadline.
int EnumerateAtLeast(TQ_VS_DEVICE_INFO_LIST* list, unsigned expected)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int code = 0;
    do {
        *list = TQ_VS_DEVICE_INFO_LIST {};
        code = TQ_VS_EnumDevices(list);
    } while (code == 0 && list->nDeviceNum < expected && std::chrono::steady_clock::now() < deadline);
    return code;
}

TQ_VS_DEVICE_INFO FindOne()
{
    TQ_VS_DEVICE_INFO_LIST list {};
    EXPECT_EQ(EnumerateAtLeast(&list, 1), 0);
    EXPECT_EQ(list.nDeviceNum, 1u);
    return list.nDeviceNum ? *list.pDeviceInfo[0] : TQ_VS_DEVICE_INFO {};
}

using sdktest::Code;

// Another host takes the camera's control privilege: a WRITEMEM of the
// 52-byte login block from 127.0.0.7, built byte by byte.
bool TakePrivilegeFromAnotherHost(const std::string& password)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    EVP_Digest(password.data(), password.size(), digest, &digestLength, EVP_md5(), nullptr);
    std::vector<uint8_t> packet = {0x42, 0x01, 0x00, 0x86, 0x00, 56, 0x00, 0x01, 0x00, 0x00, 0x0A, 0x00, 0, 0, 0, 1};
    const char user[16] = "admin";
    packet.insert(packet.end(), user, user + sizeof user);
    for (unsigned i = 0; i < digestLength; ++i) {
        char hex[3];
        snprintf(hex, sizeof hex, "%02x", digest[i]);
        packet.insert(packet.end(), hex, hex + 2);
    }
    int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local {AF_INET, 0, {htonl(0x7F000007)}, {}};
    sockaddr_in camera {AF_INET, htons(3966), {htonl(0x7F000002)}, {}};
    bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&camera), sizeof camera);
    timeval timeout {1, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    uint8_t ack[64] = {};
    ssize_t n = recv(fd, ack, sizeof ack, 0);
    close(fd);
    return n >= 8 && ack[0] == 0 && ack[1] == 0;
}

} // namespace

TEST(SdkDiscovery, TwoCamerasAreListedOnceEachSortedBySerial)
{
    auto b = StartCamera("127.0.0.3", "SIM000B");
    auto a = StartCamera("127.0.0.2", "SIM000A");
    TQ_VS_DEVICE_INFO_LIST list {};
    ASSERT_EQ(EnumerateAtLeast(&list, 2), 0);
    ASSERT_EQ(list.nDeviceNum, 2u);
    EXPECT_EQ(Serial(*list.pDeviceInfo[0]), "SIM000A");
    EXPECT_EQ(Serial(*list.pDeviceInfo[1]), "SIM000B");
    EXPECT_EQ(list.pDeviceInfo[0]->nCurrentIp, 0x7F000002u);
    EXPECT_EQ(list.pDeviceInfo[1]->nCurrentIp, 0x7F000003u);
    EXPECT_EQ(list.pDeviceInfo[0]->nNetExport, kHostIp);
    EXPECT_EQ(list.pDeviceInfo[2], nullptr);

    TQ_VS_DEVICE_INFO_LIST again {};
    ASSERT_EQ(EnumerateAtLeast(&again, 2), 0);
    EXPECT_EQ(again.nDeviceNum, 2u);
    EXPECT_EQ(Code(TQ_VS_EnumDevices(nullptr)), TQ_VS_E_SDK_PARAMETER);
}

TEST(SdkDiscovery, SecondHostInterfaceSeesTheCameraAgain)
{
    // Only inside the private namespace the test runs in: nothing but loopback there.
    QStringList links;
    if (struct if_nameindex* names = if_nameindex()) {
        for (struct if_nameindex* n = names; n->if_index != 0; ++n)
            links << n->if_name;
        if_freenameindex(names);
    }
    if (links != QStringList {"lo"})
        GTEST_SKIP() << "not in a private network namespace";
    if (QProcess::execute("ip", {"addr", "add", "10.77.0.1/24", "dev", "lo"}) != 0)
        GTEST_SKIP() << "cannot add a second address (ip missing or not permitted)";
    // The namespace outlives the case when the whole program runs in one: later
    // cases must see one host interface again.
    struct AddressRemoval {
        ~AddressRemoval() { QProcess::execute("ip", {"addr", "del", "10.77.0.1/24", "dev", "lo"}); }
    } removeAtEnd;
    auto camera = StartCamera("127.0.0.2", "SIM0002");
    TQ_VS_DEVICE_INFO_LIST list {};
    ASSERT_EQ(EnumerateAtLeast(&list, 2), 0);
    ASSERT_EQ(list.nDeviceNum, 2u);
    EXPECT_EQ(Serial(*list.pDeviceInfo[0]), Serial(*list.pDeviceInfo[1]));
    EXPECT_NE(list.pDeviceInfo[0]->nNetExport, list.pDeviceInfo[1]->nNetExport);
}

TEST(SdkDiscovery, NoCameraIsAnEmptyList)
{
    TQ_VS_DEVICE_INFO_LIST list {};
    list.nDeviceNum = 99;
    ASSERT_EQ(TQ_VS_EnumDevices(&list), 0);
    EXPECT_EQ(list.nDeviceNum, 0u);
}

TEST(SdkDiscovery, DeviceInfoIsAskedAgainByUnicast)
{
    auto camera = StartCamera("127.0.0.2", "SIM0002");
    TQ_VS_DEVICE_INFO found = FindOne();
    void* handle = nullptr;
    ASSERT_EQ(TQ_VS_CreateHandle(&handle, &found), 0);
    TQ_VS_DEVICE_INFO info {};
    ASSERT_EQ(TQ_VS_GetDeviceInfo(handle, &info), 0);
    EXPECT_EQ(Serial(info), "SIM0002");
    EXPECT_EQ(info.nMacAddrLow, found.nMacAddrLow);
    EXPECT_EQ(Code(TQ_VS_GetDeviceInfo(handle, nullptr)), TQ_VS_E_SDK_PARAMETER);

    camera->stop();
    EXPECT_EQ(Code(TQ_VS_GetDeviceInfo(handle, &info)), TQ_VS_E_NET_ERROR);
    EXPECT_EQ(TQ_VS_DestroyHandle(handle), 0);
}

TEST(SdkDiscovery, AccessibilityFollowsThePrivilegeRegister)
{
    auto camera = StartCamera("127.0.0.2", "SIM0002");
    TQ_VS_DEVICE_INFO found = FindOne();
    EXPECT_TRUE(TQ_VS_IsDeviceAccessable(&found, TQ_VS_ACCESS_EXCLUSIVE));
    EXPECT_TRUE(TQ_VS_IsDeviceAccessable(&found, TQ_VS_ACCESS_MONITOR));
    EXPECT_FALSE(TQ_VS_IsDeviceAccessable(&found, 3));
    EXPECT_FALSE(TQ_VS_IsDeviceAccessable(nullptr, TQ_VS_ACCESS_EXCLUSIVE));

    ASSERT_TRUE(TakePrivilegeFromAnotherHost("camsim"));
    EXPECT_FALSE(TQ_VS_IsDeviceAccessable(&found, TQ_VS_ACCESS_EXCLUSIVE));

    camsim::FaultSwitches faults;
    faults.silent = true;
    camera->setFaults(faults);
    EXPECT_FALSE(TQ_VS_IsDeviceAccessable(&found, TQ_VS_ACCESS_MONITOR));
}

TEST(SdkAddressing, ForceIpMovesTheCamera)
{
    auto camera = StartCamera("127.0.0.2", "SIM0002");
    TQ_VS_DEVICE_INFO found = FindOne();
    void* handle = nullptr;
    ASSERT_EQ(TQ_VS_CreateHandle(&handle, &found), 0);
    EXPECT_EQ(Code(TQ_VS_ForceIp(handle, 0, 0xFF000000, 0)), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(Code(TQ_VS_ForceIp(handle, 0xFFFFFFFF, 0xFF000000, 0)), TQ_VS_E_SDK_PARAMETER);
    ASSERT_EQ(TQ_VS_ForceIp(handle, 0x7F000009, 0xFF000000, kHostIp), 0);
    EXPECT_EQ(camera->address(), "127.0.0.9");
    EXPECT_EQ(TQ_VS_DestroyHandle(handle), 0);
}

TEST(SdkAddressing, IpConfigurationTakesOnlyTheThreeModes)
{
    auto camera = StartCamera("127.0.0.2", "SIM0002");
    TQ_VS_DEVICE_INFO found = FindOne();
    void* handle = nullptr;
    ASSERT_EQ(TQ_VS_CreateHandle(&handle, &found), 0);
    EXPECT_EQ(Code(TQ_VS_SetIpConfig(handle, 5)), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(TQ_VS_SetIpConfig(handle, TQ_VS_IP_CFG_DHCP), 0);
    EXPECT_EQ(TQ_VS_SetIpConfig(handle, TQ_VS_IP_CFG_LLA), 0);
    EXPECT_EQ(TQ_VS_DestroyHandle(handle), 0);
}

TEST(SdkHandles, CallsBeforeAnyHandleAreRejected)
{
    int token = 0;
    EXPECT_EQ(Code(TQ_VS_Login(&token, "admin", "x")), TQ_VS_E_SDK_HANDLE);
    EXPECT_FALSE(TQ_VS_IsLogin(&token));
    EXPECT_EQ(TQ_VS_GetErrDescription(&token, 0x8006, 0), nullptr);
    EXPECT_EQ(Code(TQ_VS_DestroyHandle(&token)), TQ_VS_E_SDK_HANDLE);
}

TEST(SdkHandles, HandlesOutsideTheTableAreRejected)
{
    TQ_VS_DEVICE_INFO info {};
    std::strcpy(info.chModelName, "Model");
    void* handle = nullptr;
    EXPECT_EQ(Code(TQ_VS_CreateHandle(nullptr, &info)), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(Code(TQ_VS_CreateHandle(&handle, nullptr)), TQ_VS_E_SDK_PARAMETER);
    ASSERT_EQ(TQ_VS_CreateHandle(&handle, &info), 0);
    ASSERT_NE(handle, nullptr);

    int stranger = 0;
    EXPECT_EQ(Code(TQ_VS_StartRun(&stranger)), TQ_VS_E_SDK_HANDLE);
    EXPECT_EQ(Code(TQ_VS_SetImageNodeNum(nullptr, 2)), TQ_VS_E_SDK_HANDLE);

    unsigned count = 0;
    EXPECT_EQ(Code(TQ_VS_SetImageNodeNum(handle, 0)), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(Code(TQ_VS_SetImageNodeNum(handle, 31)), TQ_VS_E_SDK_PARAMETER);
    ASSERT_EQ(TQ_VS_GetImageNodeNum(handle, &count), 0);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(Code(TQ_VS_StartRun(handle)), TQ_VS_E_SDK_CALLORDER);
    EXPECT_EQ(Code(TQ_VS_GetIntValue(handle, "Width", nullptr)), TQ_VS_E_SDK_PARAMETER);
    TQ_VS_INTVALUE value {};
    EXPECT_EQ(Code(TQ_VS_GetIntValue(handle, "Width", &value)), TQ_VS_E_SDK_CALLORDER);
    EXPECT_EQ(Code(TQ_VS_GetDeviceRunningInfo(handle, nullptr)), TQ_VS_E_SDK_NOT_SUPPORT);

    ASSERT_EQ(TQ_VS_DestroyHandle(handle), 0);
    EXPECT_EQ(Code(TQ_VS_DestroyHandle(handle)), TQ_VS_E_SDK_HANDLE);
    EXPECT_EQ(Code(TQ_VS_GetImageNodeNum(handle, &count)), TQ_VS_E_SDK_HANDLE);

    // A new handle never takes the value of a destroyed one.
    void* next = nullptr;
    ASSERT_EQ(TQ_VS_CreateHandle(&next, &info), 0);
    EXPECT_NE(next, handle);
    EXPECT_EQ(Code(TQ_VS_GetImageNodeNum(handle, &count)), TQ_VS_E_SDK_HANDLE);
    EXPECT_EQ(TQ_VS_DestroyHandle(next), 0);
}

// A result reader's thread keeps to the handle it read last until that
// handle is destroyed, whatever handle takes its place in the table next.
TEST(SdkHandles, AResultReaderFollowsItsHandlesThroughDestructionAndReuse)
{
    TQ_VS_DEVICE_INFO info {};
    std::strcpy(info.chModelName, "Model");
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(TQ_VS_CreateHandle(&first, &info), 0);
    ASSERT_EQ(TQ_VS_CreateHandle(&second, &info), 0);
    TQ_VS_RESULT_DATA result {};
    // Not logged in: a handle the reader may use answers with the call order.
    EXPECT_EQ(Code(TQ_VS_GetResultData(first, &result, 0)), TQ_VS_E_SDK_CALLORDER);
    EXPECT_EQ(Code(TQ_VS_GetResultData(second, &result, 0)), TQ_VS_E_SDK_CALLORDER);
    EXPECT_EQ(Code(TQ_VS_GetResultData(first, &result, 0)), TQ_VS_E_SDK_CALLORDER);
    EXPECT_EQ(Code(TQ_VS_GetResultData(nullptr, &result, 0)), TQ_VS_E_SDK_HANDLE);

    ASSERT_EQ(TQ_VS_DestroyHandle(first), 0);
    EXPECT_EQ(Code(TQ_VS_GetResultData(first, &result, 0)), TQ_VS_E_SDK_HANDLE);
    EXPECT_EQ(Code(TQ_VS_ReleaseResultData(first, &result)), TQ_VS_E_SDK_HANDLE);
    // The destroyed handle's place in the table goes to the next handle made.
    void* next = nullptr;
    ASSERT_EQ(TQ_VS_CreateHandle(&next, &info), 0);
    for (void* stale : {first, first}) {
        EXPECT_EQ(Code(TQ_VS_GetResultData(stale, &result, 0)), TQ_VS_E_SDK_HANDLE);
        EXPECT_EQ(Code(TQ_VS_ReleaseResultData(stale, &result)), TQ_VS_E_SDK_HANDLE);
        EXPECT_EQ(Code(TQ_VS_GetResultData(next, &result, 0)), TQ_VS_E_SDK_CALLORDER);
    }
    // Another thread's reads leave this thread's reader where it was.
    std::thread([&] { EXPECT_EQ(Code(TQ_VS_GetResultData(second, &result, 0)), TQ_VS_E_SDK_CALLORDER); }).join();
    EXPECT_EQ(Code(TQ_VS_GetResultData(next, &result, 0)), TQ_VS_E_SDK_CALLORDER);
    ASSERT_EQ(TQ_VS_DestroyHandle(next), 0);
    EXPECT_EQ(Code(TQ_VS_GetResultData(next, &result, 0)), TQ_VS_E_SDK_HANDLE);
    EXPECT_EQ(Code(TQ_VS_GetResultData(second, &result, 0)), TQ_VS_E_SDK_CALLORDER);
    ASSERT_EQ(TQ_VS_DestroyHandle(second), 0);
    EXPECT_EQ(Code(TQ_VS_GetResultData(second, &result, 0)), TQ_VS_E_SDK_HANDLE);
}

TEST(SdkLogFile, HandleWritesItsCreationLines)
{
    lotqr::test::TempDir dir;
    ASSERT_EQ(TQ_VS_SetSDKLogPath(dir.path().toUtf8().constData()), 0);
    TQ_VS_DEVICE_INFO info {};
    std::memcpy(info.chModelName, "SC-Sim", 6);
    std::memset(info.chSerialNumber, 'S', sizeof info.chSerialNumber); // fills the field, no terminator
    void* handle = nullptr;
    ASSERT_EQ(TQ_VS_CreateHandle(&handle, &info), 0);
    EXPECT_EQ(Code(TQ_VS_SetSDKLogPath(dir.path().toUtf8().constData())), TQ_VS_E_SDK_CALLORDER);
    EXPECT_EQ(Code(TQ_VS_SetImageNodeNum(handle, 40)), TQ_VS_E_SDK_PARAMETER);
    ASSERT_EQ(TQ_VS_DestroyHandle(handle), 0);

    QFile file(dir.filePath("TQVSCtrlLog/TQVSCtrl_00.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    const QString devId = "DevID:SC-Sim(" + QString(16, 'S') + ")  ";
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains(devId)) << line.toStdString();
    EXPECT_TRUE(lines[0].contains("Description:Current dynamic library path[") && lines[0].contains("libTqVisionSensorControl.so]"));
    EXPECT_TRUE(lines[1].contains("Description:TQ_VS_CameraControl_Version: 1.0.0.5     Solution:"));
    EXPECT_TRUE(lines[2].contains("Description:TQ_VS_CameraControl_Description: BaseLine Build20210518.631650"));
    EXPECT_TRUE(lines[3].startsWith("Error   "));
    EXPECT_TRUE(lines[3].contains("[TQ_VS_SetImageNodeNum] Failed! ImageNum[40], return[0x80030004]"));
}
