// The eight exports over the handle table: creation's codes and slots, the
// lists and records through a handle, null and destroyed handles on every
// export, and queries racing a destroy.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OxaPropertyTree.h"

namespace {

const std::string kCamera = R"(<?xml version="1.0"?><RegisterDescription ModelName="T">
<Category Name="Root"><pFeature>Image</pFeature><pFeature>Width</pFeature></Category>
<Category Name="Image"><pFeature>Width</pFeature><pFeature>PixelFormat</pFeature></Category>
<Integer Name="Width"><pValue>WidthReg</pValue></Integer>
<IntReg Name="WidthReg"><Address>0x1000</Address><pAddress>Knife</pAddress><Length>4</Length></IntReg>
<IntSwissKnife Name="Knife"><pVariable Name="X">Base</pVariable><Formula>X * 2</Formula></IntSwissKnife>
<Integer Name="Base"><Value>0x10</Value></Integer>
<Enumeration Name="PixelFormat"><pValue>PixelFormatReg</pValue><pSelected>Width</pSelected>
  <EnumEntry Name="Mono8"><DisplayName>Mono 8</DisplayName><Value>17301505</Value></EnumEntry>
  <EnumEntry Name="Rgb8"><Value>35127316</Value></EnumEntry></Enumeration>
<IntReg Name="PixelFormatReg"><Address>0x2000</Address><Length>4</Length></IntReg>
</RegisterDescription>)";

void* CreateTree(const std::string& xml)
{
    void* h = nullptr;
    EXPECT_EQ(0, OXA_PROPERTYTREE_Create(&h, xml.data(), static_cast<int>(xml.size())));
    return h;
}

std::vector<std::string> Names(const OXA_STRUCT_NODE_LIST& list)
{
    return std::vector<std::string>(list.chNodeName, list.chNodeName + list.nNodeNum);
}

TEST(PropertyTreeExports, CreateCodesAndSlots)
{
    void* h = &h;
    EXPECT_EQ(OXA_E_PROPTREE_PARAMETER, OXA_PROPERTYTREE_Create(&h, nullptr, 10));
    EXPECT_EQ(nullptr, h);
    h = &h;
    EXPECT_EQ(OXA_E_PROPTREE_PARAMETER, OXA_PROPERTYTREE_Create(&h, kCamera.data(), -1));
    EXPECT_EQ(nullptr, h);
    EXPECT_EQ(OXA_E_PROPTREE_HANDLE, OXA_PROPERTYTREE_Create(nullptr, kCamera.data(), 10));
    // A text that is no XML frees its slot each time.
    const char noXml[] = "no <xml at all";
    for (int i = 0; i < OXA_PROPERTYTREE_MAX_HANDLES; ++i) {
        h = &h;
        ASSERT_EQ(OXA_E_PROPTREE_NOT_FOUND, OXA_PROPERTYTREE_Create(&h, noXml, sizeof noXml - 1)) << i;
        EXPECT_EQ(nullptr, h);
    }
    std::vector<void*> handles;
    for (int i = 0; i < OXA_PROPERTYTREE_MAX_HANDLES; ++i) {
        handles.push_back(CreateTree(kCamera));
        ASSERT_NE(nullptr, handles.back()) << i;
    }
    h = &h;
    EXPECT_EQ(OXA_E_PROPTREE_RESOURCE, OXA_PROPERTYTREE_Create(&h, kCamera.data(), static_cast<int>(kCamera.size())));
    EXPECT_EQ(nullptr, h);
    for (void* handle : handles)
        EXPECT_EQ(0, OXA_PROPERTYTREE_Destroy(handle));
}

TEST(PropertyTreeExports, AnswersThroughAHandle)
{
    void* h = CreateTree(kCamera);
    ASSERT_NE(nullptr, h);
    OXA_STRUCT_NODE_FEATURE root;
    OXA_STRUCT_NODE_LIST rootList, list;
    ASSERT_EQ(0, OXA_PROPERTYTREE_GetRootNode(h, &root, &rootList));
    EXPECT_STREQ("Root", root.chName);
    EXPECT_EQ(OXA_NODE_TYPE_CATEGORY, root.nNodeType);
    ASSERT_EQ(0, OXA_PROPERTYTREE_GetNodeList(h, "Root", &list));
    EXPECT_EQ(Names(rootList), Names(list));
    EXPECT_EQ((std::vector<std::string>{"Image", "Width"}), Names(list));
    ASSERT_EQ(0, OXA_PROPERTYTREE_GetNodeList(h, "Image", &list));
    EXPECT_EQ((std::vector<std::string>{"Width", "PixelFormat"}), Names(list));
    EXPECT_EQ(OXA_E_PROPTREE_NOT_FOUND, OXA_PROPERTYTREE_GetNodeList(h, "Width", &list));
    EXPECT_EQ(OXA_E_PROPTREE_NOT_FOUND, OXA_PROPERTYTREE_GetNodeList(h, "Nowhere", &list));

    OXA_STRUCT_NODE_FEATURE width;
    ASSERT_EQ(0, OXA_PROPERTYTREE_GetNodeFeature(h, "Width", &width));
    EXPECT_EQ(OXA_NODE_TYPE_INTEGER, width.nNodeType);
    EXPECT_EQ(0x1020, width.nRegAddress); // the knife gives 0x20 over the fixed 0x1000
    EXPECT_EQ(4u, width.nRegLength);
    EXPECT_EQ(OXA_E_PROPTREE_PARAMETER, OXA_PROPERTYTREE_GetNodeFeature(h, "Nowhere", &width));

    auto relation = std::make_unique<OXA_STRUCT_NODE_RELATION>();
    ASSERT_EQ(0, OXA_PROPERTYTREE_GetNodeRelation(h, "PixelFormat", relation.get()));
    ASSERT_EQ(1u, relation->nSelectedNum);
    EXPECT_STREQ("Width", relation->chSelectedName[0]);

    auto entries = std::make_unique<OXA_STRUCT_ENUM_NAME_VALUE>();
    ASSERT_EQ(0, OXA_PROPERTYTREE_GetNodeEnumNameValue(h, "PixelFormat", entries.get()));
    ASSERT_EQ(2u, entries->nEnumNum);
    EXPECT_STREQ("Mono8", entries->chEnumName[0]);
    EXPECT_STREQ("Mono 8", entries->chDisplayName[0]);
    EXPECT_EQ(35127316, entries->nEnumValue[1]);
    EXPECT_EQ(OXA_E_PROPTREE_PARAMETER, OXA_PROPERTYTREE_GetNodeEnumNameValue(h, "Width", entries.get()));
    EXPECT_EQ(0, OXA_PROPERTYTREE_Destroy(h));
}

