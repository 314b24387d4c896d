// Feature access, device files and run control through the exports against
// the simulated camera.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <fstream>
#include <thread>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SimCameraFixture.h"

using namespace sdktest;

namespace {

constexpr const char* kScratchFile = "ScriptFile";

std::vector<uint8_t> RandomBytes(size_t size)
{
    std::mt19937 generator(static_cast<unsigned>(size));
    std::vector<uint8_t> bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<uint8_t>(generator());
    return bytes;
}

class SimLoggedIn : public SimCamera {
protected:
    void SetUp() override
    {
        SimCamera::SetUp();
        Login();
    }
};

TEST_F(SimLoggedIn, EveryKindOfFeatureReadsAndWrites)
{
    TQ_VS_INTVALUE integer {};
    ASSERT_EQ(TQ_VS_GetIntValue(handle, "PayloadSize", &integer), 0);
    EXPECT_GT(integer.nCurValue, 0);
    EXPECT_LE(integer.nMin, integer.nCurValue);
    EXPECT_GE(integer.nMax, integer.nCurValue);
    ASSERT_EQ(TQ_VS_SetIntValue(handle, "TLParamsLocked", 1), 0);
    ASSERT_EQ(TQ_VS_GetIntValue(handle, "TLParamsLocked", &integer), 0);
    EXPECT_EQ(integer.nCurValue, 1);

    TQ_VS_FLOATVALUE real {};
    ASSERT_EQ(TQ_VS_GetFloatValue(handle, "AcquisitionFrameRate", &real), 0);
    ASSERT_EQ(TQ_VS_SetFloatValue(handle, "AcquisitionFrameRate", 5.0f), 0);
    ASSERT_EQ(TQ_VS_GetFloatValue(handle, "AcquisitionFrameRate", &real), 0);
    EXPECT_FLOAT_EQ(real.fCurValue, 5.0f);

    TQ_VS_ENUMVALUE enumeration {};
    ASSERT_EQ(TQ_VS_GetEnumValue(handle, "FileSelector", &enumeration), 0);
    EXPECT_GT(enumeration.nSupportedNum, 2u);
    ASSERT_EQ(TQ_VS_SetEnumValueByString(handle, "FileSelector", "ModuleList"), 0);
    const uint32_t moduleList = [&] {
        TQ_VS_ENUMVALUE now {};
        TQ_VS_GetEnumValue(handle, "FileSelector", &now);
        return now.nCurValue;
    }();
    ASSERT_EQ(TQ_VS_SetEnumValue(handle, "FileSelector", enumeration.nSupportValue[0]), 0);
    ASSERT_EQ(TQ_VS_GetEnumValue(handle, "FileSelector", &enumeration), 0);
    EXPECT_EQ(enumeration.nCurValue, enumeration.nSupportValue[0]);
    EXPECT_NE(moduleList, enumeration.nCurValue);
    EXPECT_EQ(Code(TQ_VS_SetEnumValueByString(handle, "FileSelector", "modulelist")), TQ_VS_E_SDK_PARAMETER);

    bool flag = false;
    ASSERT_EQ(TQ_VS_SetBoolValue(handle, "ChunkModeActive", true), 0);
    ASSERT_EQ(TQ_VS_GetBoolValue(handle, "ChunkModeActive", &flag), 0);
    EXPECT_TRUE(flag);

    TQ_VS_STRINGVALUE text {};
    ASSERT_EQ(TQ_VS_SetStringValue(handle, "DeviceUserID", "line-3"), 0);
    ASSERT_EQ(TQ_VS_GetStringValue(handle, "DeviceUserID", &text), 0);
    EXPECT_STREQ(text.chCurValue, "line-3");
    EXPECT_GT(text.nMaxLength, 0);

    EXPECT_EQ(TQ_VS_SetCommandValue(handle, "AcquisitionStop"), 0);

    unsigned length = 0;
    EXPECT_EQ(Code(TQ_VS_GetRegisterValue(handle, "LoFileSeek", nullptr, 0, &length)), TQ_VS_E_SDK_PARAMETER);
    EXPECT_GT(length, 0u);
    std::vector<uint8_t> bytes(length);
    EXPECT_EQ(Code(TQ_VS_GetRegisterValue(handle, "LoFileSeek", bytes.data(), length - 1, &length)),
              TQ_VS_E_SDK_BUFFER_FULL);
    EXPECT_EQ(TQ_VS_GetRegisterValue(handle, "LoFileSeek", bytes.data(), length, &length), 0);
    EXPECT_EQ(TQ_VS_SetRegisterValue(handle, "LoFileSeek", bytes.data(), static_cast<int>(length)), 0);

    unsigned mode = 0;
    ASSERT_EQ(TQ_VS_GetNodeAccessMode(handle, "PayloadSize", &mode), 0);
    EXPECT_GE(mode, 3u);
    EXPECT_EQ(TQ_VS_InvalidateNodes(handle), 0);
}

TEST_F(SimLoggedIn, MissingAndMistypedFeaturesAreOneError)
{
    TQ_VS_INTVALUE integer {};
    TQ_VS_FLOATVALUE real {};
    unsigned mode = 0;
    EXPECT_EQ(Code(TQ_VS_GetIntValue(handle, "NoSuchFeature", &integer)), TQ_VS_E_GC_GENERIC);
    EXPECT_EQ(Code(TQ_VS_GetFloatValue(handle, "PayloadSize", &real)), TQ_VS_E_GC_GENERIC);
    EXPECT_EQ(Code(TQ_VS_GetNodeAccessMode(handle, "NoSuchFeature", &mode)), TQ_VS_E_GC_GENERIC);
    EXPECT_EQ(Code(TQ_VS_GetIntValue(handle, nullptr, &integer)), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(Code(TQ_VS_GetIntValue(handle, "PayloadSize", nullptr)), TQ_VS_E_SDK_PARAMETER);
}

TEST_F(SimLoggedIn, DeviceFilesMoveWholeAtEverySize)
{
    // The largest file the camera takes opens under a pending acknowledge.
    for (size_t size : {size_t(0), size_t(1), size_t(0x100000), size_t(0x100001), size_t(0x300000), size_t(64) << 20}) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> data = RandomBytes(size);
        TQ_VS_FILE_ACCESS write {};
        write.pFileName = kScratchFile;
        write.pBuffer = const_cast<uint8_t*>(data.data());
        write.nBufferSize = static_cast<uint32_t>(size);
        write.nFileSize = static_cast<uint32_t>(size);
        if (size == 0) {
            // Nothing to send: refused before anything goes out.
            EXPECT_EQ(Code(TQ_VS_FileAccessWrite(handle, &write)), TQ_VS_E_SDK_PARAMETER);
            continue;
        }
        ASSERT_EQ(TQ_VS_FileAccessWrite(handle, &write), 0);
        EXPECT_EQ(write.nTransferredLen, size);

        TQ_VS_FILE_ACCESS query {};
        query.pFileName = kScratchFile;
        EXPECT_EQ(Code(TQ_VS_FileAccessRead(handle, &query)), TQ_VS_E_SDK_INPUT_BUFFER);
        EXPECT_EQ(query.nFileSize, size);

        std::vector<uint8_t> back(size + 16, 0xEE);
        TQ_VS_FILE_ACCESS read {};
        read.pFileName = kScratchFile;
        read.pBuffer = back.data();
        read.nBufferSize = static_cast<uint32_t>(back.size());
        ASSERT_EQ(TQ_VS_FileAccessRead(handle, &read), 0);
        EXPECT_EQ(read.nTransferredLen, size);
        EXPECT_EQ(read.nFileSize, size);
        EXPECT_TRUE(std::equal(data.begin(), data.end(), back.begin()));
        EXPECT_EQ(back[size], 0xEE);
    }
}

TEST_F(SimLoggedIn, PartialReadsAndBadRequests)
{
    const std::vector<uint8_t> data = RandomBytes(5000);
    TQ_VS_FILE_ACCESS write {};
    write.pFileName = kScratchFile;
    write.pBuffer = const_cast<uint8_t*>(data.data());
    write.nBufferSize = write.nFileSize = static_cast<uint32_t>(data.size());
    ASSERT_EQ(TQ_VS_FileAccessWrite(handle, &write), 0);

    std::vector<uint8_t> part(1000);
    TQ_VS_FILE_ACCESS read {};
    read.pFileName = kScratchFile;
    read.pBuffer = part.data();
    read.nBufferSize = static_cast<uint32_t>(part.size());
    read.nOffset = 4500;
    ASSERT_EQ(TQ_VS_FileAccessRead(handle, &read), 0);
    EXPECT_EQ(read.nTransferredLen, 500u);
    EXPECT_TRUE(std::equal(data.begin() + 4500, data.end(), part.begin()));

    read.nOffset = 5001; // past the end: refused, not wrapped
    EXPECT_EQ(Code(TQ_VS_FileAccessRead(handle, &read)), TQ_VS_E_SDK_PARAMETER);
    read.nOffset = 0;
    read.pFileName = "NoSuchFile";
    EXPECT_EQ(Code(TQ_VS_FileAccessRead(handle, &read)), TQ_VS_E_SDK_PARAMETER);
    write.pFileName = "NoSuchFile";
    EXPECT_EQ(Code(TQ_VS_FileAccessWrite(handle, &write)), TQ_VS_E_SDK_PARAMETER);
    EXPECT_EQ(Code(TQ_VS_FileAccessRead(handle, nullptr)), TQ_VS_E_SDK_PARAMETER);
}

TEST_F(SimLoggedIn, ProgressIsSeenFromAnotherThread)
{
    const std::vector<uint8_t> data = RandomBytes(0x1000000);
    std::vector<int64_t> seen;
    // The camera moves a piece in well under a millisecond: a few transfers
    // give a poller on a busy machine its chance to see the steps.
    for (int attempt = 0; attempt < 5 && seen.size() < 2; ++attempt) {
        seen.clear();
        std::atomic<bool> done {false};
        std::thread poller([&] {
            while (!done) {
                TQ_VS_FILE_ACCESS_PROGRESS progress {};
                if (TQ_VS_GetFileAccessProgress(handle, &progress) == 0 && progress.nTotal == int64_t(data.size())
                    && (seen.empty() || seen.back() != progress.nCompleted))
                    seen.push_back(progress.nCompleted);
                std::this_thread::yield();
            }
        });
        TQ_VS_FILE_ACCESS write {};
        write.pFileName = kScratchFile;
        write.pBuffer = const_cast<uint8_t*>(data.data());
        write.nBufferSize = write.nFileSize = static_cast<uint32_t>(data.size());
        const int ret = TQ_VS_FileAccessWrite(handle, &write);
        done = true;
        poller.join();
        ASSERT_EQ(ret, 0);
        TQ_VS_FILE_ACCESS_PROGRESS progress {};
        ASSERT_EQ(TQ_VS_GetFileAccessProgress(handle, &progress), 0);
        EXPECT_EQ(progress.nCompleted, int64_t(data.size()));
        EXPECT_EQ(progress.nTotal, int64_t(data.size()));
    }
    // Whole mebibyte steps, seen while the transfer ran.
    ASSERT_GE(seen.size(), 2u);
    for (int64_t step : seen)
        EXPECT_EQ(step % 0x100000, 0);
}

// The module list is bounded: a scheme beyond what any camera runs is
// refused with a clear code, and the next list of a real one is read again.
TEST_F(SimLoggedIn, ModuleListBeyondAnyRealSchemeIsRefused)
{
    std::string modules;
    for (int id = 1; id <= 1100; ++id)
        modules += (id > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"kind":"image"})";
    ASSERT_TRUE(camera->loadScheme(R"({"name":"Crowded","modules":[)" + modules + "]}"));
    TQ_VS_ModuleList list {};
    EXPECT_EQ(Code(TQ_VS_GetModuleList(handle, &list)), TQ_VS_E_NET_PACKET);
    ASSERT_TRUE(camera->loadScheme(R"({"name":"Line","modules":[{"id":1,"kind":"image"}]})"));
    ASSERT_EQ(TQ_VS_GetModuleList(handle, &list), 0);
    EXPECT_EQ(list.nModuleNum, 1u);
}

