// The camera control library through its exports, the real interface
// factory, the video render library, the recorder and the image library,
// against the scripted camera; headless display targets.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <turbojpeg.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <utility>

#include "OxaCameraCtrl.h"
#include "OxaInterface.h"
#include "RenderTargets.h"
#include "RiffWalker.h"
#include "lotqr/testsupport/ScriptedCamera.h"
#include "lotqr/testsupport/TempDir.h"

namespace {

using lotqr::test::ScriptedCameraNetwork;
using lotqr::test::ScriptedDecode;
using lotqr::test::ScriptedFrame;

constexpr uint32_t kMono8 = 0x01080001u;
constexpr uint32_t kBayerRG8 = 0x01080009u;
constexpr uint32_t kJpeg = 0x80180001u;
constexpr uint32_t kCompressed = 0x80000000u;

template <class Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

ScriptedFrame MonoFrame(uint16_t width, uint16_t height, uint8_t seed = 0)
{
    ScriptedFrame frame;
    frame.width = width;
    frame.height = height;
    frame.pixelType = kMono8;
    frame.data.resize(size_t(width) * height);
    for (size_t i = 0; i < frame.data.size(); ++i)
        frame.data[i] = uint8_t(i * 7 + seed);
    return frame;
}

std::vector<uint8_t> Jpeg(int width, int height)
{
    std::vector<uint8_t> grey(size_t(width) * height);
    for (size_t i = 0; i < grey.size(); ++i)
        grey[i] = uint8_t((i % size_t(width)) * 3 + i / size_t(width));
    tjhandle compressor = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(compressor, grey.data(), width, 0, height, TJPF_GRAY, &out, &size, TJSAMP_GRAY, 90, 0);
    std::vector<uint8_t> bytes(out, out + size);
    tjFree(out);
    tjDestroy(compressor);
    return bytes;
}

// As the smart camera reports a JPEG frame: 0 x 0.
ScriptedFrame JpegFrame(const std::vector<uint8_t>& bytes)
{
    ScriptedFrame frame;
    frame.pixelType = kJpeg;
    frame.data = bytes;
    return frame;
}

uint32_t FramesReceived(void* h)
{
    OXA_STRUCT_STATISTIC_INFO info{};
    OXA_CAMERACTRL_GetStatisticInfo(h, &info);
    return info.nFramesReceived;
}

// Image saving of every n-th frame into `dir`, named "img<counter>", no limit.
OXA_STRUCT_IMG_SAVE_PARAM EveryNthFrame(int n, int imageType, const lotqr::test::TempDir& dir)
{
    OXA_STRUCT_IMG_SAVE_PARAM params{};
    params.nTriggerType = 0;
    params.nInterval = n;
    params.nQuality = 80;
    params.nNamingRule = 1;
    params.nImageType = imageType;
    std::snprintf(params.chPrefix, sizeof params.chPrefix, "img");
    std::snprintf(params.chDirectory, sizeof params.chDirectory, "%s", dir.path().toUtf8().constData());
    return params;
}

std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class CameraCtrl : public ::testing::Test {
protected:
    void SetUp() override
    {
        net().Reset();
        lotqr::test::ScriptedDevice device;
        device.info = lotqr::test::VisionSensorInfo("SN01", "192.168.1.20", "192.168.1.5");
        info = device.info;
        net().AddDevice(device);
        ASSERT_EQ(0, OXA_CAMERACTRL_Create(&h, &info, OXA_INTERFACE_CAMERA));
    }
    void TearDown() override
    {
        if (h != nullptr) {
            EXPECT_EQ(0, OXA_CAMERACTRL_Destroy(h));
        }
        EXPECT_EQ(0, net().LiveInterfaces());
        EXPECT_EQ(0, net().FramesLeftHeld()) << "frames held when their camera went";
    }
    static ScriptedCameraNetwork& net() { return ScriptedCameraNetwork::Instance(); }
    void Grab()
    {
        ASSERT_EQ(0, OXA_CAMERACTRL_Connect(h, OXA_ACCESS_EXCLUSIVE));
        ASSERT_EQ(0, OXA_CAMERACTRL_StartGrabbing(h));
    }
    // Queues a frame and waits until the grab loop took it.
    void Deliver(const ScriptedFrame& frame)
    {
        const uint32_t before = FramesReceived(h);
        net().QueueFrame(frame);
        ASSERT_TRUE(WaitFor([&] { return FramesReceived(h) > before; }));
    }
    std::vector<uint8_t> CurrentBytes()
    {
        OXA_STRUCT_FRAME_DATA ask{};
        EXPECT_EQ(OXA_E_CAMCTRL_BUFFER_OVER, OXA_CAMERACTRL_GetFrameData(h, &ask));
        std::vector<uint8_t> bytes(ask.nDataLen);
        OXA_STRUCT_FRAME_DATA request{};
        request.pBuffer = bytes.data();
        request.nBufferSize = uint32_t(bytes.size());
        EXPECT_EQ(0, OXA_CAMERACTRL_GetFrameData(h, &request));
        bytes.resize(request.nDataLen);
        return bytes;
    }

    OXA_STRUCT_CAMERA_INFO info{};
    void* h = nullptr;
};

TEST_F(CameraCtrl, EdgeCasesOfConnectingAndCallsBeforeTheFirstFrame)
{
    EXPECT_EQ(OXA_E_CAMCTRL_HANDLE, OXA_CAMERACTRL_Create(nullptr, &info, OXA_INTERFACE_CAMERA));
    void* other = &info;
    EXPECT_EQ(OXA_E_CAMCTRL_RESOURCE, OXA_CAMERACTRL_Create(&other, &info, lotqr::test::kNotACameraInterfaceId));
    EXPECT_EQ(nullptr, other);
    EXPECT_EQ(int(0x90006002u), OXA_CAMERACTRL_Create(&other, &info, 99));
    EXPECT_STREQ("", OXA_CAMERACTRL_GetVersion());

    // Before Connect: no recorder, and StartRecord makes none.
    EXPECT_EQ(OXA_E_CAMCTRL_PARAMETER, OXA_CAMERACTRL_StartRecord(h, "/tmp/x.avi", 0, 50));
    int mode = -1;
    EXPECT_EQ(OXA_E_CAMCTRL_NOT_CONNECTED, OXA_CAMERACTRL_GetRecordMode(h, &mode));

    for (int code : {OXA_CAMERACTRL_SetCfg(h, 1, 2), OXA_CAMERACTRL_GetCfg(h), OXA_CAMERACTRL_SetCameraEventCB(h, 0)})
        EXPECT_EQ(0, code);
    EXPECT_EQ(OXA_E_CAMCTRL_NOT_SUPPORT, OXA_CAMERACTRL_SaveGenICamXml(h));

    net().ClearCalls();
    EXPECT_EQ(0, OXA_CAMERACTRL_Connect(h, OXA_ACCESS_EXCLUSIVE));
    EXPECT_EQ(0, OXA_CAMERACTRL_Connect(h, OXA_ACCESS_EXCLUSIVE));
    EXPECT_EQ(1, net().CountCalls("OpenDevice"));
    EXPECT_EQ(OXA_E_CAMCTRL_PARAMETER, OXA_CAMERACTRL_StopGrabbing(h));
    EXPECT_EQ(OXA_E_CAMCTRL_PARAMETER, OXA_CAMERACTRL_StartRecord(h, "/tmp/x.avi", 0, 50));
    EXPECT_EQ(OXA_E_CAMCTRL_PARAMETER, OXA_CAMERACTRL_SetRecordMode(h, 3));
    EXPECT_EQ(OXA_E_CAMCTRL_PARAMETER, OXA_CAMERACTRL_SetRecordMode(h, -1));
    int state = -1;
    EXPECT_EQ(0, OXA_CAMERACTRL_GetCameraState(h, &state));
    EXPECT_EQ(OXA_CAMCTRL_STATE_CONNECTED, state);

    // Display calls before the first frame: kept, applied when it comes.
    renderengines::HeadlessTarget target{QSize(64, 48)};
    EXPECT_EQ(OXA_E_CAMCTRL_NOT_CONNECTED, OXA_CAMERACTRL_AddSubPort(h, 0, target.WindowHandle(), 0));
    EXPECT_EQ(0, OXA_CAMERACTRL_SetDisplayRate(h, 30.0f));
    EXPECT_EQ(OXA_E_CAMCTRL_NOT_CONNECTED, OXA_CAMERACTRL_SetBayerInterpolation(h, 2));
    float rotation = 0;
    EXPECT_EQ(OXA_E_CAMCTRL_NOT_CONNECTED, OXA_CAMERACTRL_GetRotate(h, 0, &rotation));

    ASSERT_EQ(0, OXA_CAMERACTRL_StartGrabbing(h));
    EXPECT_EQ(0, OXA_CAMERACTRL_GetCameraState(h, &state));
    EXPECT_EQ(OXA_CAMCTRL_STATE_GRABBING, state);
    Deliver(MonoFrame(64, 48));
    EXPECT_TRUE(WaitFor([&] { return target.ShowCount() > 0; }));
    EXPECT_EQ(QSize(64, 48), target.LastImage(0).size());
    float shownRate = 0;
    EXPECT_EQ(0, OXA_CAMERACTRL_GetDisplayRate(h, &shownRate));
    int interpolation = -1;
    EXPECT_EQ(0, OXA_CAMERACTRL_GetBayerInterpolation(h, &interpolation));
    EXPECT_EQ(2, interpolation);
}

TEST_F(CameraCtrl, FramesSizesAndTheFrameAccessors)
{
    std::vector<std::pair<uint32_t, uint32_t>> sizes;
    OXA_CAMERACTRL_SetFrameSizeChangedCB(
        h, [](uint32_t w, uint32_t hh, void* user) {
            static_cast<std::vector<std::pair<uint32_t, uint32_t>>*>(user)->push_back({w, hh});
        },
        &sizes);
    OXA_STRUCT_FRAME_DATA request{};
    EXPECT_EQ(OXA_E_CAMCTRL_NODATA, OXA_CAMERACTRL_GetFrameData(h, &request));
    Grab();
    Deliver(JpegFrame(Jpeg(32, 16)));
    EXPECT_TRUE(sizes.empty()) << "a JPEG frame comes as 0 x 0";
    const ScriptedFrame first = MonoFrame(640, 480, 1);
    Deliver(first);
    Deliver(MonoFrame(640, 480, 2));
    ASSERT_EQ(1u, sizes.size());
    EXPECT_EQ(640u, sizes[0].first);
    EXPECT_EQ(480u, sizes[0].second);

    Deliver(first);
    std::vector<uint8_t> small(1000);
    request.pBuffer = small.data();
    request.nBufferSize = 1000;
    EXPECT_EQ(OXA_E_CAMCTRL_BUFFER_OVER, OXA_CAMERACTRL_GetFrameData(h, &request));
    EXPECT_EQ(307200u, request.nDataLen);
    OXA_STRUCT_FRAME_DATA noBuffer{};
    noBuffer.nBufferSize = 307200;
    EXPECT_EQ(OXA_E_CAMCTRL_PARAMETER, OXA_CAMERACTRL_GetFrameData(h, &noBuffer));

    std::vector<uint8_t> bytes(307200);
    OXA_STRUCT_FRAME_DATA full{};
    full.pBuffer = bytes.data();
    full.nBufferSize = uint32_t(bytes.size());
    ASSERT_EQ(0, OXA_CAMERACTRL_GetFrameData(h, &full));
    EXPECT_EQ(first.data, bytes);
    EXPECT_EQ(640u, full.nWidth);
    EXPECT_EQ(OXA_E_CAMCTRL_NODATA, OXA_CAMERACTRL_GetFrameData(h, &full)) << "the same frame twice";

    OXA_STRUCT_RESULT_LIST list{};
    ASSERT_EQ(0, OXA_CAMERACTRL_GetDataInfo(h, &list));
    ASSERT_GE(list.nCount, 1);
    EXPECT_EQ(OXA_RESULT_ITEM_IMAGE_INFO, list.pItems[0].nType);

    OXA_STRUCT_STATISTIC_INFO stats{};
    ASSERT_EQ(0, OXA_CAMERACTRL_GetStatisticInfo(h, &stats));
    EXPECT_EQ(4u, stats.nFramesReceived);
    EXPECT_EQ(1, stats.bFrameReceived);
    EXPECT_EQ(1, stats.bDisplayState[2]) << "started";

    EXPECT_EQ(0, OXA_CAMERACTRL_StopDisplay(h));
    ASSERT_EQ(0, OXA_CAMERACTRL_GetStatisticInfo(h, &stats));
    EXPECT_EQ(0, stats.bDisplayState[2]);

    // Closing the device gives its frames back: nothing points into them after.
    EXPECT_EQ(0, OXA_CAMERACTRL_DisConnect(h));
    EXPECT_EQ(OXA_E_CAMCTRL_NODATA, OXA_CAMERACTRL_GetFrameData(h, &full));
    EXPECT_EQ(OXA_E_CAMCTRL_NODATA, OXA_CAMERACTRL_GetDataInfo(h, &list));
    EXPECT_EQ(OXA_E_CAMCTRL_NODATA, OXA_CAMERACTRL_SaveCurrentFrame(h, "/tmp/never.png", 3, 50));
}

TEST_F(CameraCtrl, CompressedFramesAreDecodedOnceRetriedOrKeptAsReceived)
{
    Grab();
    const std::vector<uint8_t> decoded(100, 0xAB);
    ScriptedFrame compressed = MonoFrame(10, 10);
    compressed.pixelType = kMono8 | kCompressed;
    compressed.data.assign(40, 0x11);

    struct Case {
        const char* name;
        ScriptedDecode decode;
        int decodeCalls;
        bool decodedBytes;
    };
    const Case cases[] = {
        {"success", {0, 0, decoded}, 1, true},
        {"one retry at the size asked", {0, 5000, decoded}, 2, true},
        {"failure", {OXA_E_CAM_NOT_SUPPORT, 0, {}}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net().SetDecode(c.decode);
        net().ClearCalls();
        Deliver(compressed);
        EXPECT_EQ(c.decodeCalls, net().CountCalls("DecodeFrameData"));
        const std::vector<uint8_t> bytes = CurrentBytes();
        if (c.decodedBytes) {
            ASSERT_GE(bytes.size(), decoded.size());
            EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), bytes.begin()));
        } else {
            EXPECT_EQ(compressed.data, bytes);
        }
    }

    // A compressed form longer than the decoded frame still reads decoded.
    net().SetDecode({0, 0, decoded});
    ScriptedFrame longer = compressed;
    longer.data.assign(5000, 0x22);
    Deliver(longer);
    const std::vector<uint8_t> bytes = CurrentBytes();
    ASSERT_GE(bytes.size(), decoded.size());
    EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), bytes.begin()));

    // Bayer: decoded frames are Bayer; undecoded ones (bit 31 kept) are not.
    bool bayer = false;
    ScriptedFrame bayerFrame = MonoFrame(8, 8);
    bayerFrame.pixelType = kBayerRG8;
    Deliver(bayerFrame);
    ASSERT_EQ(0, OXA_CAMERACTRL_IsBayerFrame(h, &bayer));
    EXPECT_TRUE(bayer);
    net().SetDecode({OXA_E_CAM_NOT_SUPPORT, 0, {}});
    bayerFrame.pixelType = kBayerRG8 | kCompressed;
    Deliver(bayerFrame);
    ASSERT_EQ(0, OXA_CAMERACTRL_IsBayerFrame(h, &bayer));
    EXPECT_FALSE(bayer);
}

