// The built plugin, loaded by the factory from the application directory,
// against the simulated camera over the real SDK.
#include "CCamInterface.h"
#include "OxaInterfaceFactory.h"
#include "OxaLogger.h"
#include "camsim/SimulatedCamera.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <json/json.h>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

namespace {

constexpr int kSdkNotSupported = static_cast<int>(0x90006101u);
constexpr int kCallOrder = static_cast<int>(0x90006003u);

uint32_t Address(const char* text)
{
    in_addr address{};
    inet_pton(AF_INET, text, &address);
    return ntohl(address.s_addr);
}

// Releases a factory object through its virtual destructor, as OxaReleaseInstance does.
struct Release {
    void operator()(CInterface* object) const { delete object; }
};
using CameraObject = std::unique_ptr<CInterface, Release>;

class SmartCamPluginTest : public ::testing::Test {
protected:
    CameraObject CreateCamera()
    {
        CInterface* object = nullptr;
        EXPECT_EQ(0, m_factory.CreateInstance(OXA_INTERFACE_CAMERA, &object));
        return CameraObject(object);
    }

    OxaInterfaceFactory m_factory{PLUGIN_FOLDER};
};

TEST_F(SmartCamPluginTest, RegistersTheCameraInterface)
{
    CameraObject object = CreateCamera();
    ASSERT_NE(nullptr, object);
    auto* camera = dynamic_cast<CCamInterface*>(object.get());
    ASSERT_NE(nullptr, camera);
    EXPECT_EQ(nullptr, dynamic_cast<OxaLogger*>(object.get()));
    EXPECT_STREQ("CCamInterface", camera->GetInterfaceName());
    EXPECT_STREQ("1.0.0.4", camera->GetSDKVersion());
}

TEST_F(SmartCamPluginTest, LoggerObjectIsNoCamera)
{
    CInterface* object = nullptr;
    ASSERT_EQ(0, m_factory.CreateInstance(OXA_INTERFACE_LOGGER, &object));
    CameraObject logger(object);
    EXPECT_EQ(nullptr, dynamic_cast<CCamInterface*>(logger.get()));
    EXPECT_NE(nullptr, dynamic_cast<OxaLogger*>(logger.get()));
}

class SimulatedCameraTest : public SmartCamPluginTest {
protected:
    void SetUp() override
    {
        camsim::CameraOptions options;
        options.bindAddress = "127.0.0.2";
        options.serial = "SIM0002";
        m_sim = std::make_unique<camsim::SimulatedCamera>(options);
        std::string error;
        ASSERT_TRUE(m_sim->start(&error)) << error;
        m_object = CreateCamera();
        m_camera = dynamic_cast<CCamInterface*>(m_object.get());
        ASSERT_NE(nullptr, m_camera);
    }

