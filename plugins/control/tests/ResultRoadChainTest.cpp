// The result road's frame hand-over and chunk decoding on frames that the
// simulated camera sent through the real SDK and the smart camera plugin, with
// the chunk layout the plugin learned from the camera's description.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QJsonDocument>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CCamInterface.h"
#include "OxaInterfaceFactory.h"
#include "TqLoControl.h"
#include "TqLoFrameDoubleBuffer.h"
#include "camsim/SimulatedCamera.h"

namespace {

constexpr uint32_t kBufferOver = 0x90006007;
constexpr int64_t kLayoutChunkId = 3;

struct Release {
    void operator()(CInterface* object) const { delete object; }
};

bool IsJpeg(const unsigned char* p, size_t n)
{
    return n > 4 && p[0] == 0xFF && p[1] == 0xD8;
}

// The render thread's side: buffers grown to what the road reports.
struct RoadReader {
    RoadReader()
    {
        std::memset(&chunks, 0, sizeof chunks);
        for (CHUNK_ENTRY& e : chunks.entries)
            e.nChunkId = -1;
    }
    uint32_t Take(TqLoFrameDoubleBuffer& frames, uint32_t number)
    {
        uint32_t code = kBufferOver;
        for (int attempt = 0; attempt < 3 && code == kBufferOver; ++attempt) {
            frame = {image.data(), uint32_t(image.size()), 0, 0, 0, 0};
            result = {json.data(), uint32_t(json.size()), 0};
            chunks.nCount = 0;
            code = frames.TakeFrame(number, &frame, &result, &chunks);
            if (code != kBufferOver)
                break;
            image.resize(std::max<size_t>(image.size(), frame.nLength));
            json.resize(std::max<size_t>(json.size(), result.nLength));
            for (uint32_t i = 0; i < chunks.nCount; ++i) {
                masks[i].resize(std::max<size_t>(masks[i].size(), chunks.entries[i].nLength));
                chunks.entries[i].pData = masks[i].data();
                chunks.entries[i].nCapacity = uint32_t(masks[i].size());
            }
        }
        return code;
    }
    std::vector<unsigned char> image, json;
    std::vector<unsigned char> masks[kChunkListCapacity];
    FRAME_BUFFER frame{};
    RESULT_BUFFER result{};
    CHUNK_LIST chunks;
};

class ResultRoadChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        camsim::CameraOptions options;
        options.bindAddress = "127.0.0.2";
        options.serial = "SIM0002";
        m_sim = std::make_unique<camsim::SimulatedCamera>(options);
        std::string error;
        ASSERT_TRUE(m_sim->start(&error)) << error;
        CInterface* object = nullptr;
        ASSERT_EQ(0, m_factory.CreateInstance(2, &object));
        m_object.reset(object);
        m_camera = dynamic_cast<CCamInterface*>(object);
        ASSERT_NE(nullptr, m_camera);
        // A loaded machine can let the camera's answer miss one discovery
        // window: ask again until a total deadline.
        const OXA_STRUCT_CAMERA_INFO* found = nullptr;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!found && std::chrono::steady_clock::now() < deadline) {
            OXA_STRUCT_CAMERA_INFO_LIST list{};
            ASSERT_EQ(0, m_camera->EnumDevices(OXA_TLAYER_VS, &list, 0));
            for (uint32_t i = 0; i < list.nDeviceNum; ++i)
                if (std::string(list.pDeviceInfo[i]->chSerialNumber) == "SIM0002")
                    found = list.pDeviceInfo[i];
            if (!found)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_NE(nullptr, found) << "the simulated camera was not enumerated";
        ASSERT_EQ(0, m_camera->SetDeviceInfo(found, 0));
        ASSERT_EQ(0, m_camera->OpenDevice(OXA_ACCESS_EXCLUSIVE));
        ASSERT_EQ(0, m_camera->SetImageNodeNum(2));
        ASSERT_EQ(0, m_camera->Login("admin", "camsim"));
    }
    void TearDown() override
    {
        if (m_camera)
            m_camera->CloseDevice(0);
    }

    OxaInterfaceFactory m_factory{PLUGIN_FOLDER};
    std::unique_ptr<camsim::SimulatedCamera> m_sim;
    std::unique_ptr<CInterface, Release> m_object;
    CCamInterface* m_camera = nullptr;
};

TEST_F(ResultRoadChain, CameraFramesDecodeIntoImageResultAndMasks)
{
    // A blob counter makes the mask chunk.
    ASSERT_TRUE(m_sim->loadScheme(R"({"name":"Masks","modules":[{"id":1,"kind":"image"},{"id":2,"kind":"blobcount"}]})"));
    ASSERT_EQ(0, m_camera->StartGrabbing());
    TqLoFrameDoubleBuffer frames;
    RoadReader reader;
    for (uint32_t number = 1; number <= 3; ++number) {
        SCOPED_TRACE(number);
        m_camera->ReleaseResultData(frames.Back());
        ASSERT_EQ(0, m_camera->GetResultData(frames.Back(), 5000));
        OXA_STRUCT_IMAGE_INFO info;
        ASSERT_TRUE(frames.Swap(&info));
        ASSERT_EQ(0u, reader.Take(frames, number));

        EXPECT_EQ(info.nImageSize, reader.frame.nLength);
        EXPECT_TRUE(IsJpeg(reader.image.data(), reader.frame.nLength));
        const QByteArray text(reinterpret_cast<const char*>(reader.json.data()), int(reader.result.nLength));
        EXPECT_TRUE(QJsonDocument::fromJson(text).isObject()) << text.toStdString();

        ASSERT_GE(reader.chunks.nCount, 2u) << "a mask chunk and the layout";
        const CHUNK_ENTRY& layoutEntry = reader.chunks.entries[reader.chunks.nCount - 1];
        ASSERT_EQ(kLayoutChunkId, layoutEntry.nChunkId);
        CHUNK_LAYOUT layout;
        std::memcpy(&layout, layoutEntry.pData, sizeof layout);
        EXPECT_NE(layout.nMaskChunkId, layout.nResultChunkId);
        const CHUNK_ENTRY& mask = reader.chunks.entries[0];
        EXPECT_EQ(int64_t(layout.nMaskChunkId), mask.nChunkId);
        EXPECT_GT(mask.nWords[1], 0) << "mask width";
        EXPECT_GT(mask.nWords[2], 0) << "mask height";
        EXPECT_TRUE(IsJpeg(static_cast<const unsigned char*>(mask.pData), mask.nLength))
            << "the mask picture starts where the layout places it";
    }
    EXPECT_EQ(0u, frames.DroppedFrames());
    frames.ReleaseAll([this](OXA_STRUCT_RESULT_LIST* list) { EXPECT_EQ(0, m_camera->ReleaseResultData(list)); });
    EXPECT_EQ(0, m_camera->StopGrabbing());
}

} // namespace