TEST_F(CameraCtrl, ChunkRecordsFillTheEmbeddedInformationAndWritesBringReReads)
{
    net().SetNode("ChunkModeActive", 0);
    net().SetNode("FrameSpecInfo_Reg", 5);
    Grab();
    ScriptedFrame frame = MonoFrame(4, 4);
    frame.hasChunk = true;
    for (uint32_t i = 0; i < 13; ++i)
        frame.chunk.nValue[i] = 100 + i;
    for (uint16_t i = 0; i < 4; ++i)
        frame.chunk.nShortValue[i] = uint16_t(0xFFF0 + i);
    net().ClearCalls();
    Deliver(frame);
    EXPECT_EQ(1, net().CountCalls("GetIntegerNodeValue FrameSpecInfo_Reg")) << "re-read after the start";
    int pending = -1;
    OXA_STRUCT_EMBEDDED_INFO embedded{};
    ASSERT_EQ(0, OXA_CAMERACTRL_GetEmbeddedImageInfo(h, &pending, &embedded));
    EXPECT_EQ(0, pending);
    EXPECT_EQ(104u, embedded.nValue[4]);
    EXPECT_EQ(1.0f, embedded.fScale);
    EXPECT_EQ(105u, embedded.nMoreValue[0]);
    EXPECT_EQ(112u, embedded.nMoreValue[7]);
    EXPECT_EQ(0xFFF3u, embedded.nShortValue[3]);

    Deliver(frame);
    EXPECT_EQ(1, net().CountCalls("GetIntegerNodeValue FrameSpecInfo_Reg")) << "no write, no re-read";
    ASSERT_EQ(0, OXA_CAMERACTRL_SetIntegerNodeValue(h, "FrameSpecInfo_Reg", 7));
    Deliver(frame);
    EXPECT_EQ(2, net().CountCalls("GetIntegerNodeValue FrameSpecInfo_Reg"));

    // Chunk mode on: the enable register is what a write of it brings back.
    net().SetNode("ChunkModeActive", 1);
    bool active = false;
    ASSERT_EQ(0, OXA_CAMERACTRL_GetBoolNodeValue(h, "ChunkModeActive", &active, true));
    EXPECT_TRUE(active);
    // Connect found chunk mode off, so the flag changes only with a new grab.
    ASSERT_EQ(0, OXA_CAMERACTRL_StopGrabbing(h));
    ASSERT_EQ(0, OXA_CAMERACTRL_StartGrabbing(h));
    net().ClearCalls();
    Deliver(frame);
    EXPECT_EQ(1, net().CountCalls("GetIntegerNodeValue ChunkEnable_Reg"));
    ASSERT_EQ(0, OXA_CAMERACTRL_SetIntegerNodeValue(h, "ChunkEnable_Reg", 3));
    Deliver(frame);
    EXPECT_EQ(2, net().CountCalls("GetIntegerNodeValue ChunkEnable_Reg"));
}