    // The simulated camera as the plugin enumerates it.
    bool Find(OXA_STRUCT_CAMERA_INFO* found)
    {
        // A loaded machine can let the camera's answer miss one discovery
        // window: ask again until a total deadline.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            OXA_STRUCT_CAMERA_INFO_LIST list{};
            const int code = m_camera->EnumDevices(OXA_TLAYER_VS, &list, 0);
            if (code == kSdkNotSupported)
                return false;
            EXPECT_EQ(0, code);
            for (uint32_t i = 0; i < list.nDeviceNum; ++i) {
                if (std::string(list.pDeviceInfo[i]->chSerialNumber) == "SIM0002") {
                    *found = *list.pDeviceInfo[i];
                    return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ADD_FAILURE() << "the simulated camera was not enumerated";
        return false;
    }

    std::unique_ptr<camsim::SimulatedCamera> m_sim;
    CameraObject m_object;
    CCamInterface* m_camera = nullptr;
};

TEST_F(SimulatedCameraTest, EnumeratesOpensAndDescribesTheDevice)
{
    OXA_STRUCT_CAMERA_INFO found;
    if (!Find(&found))
        GTEST_SKIP() << "the SDK does not enumerate yet";
    EXPECT_EQ(OXA_TLAYER_VS, found.nTLayerType);
    EXPECT_STREQ("LoSense SC-Sim", found.chModelName);
    EXPECT_EQ(Address("127.0.0.2"), found.SpecialInfo.stVsInfo.nCurrentIp);

    bool accessible = false;
    EXPECT_EQ(0, m_camera->IsDeviceAccessable(&found, OXA_ACCESS_EXCLUSIVE, &accessible));
    EXPECT_TRUE(accessible);
    ASSERT_EQ(0, m_camera->SetDeviceInfo(&found, 0));
    ASSERT_EQ(0, m_camera->OpenDevice(OXA_ACCESS_EXCLUSIVE));
    OXA_STRUCT_CAMERA_INFO described;
    ASSERT_EQ(0, m_camera->GetDeviceInfo(&described));
    EXPECT_STREQ("SIM0002", described.chSerialNumber);
    EXPECT_EQ(found.SpecialInfo.stVsInfo.nMacAddrLow, described.SpecialInfo.stVsInfo.nMacAddrLow);
    EXPECT_EQ(0, m_camera->CloseDevice(0));
}

TEST_F(SimulatedCameraTest, ForceIpReaddressesTheDeviceAndTheKeptRecord)
{
    OXA_STRUCT_CAMERA_INFO found;
    if (!Find(&found))
        GTEST_SKIP() << "the SDK does not enumerate yet";
    ASSERT_EQ(0, m_camera->SetDeviceInfo(&found, 0));
    const uint32_t moved = Address("127.0.0.7");
    ASSERT_EQ(0, m_camera->ForceIP(moved, 0xFF000000u, 0));
    EXPECT_EQ("127.0.0.7", m_sim->address());
    // The next handle is opened at the new address.
    OXA_STRUCT_CAMERA_INFO described;
    ASSERT_EQ(0, m_camera->GetDeviceInfo(&described));
    EXPECT_EQ(moved, described.SpecialInfo.stVsInfo.nCurrentIp);
    EXPECT_EQ(0, m_camera->CloseDevice(0));
}

TEST_F(SimulatedCameraTest, LoginCodesAreTranslatedAndDeviceCodesPassThrough)
{
    OXA_STRUCT_CAMERA_INFO found;
    if (!Find(&found))
        GTEST_SKIP() << "the SDK does not enumerate yet";
    ASSERT_EQ(0, m_camera->SetDeviceInfo(&found, 0));
    EXPECT_EQ(kCallOrder, m_camera->Login("admin", "camsim"));
    ASSERT_EQ(0, m_camera->OpenDevice(OXA_ACCESS_EXCLUSIVE));
    const int wrong = m_camera->Login("admin", "wrong");
    if (wrong == kSdkNotSupported)
        GTEST_SKIP() << "the SDK has no device session yet";
    EXPECT_EQ(static_cast<int>(0x90006600u), wrong); // the device's "wrong password", translated
    bool login = true;
    ASSERT_EQ(0, m_camera->IsLogin(&login));
    EXPECT_FALSE(login);
    ASSERT_EQ(0, m_camera->Login("admin", "camsim"));
    ASSERT_EQ(0, m_camera->IsLogin(&login));
    EXPECT_TRUE(login);

    // Logged in, the device's own error texts describe its statuses: they pass.
    ASSERT_EQ(0, m_camera->SetStringNodeValue("LoDeviceOldPassword", "not-it"));
    ASSERT_EQ(0, m_camera->SetStringNodeValue("LoDeviceNewPassword", "n3w-Pass"));
    ASSERT_EQ(0, m_camera->SetStringNodeValue("LoDeviceConfirmPassword", "n3w-Pass"));
    const int device = m_camera->SetCommandNodeValue("CommandConfirmPassword");
    EXPECT_EQ(static_cast<int>(0xA000A001u), device);
    EXPECT_NE(nullptr, m_camera->GetErrDescription(static_cast<unsigned int>(device), 0));
    EXPECT_EQ(0, m_camera->Logout());
    EXPECT_EQ(0, m_camera->CloseDevice(0));
}

class LoggedInCameraTest : public SimulatedCameraTest {
protected:
    void SetUp() override
    {
        SimulatedCameraTest::SetUp();
        if (HasFatalFailure())
            return;
        OXA_STRUCT_CAMERA_INFO found;
        if (!Find(&found))
            GTEST_SKIP() << "the SDK does not enumerate yet";
        ASSERT_EQ(0, m_camera->SetDeviceInfo(&found, 0));
        ASSERT_EQ(0, m_camera->OpenDevice(OXA_ACCESS_EXCLUSIVE));
        ASSERT_EQ(0, m_camera->SetImageNodeNum(2));
        const int login = m_camera->Login("admin", "camsim");
        if (login == kSdkNotSupported)
            GTEST_SKIP() << "the SDK has no device session yet";
        ASSERT_EQ(0, login);
    }
    void TearDown() override
    {
        if (m_camera != nullptr)
            m_camera->CloseDevice(0);
    }
};

TEST_F(LoggedInCameraTest, TypedNodeAccess)
{
    char text[64] = {};
    int maxLength = 0;
    ASSERT_EQ(0, m_camera->GetStringNodeValue("DeviceModelName", text, sizeof(text), &maxLength, 0));
    EXPECT_STREQ("LoSense SC-Sim", text);
    ASSERT_EQ(0, m_camera->SetStringNodeValue("DeviceUserID", "line-7"));
    ASSERT_EQ(0, m_camera->GetStringNodeValue("DeviceUserID", text, sizeof(text), nullptr, 0));
    EXPECT_STREQ("line-7", text);

    OXA_STRUCT_INTVALUE integer{};
    ASSERT_EQ(0, m_camera->SetIntegerNodeValue("TLParamsLocked", 1));
    ASSERT_EQ(0, m_camera->GetIntegerNodeValue("TLParamsLocked", &integer, 0));
    EXPECT_EQ(1, integer.nCurValue);
    EXPECT_EQ(0, integer.nMin);
    EXPECT_EQ(1, integer.nMax);

    OXA_STRUCT_FLOATVALUE real{};
    ASSERT_EQ(0, m_camera->SetFloatNodeValue("AcquisitionFrameRate", 5.0f));
    ASSERT_EQ(0, m_camera->GetFloatNodeValue("AcquisitionFrameRate", &real, 0));
    EXPECT_FLOAT_EQ(5.0f, real.fCurValue);

    OXA_STRUCT_ENUMVALUE enumeration{};
    ASSERT_EQ(0, m_camera->SetEnumNodeValue("EventNotification", 1));
    ASSERT_EQ(0, m_camera->GetEnumNodeValue("EventNotification", &enumeration, 0));
    EXPECT_EQ(1u, enumeration.nCurValue);
    ASSERT_EQ(2u, enumeration.nSupportedNum);
    EXPECT_EQ(0u, enumeration.nSupportValue[0]);
    EXPECT_EQ(1u, enumeration.nSupportValue[1]);

    bool flag = false;
    ASSERT_EQ(0, m_camera->SetBoolNodeValue("ChunkModeActive", true));
    ASSERT_EQ(0, m_camera->GetBoolNodeValue("ChunkModeActive", &flag, 0));
    EXPECT_TRUE(flag);

    int readOnly = 0;
    int readWrite = 0;
    ASSERT_EQ(0, m_camera->GetNodeAccessMode("DeviceModelName", &readOnly, 0));
    ASSERT_EQ(0, m_camera->GetNodeAccessMode("DeviceUserID", &readWrite, 0));
    EXPECT_GE(readOnly, 1);
    EXPECT_LE(readWrite, 6);
    EXPECT_NE(readOnly, readWrite);

    EXPECT_NE(0, m_camera->GetIntegerNodeValue("NoSuchNode", &integer, 0));
    EXPECT_EQ(0, m_camera->ClearGenIcamBuffers());
}

TEST_F(LoggedInCameraTest, DeviceDescription)
{
    unsigned int needed = 0;
    char small[16];
    EXPECT_EQ(static_cast<int>(0x90006109u), m_camera->GetGenICamXml(small, sizeof(small), &needed));
    ASSERT_GT(needed, sizeof(small));
    std::string xml(needed, '\0');
    unsigned int length = 0;
    ASSERT_EQ(0, m_camera->GetGenICamXml(&xml[0], needed, &length));
    EXPECT_EQ(0u, xml.rfind("<?xml", 0));
    EXPECT_NE(std::string::npos, xml.find("ChunkDataControl"));
}

TEST_F(LoggedInCameraTest, DeviceFilesRoundTrip)
{
    std::vector<unsigned char> written(100 * 1024 + 1);
    for (size_t i = 0; i < written.size(); ++i)
        written[i] = static_cast<unsigned char>(i * 31 + 7);
    OXA_STRUCT_FILE_ACCESS access;
    std::memset(&access, 0, sizeof(access));
    access.pFileName = "ScriptFile";
    access.pBuffer = written.data();
    access.nBufferSize = static_cast<uint32_t>(written.size());
    access.nFileSize = access.nBufferSize; // a whole file
    ASSERT_EQ(0, m_camera->FileAccessWrite(&access));
    EXPECT_EQ(written.size(), access.nTransferredLen);

    // A read without a buffer fails but tells the file's size.
    std::memset(&access, 0, sizeof(access));
    access.pFileName = "ScriptFile";
    EXPECT_EQ(static_cast<int>(0x90006109u), m_camera->FileAccessRead(&access));
    EXPECT_EQ(written.size(), access.nFileSize);

    std::vector<unsigned char> read(written.size());
    std::memset(&access, 0, sizeof(access));
    access.pFileName = "ScriptFile";
    access.pBuffer = read.data();
    access.nBufferSize = static_cast<uint32_t>(read.size());
    ASSERT_EQ(0, m_camera->FileAccessRead(&access));
    EXPECT_EQ(written.size(), access.nTransferredLen);
    EXPECT_EQ(written, read);
    int64_t total = -1;
    int64_t done = -1;
    EXPECT_EQ(0, m_camera->FileAccessProgress(&total, &done));
}

TEST_F(LoggedInCameraTest, RunControl)
{
    EXPECT_EQ(0, m_camera->StartGrabbing());
    EXPECT_EQ(0, m_camera->Pause(true));
    EXPECT_EQ(0, m_camera->Pause(false));
    EXPECT_EQ(0, m_camera->StopGrabbing());
}

// Chunk data as the stream carries it: each chunk followed by its trailer
// (u32 id, u32 length, network order). Walked from the end; empty when a
// trailer does not fit.
std::map<uint32_t, std::string> ChunksById(const unsigned char* data, size_t size)
{
    auto readU32 = [&](size_t at) {
        return (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) | (uint32_t(data[at + 2]) << 8) |
               uint32_t(data[at + 3]);
    };
    std::map<uint32_t, std::string> chunks;
    size_t end = size;
    while (end > 0) {
        if (end < 8)
            return {};
        const uint32_t id = readU32(end - 8);
        const uint32_t length = readU32(end - 4);
        if (length > end - 8)
            return {};
        const size_t begin = end - 8 - length;
        chunks[id] = std::string(reinterpret_cast<const char*>(data) + begin, length);
        end = begin;
    }
    return chunks;
}

bool IsJpeg(const unsigned char* data, size_t size)
{
    return size > 4 && data[0] == 0xFF && data[1] == 0xD8 && data[size - 2] == 0xFF && data[size - 1] == 0xD9;
}

TEST_F(LoggedInCameraTest, ResultFramesCarryTheStreamedImageAndChunks)
{
    // A blob counter makes the mask chunk.
    ASSERT_TRUE(m_sim->loadScheme(R"({"name":"Masks","modules":[{"id":1,"kind":"image"},{"id":2,"kind":"blobcount"}]})"));
    ASSERT_EQ(0, m_camera->StartGrabbing());
    uint32_t previousBlock = 0;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        OXA_STRUCT_RESULT_LIST list{};
        ASSERT_EQ(0, m_camera->GetResultData(&list, 5000));
        ASSERT_EQ(3, list.nCount);
        ASSERT_NE(nullptr, list.pItems);
        const OXA_STRUCT_RESULT_ITEM& infoItem = list.pItems[0];
        const OXA_STRUCT_RESULT_ITEM& chunkItem = list.pItems[1];
        const OXA_STRUCT_RESULT_ITEM& formatItem = list.pItems[2];
        ASSERT_EQ(OXA_RESULT_ITEM_IMAGE_INFO, infoItem.nType);
        ASSERT_EQ(OXA_RESULT_ITEM_CHUNK_DATA, chunkItem.nType);
        ASSERT_EQ(OXA_RESULT_ITEM_DATA_FORMAT, formatItem.nType);

        // The image: the frame's JPEG, held until the list is released.
        ASSERT_EQ(static_cast<int32_t>(sizeof(OXA_STRUCT_IMAGE_INFO)), infoItem.nLength);
        OXA_STRUCT_IMAGE_INFO info;
        std::memcpy(&info, infoItem.pData, sizeof(info));
        EXPECT_GT(info.nBlockIdLow, previousBlock); // block ids count from 1
        previousBlock = info.nBlockIdLow;
        ASSERT_NE(0u, info.nImageAddress);
        EXPECT_TRUE(IsJpeg(reinterpret_cast<const unsigned char*>(info.nImageAddress), info.nImageSize));

        // The layout names both chunks the camera sends.
        const std::string format(reinterpret_cast<const char*>(formatItem.pData),
                                 static_cast<size_t>(formatItem.nLength));
        Json::Value layout;
        std::string errors;
        std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
        ASSERT_TRUE(reader->parse(format.data(), format.data() + format.size(), &layout, &errors)) << format;
        ASSERT_TRUE(layout["DataFormat"].isArray()) << format;
        std::map<int, Json::Value> described;
        for (const Json::Value& descriptor : layout["DataFormat"])
            for (const std::string& name : descriptor.getMemberNames())
                described[descriptor[name]["ChunkID"].asInt()] = descriptor[name];
        EXPECT_EQ(1u, described.count(1001)) << format;
        EXPECT_EQ(1u, described.count(1002)) << format;

        // The chunks: the result JSON and the mask with its JPEG.
        std::map<uint32_t, std::string> chunks = ChunksById(chunkItem.pData, static_cast<size_t>(chunkItem.nLength));
        ASSERT_EQ(1u, chunks.count(1001)) << "chunk data of " << chunkItem.nLength << " bytes";
        ASSERT_EQ(1u, chunks.count(1002));
        Json::Value result;
        const std::string& resultText = chunks[1001];
        const size_t textEnd = resultText.find('\0');
        const std::string text = resultText.substr(0, textEnd);
        EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &result, &errors)) << text;
        const std::string& mask = chunks[1002];
        const size_t maskJpeg = mask.find("\xFF\xD8");
        ASSERT_NE(std::string::npos, maskJpeg);
        EXPECT_GE(maskJpeg, 16u); // module id, width, height, format come first
        EXPECT_TRUE(IsJpeg(reinterpret_cast<const unsigned char*>(mask.data()) + maskJpeg, mask.size() - maskJpeg));
        // Every feature the layout places in the mask chunk lies inside it.
        for (const std::string& name : described[1002].getMemberNames()) {
            if (name == "ChunkID")
                continue;
            const Json::Value& where = described[1002][name];
            EXPECT_LE(where["Offset"].asInt64() + where["Length"].asInt64(), static_cast<int64_t>(mask.size())) << name;
        }