TEST_F(SimLoggedIn, ModuleListAndDisplayFormat)
{
    TQ_VS_ModuleList list {};
    ASSERT_EQ(TQ_VS_GetModuleList(handle, &list), 0);
    ASSERT_GT(list.nModuleNum, 0u);
    ASSERT_NE(list.pModuleList, nullptr);
    EXPECT_GT(strnlen(list.pModuleList[0].ModuleID, 64), 0u);
    EXPECT_GT(strnlen(list.pModuleList[0].ModuleName, 64), 0u);

    TQ_VS_ENUMVALUE before {};
    ASSERT_EQ(TQ_VS_GetEnumValue(handle, "FileSelector", &before), 0);
    unsigned length = 0;
    std::vector<char> json(1);
    const int small = TQ_VS_GetResultFormat(handle, "0", json.data(), 0, &length);
    ASSERT_EQ(Code(small), TQ_VS_E_SDK_INPUT_BUFFER);
    ASSERT_GT(length, 0u);
    TQ_VS_ENUMVALUE after {};
    ASSERT_EQ(TQ_VS_GetEnumValue(handle, "FileSelector", &after), 0);
    EXPECT_EQ(after.nCurValue, before.nCurValue);
    json.resize(length);
    ASSERT_EQ(TQ_VS_GetResultFormat(handle, "0", json.data(), length, &length), 0);
    EXPECT_EQ(json.front(), '{');
}