TEST_F(CameraCtrl, TheDisconnectMessage)
{
    Grab();
    struct Seen {
        std::atomic<void*> handle{nullptr};
        void* user = nullptr;
    } seen;
    OXA_CAMERACTRL_SetCameraDisconnectCB(
        h, [](void* user, void* handle) { static_cast<Seen*>(user)->handle = handle; }, &seen);
    net().SendException(0x8002);
    net().SendException(OXA_CAM_EXCEPTION_DEV_DISCONNECT);
    ASSERT_TRUE(WaitFor([&] { return seen.handle.load() != nullptr; }));
    EXPECT_EQ(h, seen.handle.load());
    int state = -1;
    OXA_CAMERACTRL_GetCameraState(h, &state);
    EXPECT_EQ(OXA_CAMCTRL_STATE_GRABBING, state) << "the callback decides";

    // Without a callback the state drops to 0; the grab thread runs until DisConnect.
    OXA_CAMERACTRL_SetCameraDisconnectCB(h, nullptr, nullptr);
    net().SendException(OXA_CAM_EXCEPTION_DEV_DISCONNECT);
    ASSERT_TRUE(WaitFor([&] {
        OXA_CAMERACTRL_GetCameraState(h, &state);
        return state == OXA_CAMCTRL_STATE_DISCONNECTED;
    }));
    Deliver(MonoFrame(4, 4));
    EXPECT_EQ(0, OXA_CAMERACTRL_DisConnect(h));
    const uint32_t frames = FramesReceived(h);
    net().QueueFrame(MonoFrame(4, 4));
    EXPECT_EQ(frames, FramesReceived(h));

    // Racing Destroy: the release waits for the call in flight.
    for (int round = 0; round < 20; ++round) {
        void* racer = nullptr;
        ASSERT_EQ(0, OXA_CAMERACTRL_Create(&racer, &info, OXA_INTERFACE_CAMERA));
        ASSERT_EQ(0, OXA_CAMERACTRL_Connect(racer, OXA_ACCESS_EXCLUSIVE));
        OXA_CAMERACTRL_SetCameraDisconnectCB(racer, [](void*, void*) {}, nullptr);
        net().SendException(OXA_CAM_EXCEPTION_DEV_DISCONNECT);
        EXPECT_EQ(0, OXA_CAMERACTRL_Destroy(racer));
    }
}