        EXPECT_EQ(0, m_camera->ReleaseResultData(&list));
    }
    EXPECT_EQ(0, m_camera->StopGrabbing());
}

struct EventLog {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> events; // name, data
    static void Record(OXA_STRUCT_EVENT_INFO* info, void* user)
    {
        auto* log = static_cast<EventLog*>(user);
        std::lock_guard<std::mutex> lock(log->mutex);
        std::string data;
        if (info->pEventData != nullptr)
            data.assign(static_cast<const char*>(info->pEventData), info->nEventDataSize);
        log->events.emplace_back(info->chEventName, data);
    }
    bool Has(const std::string& name, std::string* data = nullptr)
    {
        for (int wait = 0; wait < 300; ++wait) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                for (const auto& event : events) {
                    if (event.first == name) {
                        if (data != nullptr)
                            *data = event.second;
                        return true;
                    }
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
};

TEST_F(LoggedInCameraTest, DeviceEventsReachTheEventCallback)
{
    EventLog log;
    ASSERT_EQ(0, m_camera->RegisterAllEventCallBack(&EventLog::Record, &log));
    ASSERT_EQ(0, m_camera->StartGrabbing());
    EXPECT_TRUE(log.Has("AcquisitionStart"));
    ASSERT_TRUE(m_sim->sendEvent("AcquisitionEnd", true, "payload"));
    std::string data;
    EXPECT_TRUE(log.Has("AcquisitionEnd", &data));
    EXPECT_EQ("payload", data);
    EXPECT_EQ(0, m_camera->StopGrabbing());
    m_camera->CloseDevice(0);
    m_camera = nullptr; // the callback's log goes out of scope with this case
}

} // namespace