TEST(PropertyTreeExports, NullAndDestroyedHandlesOnEveryExport)
{
    void* h = CreateTree(kCamera);
    ASSERT_NE(nullptr, h);
    ASSERT_EQ(0, OXA_PROPERTYTREE_Destroy(h));
    OXA_STRUCT_NODE_FEATURE feature;
    OXA_STRUCT_NODE_LIST list;
    auto relation = std::make_unique<OXA_STRUCT_NODE_RELATION>();
    auto entries = std::make_unique<OXA_STRUCT_ENUM_NAME_VALUE>();
    const std::function<int(void*)> exports[] = {
        [&](void* t) { return OXA_PROPERTYTREE_GetRootNode(t, &feature, &list); },
        [&](void* t) { return OXA_PROPERTYTREE_GetNodeList(t, "Root", &list); },
        [&](void* t) { return OXA_PROPERTYTREE_GetNodeFeature(t, "Width", &feature); },
        [&](void* t) { return OXA_PROPERTYTREE_GetNodeRelation(t, "Width", relation.get()); },
        [&](void* t) { return OXA_PROPERTYTREE_GetNodeEnumNameValue(t, "PixelFormat", entries.get()); },
        [&](void* t) { return OXA_PROPERTYTREE_Destroy(t); },
    };
    for (size_t i = 0; i < std::size(exports); ++i) {
        EXPECT_EQ(OXA_E_PROPTREE_HANDLE, exports[i](h)) << "destroyed, export " << i;
        EXPECT_EQ(OXA_E_PROPTREE_HANDLE, exports[i](nullptr)) << "null, export " << i;
        EXPECT_EQ(OXA_E_PROPTREE_HANDLE, exports[i](&feature)) << "stranger, export " << i;
    }
    EXPECT_STREQ("", OXA_PROPERTYTREE_GetVersion());
}

// Two threads query one handle (selector marks and all) while a third
// destroys it: every answer is whole or the handle code, never a freed tree.
TEST(PropertyTreeExports, QueriesRacingADestroy)
{
    for (int round = 0; round < 20; ++round) {
        void* h = CreateTree(kCamera);
        ASSERT_NE(nullptr, h);
        std::atomic<bool> go{false};
        std::atomic<int> wrong{0};
        auto query = [&] {
            while (!go)
                std::this_thread::yield();
            auto entries = std::make_unique<OXA_STRUCT_ENUM_NAME_VALUE>();
            for (int i = 0; i < 200; ++i) {
                OXA_STRUCT_NODE_FEATURE feature;
                int code = OXA_PROPERTYTREE_GetNodeFeature(h, "Width", &feature);
                if (code == OXA_E_PROPTREE_HANDLE)
                    return;
                if (code != 0 || feature.nNodeType != OXA_NODE_TYPE_INTEGER)
                    ++wrong;
                code = OXA_PROPERTYTREE_GetNodeEnumNameValue(h, "PixelFormat", entries.get());
                if (code == OXA_E_PROPTREE_HANDLE)
                    return;
                if (code != 0 || entries->nEnumNum != 2)
                    ++wrong;
            }
        };
        std::thread first(query), second(query);
        std::thread destroyer([&] {
            while (!go)
                std::this_thread::yield();
            for (int i = 0; i < round * 5; ++i)
                std::this_thread::yield();
            EXPECT_EQ(0, OXA_PROPERTYTREE_Destroy(h));
        });
        go = true;
        first.join();
        second.join();
        destroyer.join();
        EXPECT_EQ(0, wrong.load()) << round;
        EXPECT_EQ(OXA_E_PROPTREE_HANDLE, OXA_PROPERTYTREE_Destroy(h));
    }
}

} // namespace