TEST_F(CameraCtrl, CameraForwardsReachTheCameraWithTheirArgumentsAndAnswerItsCode)
{
    void* disconnected = nullptr;
    OXA_STRUCT_CAMERA_INFO none{};
    ASSERT_EQ(0, OXA_CAMERACTRL_Create(&disconnected, &none, OXA_INTERFACE_CAMERA));
    OXA_CAMERACTRL_Destroy(disconnected);

    int i = 0;
    bool b = false;
    unsigned int u = 0;
    int64_t total = 0, done = 0;
    char text[16] = {};
    OXA_STRUCT_INTVALUE iv{};
    OXA_STRUCT_FLOATVALUE fv{};
    OXA_STRUCT_ENUMVALUE ev{};
    OXA_STRUCT_FILE_ACCESS access{};
    access.pFileName = "UserSet";
    struct Forward {
        const char* call;
        std::function<int(void*)> run;
    };
    const Forward forwards[] = {
        {"GetNodeAccessMode Width ptr 1", [&](void* x) { return OXA_CAMERACTRL_GetNodeAccessMode(x, "Width", &i, true); }},
        {"SetThrowAbnormalImage 1", [&](void* x) { return OXA_CAMERACTRL_SetThrowAbnormalImage(x, true); }},
        {"SetImageNodeNum 8", [&](void* x) { return OXA_CAMERACTRL_SetImageNodeNum(x, 8); }},
        {"GetOptimalPacketSize ptr", [&](void* x) { return OXA_CAMERACTRL_GetOptimalPacketSize(x, &i); }},
        {"IsDriverWorking ptr", [&](void* x) { return OXA_CAMERACTRL_IsDriverWorking(x, &b); }},
        {"GetMatchInfoDetect ptr", [&](void* x) { return OXA_CAMERACTRL_GetMatchInfoDetect(x, &i); }},
        {"SetResendInfo 1 20 300", [&](void* x) { return OXA_CAMERACTRL_SetResendInfo(x, 1, 20, 300); }},
        {"GetGenICamXml ptr 16 ptr", [&](void* x) { return OXA_CAMERACTRL_GetGenICamXml(x, text, 16, &u); }},
        {"ClearGenIcamBuffers", [&](void* x) { return OXA_CAMERACTRL_ClearGenIcamBuffers(x); }},
        {"GetIntegerNodeValue Gain", [&](void* x) { return OXA_CAMERACTRL_GetIntegerNodeValue(x, "Gain", &iv, true); }},
        {"GetFloatNodeValue Exposure ptr 1",
         [&](void* x) { return OXA_CAMERACTRL_GetFloatNodeValue(x, "Exposure", &fv, true); }},
        {"SetFloatNodeValue Exposure 2.5", [&](void* x) { return OXA_CAMERACTRL_SetFloatNodeValue(x, "Exposure", 2.5f); }},
        {"GetEnumNodeValue Mode 0", [&](void* x) { return OXA_CAMERACTRL_GetEnumNodeValue(x, "Mode", &ev, false); }},
        {"SetEnumNodeValue Mode 3", [&](void* x) { return OXA_CAMERACTRL_SetEnumNodeValue(x, "Mode", 3); }},
        {"SetBoolNodeValue On 1", [&](void* x) { return OXA_CAMERACTRL_SetBoolNodeValue(x, "On", true); }},
        {"GetStringNodeValue Name ptr 16 ptr 1",
         [&](void* x) { return OXA_CAMERACTRL_GetStringNodeValue(x, "Name", text, 16, &i, true); }},
        {"SetStringNodeValue Name cam", [&](void* x) { return OXA_CAMERACTRL_SetStringNodeValue(x, "Name", "cam"); }},
        {"SetCommandNodeValue Go", [&](void* x) { return OXA_CAMERACTRL_SetCommandNodeValue(x, "Go"); }},
        {"SetNodeValue N 4 ptr", [&](void* x) { return OXA_CAMERACTRL_SetNodeValue(x, "N", 4, &i); }},
        {"GetNodeValue N ptr 1", [&](void* x) { return OXA_CAMERACTRL_GetNodeValue(x, "N", &i, true); }},
        {"GetValueFromReg 4096 ptr 4", [&](void* x) { return OXA_CAMERACTRL_GetValueFromReg(x, 4096, &i, 4); }},
        {"SetValueFromReg 4096 ptr 4", [&](void* x) { return OXA_CAMERACTRL_SetValueFromReg(x, 4096, &i, 4); }},
        {"ForceIP 10.0.0.2 255.0.0.0 10.0.0.1",
         [&](void* x) { return OXA_CAMERACTRL_ForceIP(x, 0x0A000002, 0xFF000000, 0x0A000001); }},
        {"ForceIPType 83886080", [&](void* x) { return OXA_CAMERACTRL_ForceIPType(x, OXA_IP_CFG_STATIC); }},
        {"ChangeDeviceInfo ptr", [&](void* x) { return OXA_CAMERACTRL_ChangeDeviceInfo(x, &i); }},
        {"LoadFeatures a.ini", [&](void* x) { return OXA_CAMERACTRL_LoadFeatures(x, "a.ini"); }},
        {"SaveFeatures b.ini", [&](void* x) { return OXA_CAMERACTRL_SaveFeatures(x, "b.ini"); }},
        {"FileAccessRead UserSet", [&](void* x) { return OXA_CAMERACTRL_FileAccessRead(x, &access); }},
        {"FileAccessWrite UserSet", [&](void* x) { return OXA_CAMERACTRL_FileAccessWrite(x, &access); }},
        {"FileAccessProgress ptr ptr", [&](void* x) { return OXA_CAMERACTRL_FileAccessProgress(x, &total, &done); }},
        {"SetTransmissionType ptr", [&](void* x) { return OXA_CAMERACTRL_SetTransmissionType(x, &i); }},
        {"SetUsbTransferSize 512", [&](void* x) { return OXA_CAMERACTRL_SetUsbTransferSize(x, 512); }},
        {"GetUsbTransferSize ptr", [&](void* x) { return OXA_CAMERACTRL_GetUsbTransferSize(x, &u); }},
        {"SetUsbTransferWays 3", [&](void* x) { return OXA_CAMERACTRL_SetUsbTransferWays(x, 3); }},
        {"GetUsbTransferWays ptr", [&](void* x) { return OXA_CAMERACTRL_GetUsbTransferWays(x, &u); }},
        {"SetGigeGvcpTimeout 700", [&](void* x) { return OXA_CAMERACTRL_SetGigeGvcpTimeout(x, 700); }},
        {"GetGigeGvcpTimeout ptr", [&](void* x) { return OXA_CAMERACTRL_GetGigeGvcpTimeout(x, &u); }},
        {"SetGigeRetryGvcpTimes 4", [&](void* x) { return OXA_CAMERACTRL_SetGigeRetryGvcpTimes(x, 4); }},
        {"GetGigeRetryGvcpTimes ptr", [&](void* x) { return OXA_CAMERACTRL_GetGigeRetryGvcpTimes(x, &u); }},
        {"SetDeviceBaudrate 115200", [&](void* x) { return OXA_CAMERACTRL_SetDeviceBaudrate(x, 115200); }},
        {"GetDeviceBaudrate ptr", [&](void* x) { return OXA_CAMERACTRL_GetDeviceBaudrate(x, &u); }},
        {"GetSupportBaudrate ptr", [&](void* x) { return OXA_CAMERACTRL_GetSupportBaudrate(x, &u); }},
        {"SetISPEnable 1", [&](void* x) { return OXA_CAMERACTRL_SetISPEnable(x, 1); }},
    };
    int code = int(0x90006A00u);
    for (const Forward& f : forwards) {
        SCOPED_TRACE(f.call);
        const std::string call = f.call;
        net().SetAnswer(call.substr(0, call.find(' ')), ++code);
        net().ClearCalls();
        EXPECT_EQ(code, f.run(h));
        const auto calls = net().Calls();
        ASSERT_EQ(1u, calls.size());
        EXPECT_EQ(call, calls[0]);
        EXPECT_EQ(OXA_E_CAMCTRL_HANDLE, f.run(disconnected));
        EXPECT_EQ(OXA_E_CAMCTRL_HANDLE, f.run(nullptr));
    }
    EXPECT_EQ(43u, std::size(forwards));
}