TEST_F(SimLoggedIn, RunStartsStopsAndPauses)
{
    EXPECT_EQ(Code(TQ_VS_StopRun(handle)), TQ_VS_E_SDK_CALLORDER);
    EXPECT_EQ(Code(TQ_VS_Pause(handle, true)), TQ_VS_E_SDK_CALLORDER);
    ASSERT_EQ(TQ_VS_StartRun(handle), 0);
    EXPECT_TRUE(camera->status().acquiring);
    EXPECT_EQ(Code(TQ_VS_StartRun(handle)), TQ_VS_E_SDK_CALLORDER);
    EXPECT_TRUE(camera->status().acquiring);
    EXPECT_EQ(TQ_VS_Pause(handle, true), 0);
    EXPECT_EQ(TQ_VS_Pause(handle, true), 0);
    EXPECT_EQ(TQ_VS_Pause(handle, false), 0);
    ASSERT_EQ(TQ_VS_StopRun(handle), 0);
    EXPECT_FALSE(camera->status().acquiring);
    TQ_VS_INTVALUE locked {};
    ASSERT_EQ(TQ_VS_GetIntValue(handle, "TLParamsLocked", &locked), 0);
    EXPECT_EQ(locked.nCurValue, 0);

    // Logout ends a run too.
    ASSERT_EQ(TQ_VS_StartRun(handle), 0);
    ASSERT_EQ(TQ_VS_Logout(handle), 0);
    EXPECT_FALSE(camera->status().acquiring);
}

