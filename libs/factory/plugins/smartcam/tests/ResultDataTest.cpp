// Result frames as item lists, against the scripted SDK stand-in.
#include "CSmartCamera.h"
#include "FakeSdk.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

const char* const kDescription = R"(<?xml version="1.0"?>
<RegisterDescription>
<Category Name="Root"><pFeature>ChunkDataControl</pFeature></Category>
<Category Name="ChunkDataControl"><pFeature>ChunkModeActive</pFeature><pFeature>ChunkSelector</pFeature></Category>
<Boolean Name="ChunkModeActive"><pValue>ChunkModeReg</pValue></Boolean>
<IntReg Name="ChunkModeReg"><Address>0x100</Address><Length>4</Length></IntReg>
<Enumeration Name="ChunkSelector"><pValue>ChunkSelectorReg</pValue>
  <EnumEntry Name="Result"><Value>0</Value></EnumEntry>
  <EnumEntry Name="NoId"><Value>1</Value></EnumEntry>
  <EnumEntry Name="MaskImage"><Value>2</Value></EnumEntry></Enumeration>
<IntReg Name="ChunkSelectorReg"><Address>0x104</Address><Length>4</Length></IntReg>
<Port Name="ResultPort"><ChunkID>1001</ChunkID></Port>
<Port Name="NoIdPort"></Port>
<Port Name="MaskImagePort"><ChunkID>1002</ChunkID></Port>
<Category Name="ChunkResult"><pFeature>ChunkResultData</pFeature></Category>
<Category Name="ChunkNoId"><pFeature>ChunkNoIdData</pFeature></Category>
<Category Name="ChunkMaskImage"><pFeature>ChunkMaskModuleID</pFeature><pFeature>ChunkMaskWidth</pFeature></Category>
<IntReg Name="ChunkResultData"><Address>0</Address><Length>4</Length><pPort>ResultPort</pPort></IntReg>
<IntReg Name="ChunkNoIdData"><Address>0</Address><Length>4</Length></IntReg>
<IntReg Name="ChunkMaskModuleID"><Address>0</Address><Length>4</Length><Endianess>BigEndian</Endianess></IntReg>
<IntReg Name="ChunkMaskWidth"><Address>4</Address><Length>2</Length></IntReg>
</RegisterDescription>
)";

const char* const kDataFormat =
    R"({"DataFormat":[{"ChunkResult":{"ChunkID":1001,"ChunkResultData":{"Length":4,"LittleEndian":true,"Offset":0}}},)"
    R"({"ChunkMaskImage":{"ChunkID":1002,"ChunkMaskModuleID":{"Length":4,"LittleEndian":false,"Offset":0},)"
    R"("ChunkMaskWidth":{"Length":2,"LittleEndian":true,"Offset":4}}}]})"
    "\n";

FakeFrame Frame(size_t chunkBytes, uint32_t blockId)
{
    FakeFrame frame;
    frame.image.assign(100, 0xFF);
    frame.chunks.resize(chunkBytes);
    for (size_t i = 0; i < chunkBytes; ++i)
        frame.chunks[i] = static_cast<unsigned char>(i * 7);
    frame.pixelType = 0x80180001u;
    frame.blockId = blockId;
    return frame;
}

std::string Text(const OXA_STRUCT_RESULT_ITEM& item)
{
    return std::string(reinterpret_cast<const char*>(item.pData), static_cast<size_t>(item.nLength));
}

class ResultDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetFake();
        Fake().xml = kDescription;
        OXA_STRUCT_CAMERA_INFO info;
        std::memset(&info, 0, sizeof(info));
        info.nTLayerType = OXA_TLAYER_VS;
        m_camera.SetDeviceInfo(&info, 0);
        ASSERT_EQ(0, m_camera.OpenDevice(OXA_ACCESS_EXCLUSIVE));
    }
    CSmartCamera m_camera;
};