TEST_F(CameraCtrl, RenderForwardsShowTheirEffect)
{
    bool result = true;
    EXPECT_EQ(OXA_E_CAMCTRL_NOT_CONNECTED, OXA_CAMERACTRL_Rotate(h, 0, 90.0f));
    EXPECT_EQ(OXA_E_CAMCTRL_NOT_CONNECTED, OXA_CAMERACTRL_IsRotate180Degree(h, 0, &result));
    EXPECT_EQ(OXA_E_CAMCTRL_NOT_CONNECTED, OXA_CAMERACTRL_IsRenderPixFormat(h, &result));
    renderengines::HeadlessTarget target{QSize(40, 20)};
    Grab();
    Deliver(MonoFrame(40, 20));
    ASSERT_EQ(0, OXA_CAMERACTRL_AddSubPort(h, 0, target.WindowHandle(), 0));
    ASSERT_EQ(0, OXA_CAMERACTRL_Rotate(h, 0, 90.0f));
    float degrees = 0;
    ASSERT_EQ(0, OXA_CAMERACTRL_GetRotate(h, 0, &degrees));
    EXPECT_NE(0.0f, degrees);
    ASSERT_EQ(0, OXA_CAMERACTRL_IsNeedReverseXYAfterRotate(h, 0, &result));
    EXPECT_TRUE(result);
    ASSERT_EQ(0, OXA_CAMERACTRL_IsMeetZoomCondition(h, 0, &result));
    EXPECT_FALSE(result);
    ASSERT_EQ(0, OXA_CAMERACTRL_ResetRotate(h, 0));
    ASSERT_EQ(0, OXA_CAMERACTRL_IsMeetZoomCondition(h, 0, &result));
    EXPECT_TRUE(result);
    ASSERT_EQ(0, OXA_CAMERACTRL_IsRenderPixFormat(h, &result));
    EXPECT_TRUE(result);
}