TEST_F(SimLoggedIn, ResultFramesArriveInOrderAndStopWakesTheReader)
{
    ASSERT_EQ(TQ_VS_SetImageNodeNum(handle, 2), 0);
    ASSERT_EQ(TQ_VS_StartRun(handle), 0);
    uint64_t last = 0;
    for (int i = 0; i < 3; ++i) {
        TQ_VS_RESULT_DATA result {};
        ASSERT_EQ(TQ_VS_GetResultData(handle, &result, 3000), 0) << "frame " << i;
        const uint64_t id = (uint64_t(result.nBlockIdHigh) << 32) | result.nBlockIdLow;
        EXPECT_GT(id, last);
        last = id;
        ASSERT_NE(result.pData, nullptr);
        EXPECT_EQ(result.pChunkData, result.pData + result.nImageLen);
        EXPECT_EQ(TQ_VS_ReleaseResultData(handle, &result), 0);
    }
    ASSERT_EQ(TQ_VS_StopRun(handle), 0);
    TQ_VS_RESULT_DATA result {};
    const auto start = std::chrono::steady_clock::now();
    while (TQ_VS_GetResultData(handle, &result, 0) == 0)
        TQ_VS_ReleaseResultData(handle, &result); // frames still in the pool
    EXPECT_EQ(Code(TQ_VS_GetResultData(handle, &result, 200)), TQ_VS_E_SDK_NODATA);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

// Polls the upgrade until it ends or fails: its status and last percent.
std::pair<int, unsigned int> FollowUpgrade(void* handle)
{
    unsigned int percent = 0;
    int ret = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        ret = TQ_VS_GetUpgradeProgress(handle, &percent);
        if (ret != 0 || percent >= 100)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {ret, percent};
}

TEST_F(SimLoggedIn, FirmwareUpgradeReachesAHundredPercent)
{
    const std::string path = ::testing::TempDir() + "/firmware.dav";
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(20000, '\x5A');
    }
    ASSERT_EQ(TQ_VS_LocalUpgrade(handle, path.c_str()), 0);
    EXPECT_EQ(FollowUpgrade(handle), std::make_pair(0, 100u));
}