TEST_F(ResultDataTest, FrameBecomesImageChunkAndLayoutItems)
{
    Fake().frames.push_back(Frame(40, 9));
    OXA_STRUCT_RESULT_LIST list{};
    ASSERT_EQ(0, m_camera.GetResultData(&list, 1000));
    ASSERT_EQ(3, list.nCount);
    const OXA_STRUCT_RESULT_ITEM* items = list.pItems;

    EXPECT_EQ(OXA_RESULT_ITEM_IMAGE_INFO, items[0].nType);
    EXPECT_EQ(48, items[0].nLength);
    EXPECT_EQ(3u, items[0].nCapacity); // the number of items
    OXA_STRUCT_IMAGE_INFO info;
    std::memcpy(&info, items[0].pData, sizeof(info));
    EXPECT_EQ(0x80180001u, info.nPixelType);
    EXPECT_EQ(9u, info.nBlockIdLow);
    EXPECT_EQ(7u, info.nTimestampHigh);
    EXPECT_EQ(8u, info.nTimestampLow);
    EXPECT_EQ((1ull << 32) | 2u, info.nHostTimeMs);
    EXPECT_EQ(100u, info.nImageSize);
    EXPECT_EQ(0xFF, reinterpret_cast<const unsigned char*>(static_cast<uintptr_t>(info.nImageAddress))[99]);

    EXPECT_EQ(OXA_RESULT_ITEM_CHUNK_DATA, items[1].nType);
    ASSERT_EQ(40, items[1].nLength);
    EXPECT_EQ(40u, items[1].nCapacity);
    EXPECT_EQ(static_cast<unsigned char>(7 * 39), items[1].pData[39]);

    EXPECT_EQ(OXA_RESULT_ITEM_DATA_FORMAT, items[2].nType);
    EXPECT_EQ(kDataFormat, Text(items[2]));

    EXPECT_EQ(0, m_camera.ReleaseResultData(&list));
    EXPECT_EQ(1, Fake().released);
    EXPECT_EQ(0, m_camera.ReleaseResultData(&list)); // already released: nothing to do
    EXPECT_EQ(1, Fake().released);
    EXPECT_EQ(static_cast<int>(0x90006001u), m_camera.ReleaseResultData(nullptr));
}

// A pooled array shows each frame's own chunk bytes, however long, and
// still carries the layout text it took with its first frame.
TEST_F(ResultDataTest, ArraysAreReusedWithEachFramesChunkData)
{
    Fake().frames.push_back(Frame(100 * 1024, 1));
    FakeFrame second = Frame(10 * 1024, 2);
    second.chunks[10 * 1024 - 1] = 0xA5;
    Fake().frames.push_back(second);
    Fake().frames.push_back(Frame(0, 3));
    OXA_STRUCT_RESULT_LIST list{};
    ASSERT_EQ(0, m_camera.GetResultData(&list, 1000));
    EXPECT_EQ(100 * 1024, list.pItems[1].nLength);
    OXA_STRUCT_RESULT_ITEM* firstArray = list.pItems;
    ASSERT_EQ(0, m_camera.ReleaseResultData(&list));
    ASSERT_EQ(0, m_camera.GetResultData(&list, 1000));
    EXPECT_EQ(firstArray, list.pItems); // pooled array
    ASSERT_EQ(10240, list.pItems[1].nLength);
    EXPECT_EQ(10240u, list.pItems[1].nCapacity);
    EXPECT_EQ(0xA5, list.pItems[1].pData[10239]);
    EXPECT_EQ(static_cast<unsigned char>(7 * 10238), list.pItems[1].pData[10238]);
    EXPECT_EQ(kDataFormat, Text(list.pItems[2]));
    ASSERT_EQ(0, m_camera.ReleaseResultData(&list));
    ASSERT_EQ(0, m_camera.GetResultData(&list, 1000));
    EXPECT_EQ(0, list.pItems[1].nLength);
    EXPECT_EQ(kDataFormat, Text(list.pItems[2]));
    EXPECT_EQ(1u, Fake().xmlReads); // the layout is learned once
    ASSERT_EQ(0, m_camera.ReleaseResultData(&list));
}

TEST_F(ResultDataTest, TwoFramesHeldAtOnce)
{
    Fake().frames.push_back(Frame(8, 1));
    Fake().frames.push_back(Frame(16, 2));
    OXA_STRUCT_RESULT_LIST first{};
    OXA_STRUCT_RESULT_LIST second{};
    ASSERT_EQ(0, m_camera.GetResultData(&first, 1000));
    ASSERT_EQ(0, m_camera.GetResultData(&second, 1000));
    EXPECT_NE(first.pItems, second.pItems);
    ASSERT_EQ(8, first.pItems[1].nLength);
    ASSERT_EQ(16, second.pItems[1].nLength);
    // Each list shows its own frame's bytes while both are held.
    EXPECT_EQ(static_cast<unsigned char>(7 * 7), first.pItems[1].pData[7]);
    EXPECT_EQ(static_cast<unsigned char>(7 * 15), second.pItems[1].pData[15]);
    EXPECT_EQ(kDataFormat, Text(first.pItems[2]));
    EXPECT_EQ(kDataFormat, Text(second.pItems[2]));
    EXPECT_EQ(2u, Fake().held.size());
    EXPECT_EQ(0, m_camera.ReleaseResultData(&second));
    EXPECT_EQ(0, m_camera.ReleaseResultData(&first));
    EXPECT_TRUE(Fake().held.empty());
}