TEST_F(CameraCtrl, SavedFramesAndImageFilesOnASchedule)
{
    lotqr::test::TempDir dir;
    Grab();
    const ScriptedFrame mono = MonoFrame(32, 24, 5);
    Deliver(mono);
    const std::string png = dir.path().toStdString() + "/mono.png";
    ASSERT_EQ(0, OXA_CAMERACTRL_SaveCurrentFrame(h, png.c_str(), 3, 100));
    QImage saved(QString::fromStdString(png));
    ASSERT_EQ(QSize(32, 24), saved.size());
    saved = saved.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < 24; ++y)
        ASSERT_EQ(0, std::memcmp(saved.constScanLine(y), mono.data.data() + y * 32, 32)) << y;

    Deliver(JpegFrame(Jpeg(48, 32)));
    const std::string jpg = dir.path().toStdString() + "/frame.jpg";
    EXPECT_EQ(OXA_E_CAMCTRL_NOT_SUPPORT, OXA_CAMERACTRL_SaveCurrentFrame(h, jpg.c_str(), 3, 50));
    ASSERT_EQ(0, OXA_CAMERACTRL_SaveCurrentFrame(h, jpg.c_str(), 1, 50));
    EXPECT_EQ(CurrentBytes(), ReadFile(jpg));

    // Trigger 0, interval 2, limit 5: five files, after StartRecord.
    const std::string video = dir.path().toStdString() + "/run.avi";
    ASSERT_EQ(0, OXA_CAMERACTRL_StartRecord(h, video.c_str(), 0, 50));
    OXA_STRUCT_IMG_SAVE_PARAM params = EveryNthFrame(2, OXA_CAMCTRL_IMAGE_PNG, dir);
    params.nLimit = 5;
    params.bLimitOn = 1;
    ASSERT_EQ(0, OXA_CAMERACTRL_SetImgSave(h, true, &params));
    for (int i = 0; i < 14; ++i)
        Deliver(MonoFrame(32, 24, uint8_t(i)));
    OXA_STRUCT_STATISTIC_INFO stats{};
    ASSERT_TRUE(WaitFor([&] {
        OXA_CAMERACTRL_GetStatisticInfo(h, &stats);
        return stats.nImagesSaved >= 5 && !stats.bImageSaving;
    }));
    EXPECT_EQ(5u, stats.nImagesSaved);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path().toStdString()))
        files += entry.path().filename().string().rfind("img", 0) == 0;
    EXPECT_EQ(5, files);
    EXPECT_EQ(0, OXA_CAMERACTRL_StopRecord(h));
}

TEST_F(CameraCtrl, ThreeSecondsRecordedGiveAboutThreeSecondsOfFrames)
{
    lotqr::test::TempDir dir;
    const std::vector<uint8_t> jpeg = Jpeg(64, 48);
    const auto start = std::chrono::steady_clock::now();
    std::atomic<int> served{0};
    net().SetFrameSource([&](ScriptedFrame& frame) {
        // 25 frames a second.
        const auto due = start + std::chrono::milliseconds(40) * (served + 1);
        std::this_thread::sleep_until(due);
        ++served;
        frame = JpegFrame(jpeg);
        return true;
    });
    Grab();
    ASSERT_TRUE(WaitFor([&] {
        OXA_STRUCT_STATISTIC_INFO stats{};
        OXA_CAMERACTRL_GetStatisticInfo(h, &stats);
        return stats.fAcquisitionRate > 0;
    }));
    const std::string video = dir.path().toStdString() + "/three.avi";
    ASSERT_EQ(0, OXA_CAMERACTRL_StartRecord(h, video.c_str(), 0, 60));
    const int first = served;
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const int recorded = served - first;
    ASSERT_EQ(0, OXA_CAMERACTRL_StopRecord(h));
    ASSERT_EQ(0, OXA_CAMERACTRL_StopGrabbing(h));
    net().SetFrameSource(nullptr);
    const recordtest::AviFile avi = recordtest::WalkAvi(ReadFile(video));
    ASSERT_EQ("", avi.error);
    EXPECT_NEAR(double(recorded), double(avi.frames.size()), 3.0);
    EXPECT_NEAR(75.0, double(avi.frames.size()), 10.0);
}