// A second upgrade on one handle starts from 0 %, on either path: the first
// one's figure (its whole file written, sent or installed) never shows for it.
// The silent camera holds the second transfer where it starts.
TEST_F(SimCamera, SecondUpgradeStartsFromZero)
{
    const std::string path = ::testing::TempDir() + "/again.dav";
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(20000, '\x5A');
    }
    for (const bool deviceFile : {true, false}) {
        SCOPED_TRACE(deviceFile ? "device file" : "upgrade channel");
        auto options = Options();
        if (!deviceFile)
            options.secondGvcpPort = 0; // no second channel: the upgrade channel sends the file
        TQ_VS_DestroyHandle(handle);
        handle = nullptr;
        camera.reset();
        StartCamera(options);
        Login();
        ASSERT_EQ(Code(TQ_VS_LocalUpgrade(handle, path.c_str())), TQ_VS_OK);
        ASSERT_EQ(FollowUpgrade(handle), std::make_pair(0, 100u));

        camsim::FaultSwitches silent;
        silent.silent = true;
        camera->setFaults(silent);
        ASSERT_EQ(Code(TQ_VS_LocalUpgrade(handle, path.c_str())), TQ_VS_OK);
        unsigned int percent = 77;
        EXPECT_EQ(Code(TQ_VS_GetUpgradeProgress(handle, &percent)), TQ_VS_OK);
        EXPECT_EQ(percent, 0u);
        camera->setFaults({});
        EXPECT_EQ(FollowUpgrade(handle), std::make_pair(0, 100u)) << "the held upgrade goes on once answered";
    }
}

TEST_F(SimLoggedIn, EventsReachTheirCallbackOnce)
{
    struct Seen {
        std::mutex mutex;
        std::vector<std::string> names;
    } seen;
    ASSERT_EQ(TQ_VS_RegisterAllEventCallBack(
                  handle,
                  [](TQ_VS_EVENT_INFO* info, void* user) {
                      auto* s = static_cast<Seen*>(user);
                      std::lock_guard<std::mutex> lock(s->mutex);
                      s->names.push_back(info->chEventName);
                  },
                  &seen),
              0);
    ASSERT_TRUE(camera->sendEvent("AcquisitionStart", false));
    ASSERT_TRUE(camera->sendEvent("AcquisitionEnd", true, "data"));
    for (int i = 0; i < 200; ++i) {
        {
            std::lock_guard<std::mutex> lock(seen.mutex);
            if (seen.names.size() >= 2)
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // repeats would come now
    std::lock_guard<std::mutex> lock(seen.mutex);
    EXPECT_EQ(seen.names, (std::vector<std::string> {"AcquisitionStart", "AcquisitionEnd"}));
}

} // namespace