TEST_F(ResultDataTest, NoFrameWithinTimeoutLeavesListUntouched)
{
    OXA_STRUCT_RESULT_LIST list{};
    list.nCount = -5;
    EXPECT_EQ(static_cast<int>(0x90006106u), m_camera.GetResultData(&list, 10));
    EXPECT_EQ(-5, list.nCount);
    EXPECT_EQ(nullptr, list.pItems);
    m_camera.CloseDevice(0);
    EXPECT_EQ(static_cast<int>(0x90006003u), m_camera.GetResultData(&list, 10));
}

TEST_F(ResultDataTest, DescriptionWithoutChunkControlGivesTwoItemsAfterOneFailure)
{
    Fake().xml = "<RegisterDescription><Category Name=\"Root\"/></RegisterDescription>";
    Fake().frames.push_back(Frame(8, 1));
    Fake().frames.push_back(Frame(8, 2));
    OXA_STRUCT_RESULT_LIST list{};
    EXPECT_EQ(static_cast<int>(0x90006001u), m_camera.GetResultData(&list, 1000));
    EXPECT_EQ(1, Fake().released); // the frame went back
    ASSERT_EQ(0, m_camera.GetResultData(&list, 1000));
    EXPECT_EQ(2, list.nCount);
    EXPECT_EQ(2u, list.pItems[0].nCapacity);
    EXPECT_EQ(1u, Fake().xmlReads);
    EXPECT_EQ(0, m_camera.ReleaseResultData(&list));
}

TEST_F(ResultDataTest, SelectorWithoutUsableEntriesGivesNullLayout)
{
    Fake().xml = R"(<RegisterDescription>
<Category Name="ChunkDataControl"><pFeature>ChunkSelector</pFeature></Category>
<Enumeration Name="ChunkSelector"><EnumEntry Name="Result"><Value>0</Value></EnumEntry></Enumeration>
</RegisterDescription>)";
    Fake().frames.push_back(Frame(8, 1));
    OXA_STRUCT_RESULT_LIST list{};
    ASSERT_EQ(0, m_camera.GetResultData(&list, 1000));
    ASSERT_EQ(3, list.nCount);
    EXPECT_EQ("null\n", Text(list.pItems[2]));
    m_camera.ReleaseResultData(&list);
}

TEST_F(ResultDataTest, LargeDescriptionIsReadAgainAtItsSize)
{
    std::string large = kDescription;
    large.insert(large.find("</RegisterDescription>"), "<!--" + std::string(2 * 1024 * 1024, 'x') + "-->");
    Fake().xml = large;
    Fake().frames.push_back(Frame(8, 1));
    OXA_STRUCT_RESULT_LIST list{};
    ASSERT_EQ(0, m_camera.GetResultData(&list, 1000));
    EXPECT_EQ(2u, Fake().xmlReads);
    EXPECT_EQ(kDataFormat, Text(list.pItems[2]));
    m_camera.ReleaseResultData(&list);
}

TEST_F(ResultDataTest, HeldFramesGoWithTheObject)
{
    Fake().frames.push_back(Frame(8, 1));
    {
        CSmartCamera other;
        OXA_STRUCT_CAMERA_INFO info;
        std::memset(&info, 0, sizeof(info));
        info.nTLayerType = OXA_TLAYER_VS;
        other.SetDeviceInfo(&info, 0);
        ASSERT_EQ(0, other.OpenDevice(OXA_ACCESS_EXCLUSIVE));
        OXA_STRUCT_RESULT_LIST list{};
        ASSERT_EQ(0, other.GetResultData(&list, 1000));
    }
    EXPECT_EQ(1, Fake().handlesDestroyed);
    EXPECT_EQ(0, Fake().Count("TQ_VS_Logout"));
}

} // namespace