TEST_F(CameraCtrl, FiftyHandlesAndNullOrDestroyedHandlesOnEveryOwnExport)
{
    std::vector<void*> handles{h};
    for (int i = 1; i < 50; ++i) {
        void* more = nullptr;
        ASSERT_EQ(0, OXA_CAMERACTRL_Create(&more, &info, OXA_INTERFACE_CAMERA)) << i;
        handles.push_back(more);
    }
    void* extra = &info;
    EXPECT_EQ(OXA_E_CAMCTRL_RESOURCE, OXA_CAMERACTRL_Create(&extra, &info, OXA_INTERFACE_CAMERA));
    EXPECT_EQ(nullptr, extra);
    for (size_t i = 1; i < handles.size(); ++i)
        EXPECT_EQ(0, OXA_CAMERACTRL_Destroy(handles[i]));
    void* destroyed = handles.back();

    int i = 0;
    bool b = false;
    float f = 0;
    OXA_STRUCT_FRAME_DATA frame{};
    OXA_STRUCT_RESULT_LIST list{};
    OXA_STRUCT_STATISTIC_INFO stats{};
    OXA_STRUCT_EMBEDDED_INFO embedded{};
    OXA_STRUCT_IMG_SAVE_PARAM params{};
    const std::function<int(void*)> exports[] = {
        [&](void* x) { return OXA_CAMERACTRL_Connect(x, 1); },
        [&](void* x) { return OXA_CAMERACTRL_DisConnect(x); },
        [&](void* x) { return OXA_CAMERACTRL_StartGrabbing(x); },
        [&](void* x) { return OXA_CAMERACTRL_StopGrabbing(x); },
        [&](void* x) { return OXA_CAMERACTRL_GetCameraState(x, &i); },
        [&](void* x) { return OXA_CAMERACTRL_SaveGenICamXml(x); },
        [&](void* x) { return OXA_CAMERACTRL_SetCfg(x); },
        [&](void* x) { return OXA_CAMERACTRL_GetCfg(x); },
        [&](void* x) { return OXA_CAMERACTRL_SetCameraEventCB(x); },
        [&](void* x) { return OXA_CAMERACTRL_SetCameraDisconnectCB(x, nullptr, nullptr); },
        [&](void* x) { return OXA_CAMERACTRL_SetFrameSizeChangedCB(x, nullptr, nullptr); },
        [&](void* x) { return OXA_CAMERACTRL_SetIntegerNodeValue(x, "A", 1); },
        [&](void* x) { return OXA_CAMERACTRL_GetBoolNodeValue(x, "A", &b, true); },
        [&](void* x) { return OXA_CAMERACTRL_GetEmbeddedImageInfo(x, &i, &embedded); },
        [&](void* x) { return OXA_CAMERACTRL_GetDataInfo(x, &list); },
        [&](void* x) { return OXA_CAMERACTRL_GetFrameData(x, &frame); },
        [&](void* x) { return OXA_CAMERACTRL_GetStatisticInfo(x, &stats); },
        [&](void* x) { return OXA_CAMERACTRL_IsBayerFrame(x, &b); },
        [&](void* x) { return OXA_CAMERACTRL_IsRenderPixFormat(x, &b); },
        [&](void* x) { return OXA_CAMERACTRL_SetRenderEngine(x, 0); },
        [&](void* x) { return OXA_CAMERACTRL_AddSubPort(x, 0, nullptr, 0); },
        [&](void* x) { return OXA_CAMERACTRL_SetDisplayRect(x, 0, nullptr, nullptr); },
        [&](void* x) { return OXA_CAMERACTRL_SetVerticalSync(x, 0, 1); },
        [&](void* x) { return OXA_CAMERACTRL_SetFilterType(x, 0, 1); },
        [&](void* x) { return OXA_CAMERACTRL_SetDisplayRate(x, 10); },
        [&](void* x) { return OXA_CAMERACTRL_SetDisplayCB(x, nullptr, nullptr); },
        [&](void* x) { return OXA_CAMERACTRL_GetBayerInterpolation(x, &i); },
        [&](void* x) { return OXA_CAMERACTRL_SetBayerInterpolation(x, 1); },
        [&](void* x) { return OXA_CAMERACTRL_GetRecordMode(x, &i); },
        [&](void* x) { return OXA_CAMERACTRL_SetRecordMode(x, 0); },
        [&](void* x) { return OXA_CAMERACTRL_SetImgSave(x, false, &params); },
        [&](void* x) { return OXA_CAMERACTRL_SaveCurrentFrame(x, "/tmp/never", 1, 50); },
        [&](void* x) { return OXA_CAMERACTRL_StartRecord(x, "/tmp/never", 0, 50); },
        [&](void* x) { return OXA_CAMERACTRL_StopRecord(x); },
        [&](void* x) { return OXA_CAMERACTRL_DelSubPort(x, 0); },
        [&](void* x) { return OXA_CAMERACTRL_Display(x, 0); },
        [&](void* x) { return OXA_CAMERACTRL_StartDisplay(x); },
        [&](void* x) { return OXA_CAMERACTRL_StopDisplay(x); },
        [&](void* x) { return OXA_CAMERACTRL_ChangeDisplay(x); },
        [&](void* x) { return OXA_CAMERACTRL_Rotate(x, 0, 90); },
        [&](void* x) { return OXA_CAMERACTRL_GetRotate(x, 0, &f); },
        [&](void* x) { return OXA_CAMERACTRL_ResetRotate(x, 0); },
        [&](void* x) { return OXA_CAMERACTRL_IsMeetZoomCondition(x, 0, &b); },
        [&](void* x) { return OXA_CAMERACTRL_IsRotate180Degree(x, 0, &b); },
        [&](void* x) { return OXA_CAMERACTRL_IsRotateRight90Degree(x, 0, &b); },
        [&](void* x) { return OXA_CAMERACTRL_IsNeedReverseXYAfterRotate(x, 0, &b); },
        [&](void* x) { return OXA_CAMERACTRL_GetDisplayRate(x, &f); },
        [&](void* x) { return OXA_CAMERACTRL_Destroy(x); },
    };
    for (size_t k = 0; k < std::size(exports); ++k) {
        EXPECT_EQ(OXA_E_CAMCTRL_HANDLE, exports[k](nullptr)) << k;
        EXPECT_EQ(OXA_E_CAMCTRL_HANDLE, exports[k](destroyed)) << k;
    }
}

