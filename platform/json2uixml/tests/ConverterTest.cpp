#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>

#include "OxaJson2UiXml.h"

namespace {

const char* kDescription = R"(<?xml version="1.0"?>
<RegisterDescription>
  <Category Name="ModuleCapability"><pFeature>image</pFeature><pFeature>blob</pFeature></Category>
  <Category Name="image"><pFeature>ImageModuleCustomName</pFeature></Category>
  <Category Name="blob"><pFeature>BlobPolarity</pFeature></Category>
  <Enumeration Name="BlobPolarity">
    <ToolTip>Which blobs count</ToolTip>
    <pIsAvailable>BlobEnabled</pIsAvailable>
    <pIsLocked>TLParamsLocked</pIsLocked>
    <Streamable>Yes</Streamable>
    <EnumEntry Name="Dark"><DisplayName>Dark on light</DisplayName><Value>0</Value></EnumEntry>
    <EnumEntry Name="Light"><Value>1</Value></EnumEntry>
    <pValue>BlobPolarityReg</pValue>
  </Enumeration>
  <Integer Name="BlobThreshold"><pValue>X</pValue></Integer>
</RegisterDescription>)";

class Converter : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, OXA_JSON2UIXML_Create(&handle, kDescription, static_cast<unsigned>(strlen(kDescription))));
    }
    void TearDown() override { OXA_JSON2UIXML_Destroy(handle); }
    OXA_JSON2UIXML_HANDLE handle = 0;
};

TEST_F(Converter, CapabilityListsTheModuleCategories)
{
    auto list = std::make_unique<CAPABILITY_LIST>();
    ASSERT_EQ(0, OXA_JSON2UIXML_GetCapability(handle, list.get()));
    ASSERT_EQ(2u, list->count);
    EXPECT_STREQ("image", list->names[0]);
    EXPECT_STREQ("blob", list->names[1]);
}

TEST_F(Converter, ModuleJsonBecomesWellFormedUiXml)
{
    const std::string json = R"({"ModuleName":"blob","Groups":[{"Name":"basic","DisplayName":"Basic",
        "DisplayName_cn":"基本","Params":[{"Name":"BlobThreshold","Type":"Integer","DisplayType":"slider",
        "DisplayName":"Threshold","Relations":["BlobArea"]},
        {"Name":"BlobPolarity","Type":"Enumeration","DisplayName":"Polarity"}]}]})";
    ASSERT_EQ(0, OXA_JSON2UIXML_ParseJsonBuf(handle, "blob", json.c_str(), static_cast<unsigned>(json.size())));
    char buffer[8192];
    unsigned length = 0;
    ASSERT_EQ(0, OXA_JSON2UIXML_GetXmlData(handle, "blob", buffer, sizeof buffer, &length));
    EXPECT_EQ(strlen(buffer), length);

    tinyxml2::XMLDocument doc;
    ASSERT_EQ(tinyxml2::XML_SUCCESS, doc.Parse(buffer));
    const auto* group = doc.RootElement()->FirstChildElement("Group");
    ASSERT_NE(nullptr, group);
    EXPECT_STREQ("基本", group->Attribute("ui_display_cn_name"));
    const auto* node = group->FirstChildElement("Node");
    EXPECT_STREQ("BlobThreshold", node->Attribute("ui_param_name"));
    EXPECT_STREQ("BlobArea", node->FirstChildElement("RelationList")->GetText());
    const auto* entry = node->NextSiblingElement("Node")->FirstChildElement("EnumEntry");
    ASSERT_NE(nullptr, entry);
    EXPECT_STREQ("Dark on light", entry->Attribute("DisplayName"));
    EXPECT_STREQ("Light", entry->NextSiblingElement("EnumEntry")->Attribute("DisplayName"));
}

TEST_F(Converter, RefusesWhatItCannotConvertOrHold)
{
    const char bad[] = "{\"Groups\": 3}";
    EXPECT_EQ(OXA_JSON2UIXML_E_FORMAT, OXA_JSON2UIXML_ParseJsonBuf(handle, "x", bad, sizeof bad - 1));
    EXPECT_EQ(OXA_JSON2UIXML_E_FORMAT, OXA_JSON2UIXML_ParseJsonBuf(handle, "x", "{nope", 5));
    char small[8];
    unsigned length = 0;
    EXPECT_EQ(OXA_JSON2UIXML_E_NODATA, OXA_JSON2UIXML_GetXmlData(handle, "x", small, sizeof small, &length));
    const char ok[] = "{\"Groups\":[{\"Name\":\"g\"}]}";
    ASSERT_EQ(0, OXA_JSON2UIXML_ParseJsonBuf(handle, "x", ok, sizeof ok - 1));
    EXPECT_EQ(OXA_JSON2UIXML_E_BUFFER, OXA_JSON2UIXML_GetXmlData(handle, "x", small, sizeof small, &length));
    EXPECT_GT(length, sizeof small);
    EXPECT_EQ(OXA_JSON2UIXML_E_FORMAT, OXA_JSON2UIXML_Create(&handle, "<a>", 3));
    EXPECT_EQ(OXA_JSON2UIXML_E_HANDLE, OXA_JSON2UIXML_GetXmlData(0, "x", small, sizeof small, &length));
}

TEST_F(Converter, FeatureAndEnumerationLookups)
{
    auto feature = std::make_unique<NODE_FEATURE>();
    ASSERT_EQ(0, OXA_JSON2UIXML_GetNodeFeature(handle, "BlobPolarity", feature.get()));
    const char* raw = reinterpret_cast<const char*>(feature.get());
    EXPECT_STREQ("", raw + 1608);
    EXPECT_STREQ("BlobEnabled", raw + 1672);
    EXPECT_STREQ("TLParamsLocked", raw + 1736);
    EXPECT_EQ(1, raw[1801]);
    EXPECT_EQ(OXA_JSON2UIXML_E_NODATA, OXA_JSON2UIXML_GetNodeFeature(handle, "Missing", feature.get()));

    auto list = std::make_unique<ENUM_NAME_VALUE_LIST>();
    ASSERT_EQ(0, OXA_JSON2UIXML_GetNodeEnumNameValue(handle, "BlobPolarity", list.get()));
    ASSERT_EQ(2u, list->count);
    EXPECT_STREQ("Dark on light", list->texts[0]);
    EXPECT_EQ(1u, list->values[1]);
    EXPECT_EQ(OXA_JSON2UIXML_E_NODATA, OXA_JSON2UIXML_GetNodeEnumNameValue(handle, "BlobThreshold", list.get()));
}

} // namespace