// A named pipe nobody reads: the recorder's worker opening it waits, with
// the frame it holds, until the read end opens (at the latest when this goes).
class UnreadPipe {
public:
    explicit UnreadPipe(std::string path) : m_path(std::move(path)) { m_made = mkfifo(m_path.c_str(), 0600) == 0; }
    ~UnreadPipe()
    {
        Open();
        if (m_reader >= 0)
            close(m_reader);
    }
    bool Made() const { return m_made; }
    const char* Path() const { return m_path.c_str(); }
    void Open()
    {
        if (m_made && m_reader < 0)
            m_reader = open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    UnreadPipe(const UnreadPipe&) = delete;
    UnreadPipe& operator=(const UnreadPipe&) = delete;

private:
    std::string m_path;
    bool m_made = false;
    int m_reader = -1;
};

// The grab loop lends the camera's frames to the recorder while one of the
// two result buffers it asks for beyond its own two is free, and copies the
// frames beyond: a recorder that holds frames never stops the frames that
// follow. Every frame goes back to the camera.
TEST_F(CameraCtrl, RecordingLendsTheCamerasFramesAndGivesEachBack)
{
    lotqr::test::TempDir dir;
    UnreadPipe pipe(dir.path().toStdString() + "/unread.avi");
    ASSERT_TRUE(pipe.Made());
    Grab();
    EXPECT_EQ(1, net().CountCalls("SetImageNodeNum 4"));
    ASSERT_EQ(0, OXA_CAMERACTRL_StartRecord(h, pipe.Path(), 0, 50));
    const std::vector<uint8_t> jpeg = Jpeg(48, 32);
    // The first two frames are lent, and held while the worker waits on the
    // pipe with the first; the next ones come all the same.
    for (int i = 0; i < 5; ++i)
        Deliver(JpegFrame(jpeg));
    EXPECT_EQ(4, net().MostFramesHeld()) << "the grab loop's two and the two frames lent";
    pipe.Open();
    // Writing into a pipe fails and ends the recording; the frame comes back.
    ASSERT_TRUE(WaitFor([&] {
        OXA_STRUCT_STATISTIC_INFO stats{};
        OXA_CAMERACTRL_GetStatisticInfo(h, &stats);
        return !stats.bRecording && net().FramesHeld() <= 2;
    }));
    EXPECT_EQ(0, OXA_CAMERACTRL_DisConnect(h));
    EXPECT_EQ(0, net().FramesHeld());
}

// Images saved from lent frames are the camera's bytes as they came.
TEST_F(CameraCtrl, ImagesSavedFromTheCamerasBuffersAreItsBytes)
{
    lotqr::test::TempDir dir;
    Grab();
    ASSERT_EQ(0, OXA_CAMERACTRL_StartRecord(h, (dir.path().toStdString() + "/unused.avi").c_str(), 0, 50));
    const OXA_STRUCT_IMG_SAVE_PARAM params = EveryNthFrame(1, OXA_CAMCTRL_IMAGE_JPG, dir);
    ASSERT_EQ(0, OXA_CAMERACTRL_SetImgSave(h, true, &params));
    std::vector<std::vector<uint8_t>> sent;
    for (int i = 0; i < 6; ++i) {
        sent.push_back(Jpeg(32 + 8 * i, 24));
        Deliver(JpegFrame(sent.back()));
    }
    ASSERT_TRUE(WaitFor([&] {
        OXA_STRUCT_STATISTIC_INFO stats{};
        OXA_CAMERACTRL_GetStatisticInfo(h, &stats);
        return stats.nImagesSaved >= 6;
    }));
    for (size_t i = 0; i < sent.size(); ++i)
        EXPECT_EQ(sent[i], ReadFile(dir.filePath(QString("img%1.jpg").arg(i + 1)).toStdString())) << i;
    EXPECT_EQ(0, OXA_CAMERACTRL_DisConnect(h));
    EXPECT_EQ(0, net().FramesHeld());
}

// Destroyed while the recorder's worker writes a lent frame (held opening a
// named pipe nobody reads), a second lent frame queued and copies behind:
// Destroy waits for the write, gives no frame back while the worker reads
// one, and leaves none held once it returns.
TEST_F(CameraCtrl, DestroyWhileALentFrameIsWrittenWaitsAndGivesEveryFrameBack)
{
    lotqr::test::TempDir dir;
    UnreadPipe pipe(dir.path().toStdString() + "/unread.avi");
    ASSERT_TRUE(pipe.Made());
    Grab();
    ASSERT_EQ(0, OXA_CAMERACTRL_StartRecord(h, pipe.Path(), 0, 50));
    const std::vector<uint8_t> jpeg = Jpeg(48, 32);
    for (int i = 0; i < 4; ++i)
        Deliver(JpegFrame(jpeg));
    // The first two lent, the others copied; the grab loop holds its last.
    ASSERT_TRUE(WaitFor([&] { return net().FramesHeld() == 3; })) << net().FramesHeld();
    void* const handle = std::exchange(h, nullptr);
    std::atomic<bool> destroyed{false};
    std::thread destroyer([&] {
        EXPECT_EQ(0, OXA_CAMERACTRL_Destroy(handle));
        destroyed = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(destroyed) << "Destroy did not wait for the write";
    EXPECT_EQ(3, net().FramesHeld()) << "a frame given back while it is written";
    pipe.Open();
    EXPECT_TRUE(WaitFor([&] { return destroyed.load(); }));
    destroyer.join();
    EXPECT_EQ(0, net().FramesLeftHeld());
}

// Destroy while grabbing, displaying and recording, again and again: no
// frame, lent to the recorder or not, is held when the camera goes.
TEST_F(CameraCtrl, DestroyWhileEverythingRuns)
{
    lotqr::test::TempDir dir;
    const std::vector<uint8_t> jpeg = Jpeg(32, 16);
    net().SetFrameSource([&](ScriptedFrame& frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frame = JpegFrame(jpeg);
        return true;
    });
    renderengines::HeadlessTarget target{QSize(32, 16)};
    const std::string video = dir.path().toStdString() + "/r.avi";
    for (int round = 0; round < 100; ++round) {
        void* x = nullptr;
        ASSERT_EQ(0, OXA_CAMERACTRL_Create(&x, &info, OXA_INTERFACE_CAMERA));
        ASSERT_EQ(0, OXA_CAMERACTRL_Connect(x, 1));
        OXA_CAMERACTRL_AddSubPort(x, 0, target.WindowHandle(), 0);
        ASSERT_EQ(0, OXA_CAMERACTRL_StartGrabbing(x));
        if (round % 2 == 0) {
            WaitFor([&] { return FramesReceived(x) > 0; });
            OXA_CAMERACTRL_AddSubPort(x, 0, target.WindowHandle(), 0);
            OXA_CAMERACTRL_StartRecord(x, video.c_str(), 0, 50);
            const uint32_t recorded = FramesReceived(x) + 3;
            WaitFor([&] { return FramesReceived(x) >= recorded; });
        }
        ASSERT_EQ(0, OXA_CAMERACTRL_Destroy(x));
        ASSERT_EQ(0, net().FramesLeftHeld()) << "round " << round;
    }
    net().SetFrameSource(nullptr);
}

TEST(CameraCtrlProcess, EndingWithLiveHandlesExitsCleanly)
{
    // A fresh process, so the libraries start as a program's would.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto& net = ScriptedCameraNetwork::Instance();
            net.Reset();
            lotqr::test::ScriptedDevice device;
            device.info = lotqr::test::VisionSensorInfo("SN09", "192.168.1.29", "192.168.1.5");
            net.AddDevice(device);
            const std::vector<uint8_t> jpeg = Jpeg(16, 16);
            net.SetFrameSource([jpeg](ScriptedFrame& frame) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                frame = JpegFrame(jpeg);
                return true;
            });
            void* x = nullptr;
            OXA_CAMERACTRL_Create(&x, &device.info, OXA_INTERFACE_CAMERA);
            OXA_CAMERACTRL_Connect(x, 1);
            OXA_CAMERACTRL_StartGrabbing(x);
            WaitFor([&] { return FramesReceived(x) > 0; });
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
