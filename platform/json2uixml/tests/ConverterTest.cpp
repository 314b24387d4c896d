#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>
#include <vector>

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
    <EnumEntry Name="Light"><pIsAvailable>LightOk</pIsAvailable><pIsLocked>LightLocked</pIsLocked><Value>1</Value></EnumEntry>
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

// The converted UI XML of a description, parsed; null when refused.
std::unique_ptr<tinyxml2::XMLDocument> Convert(OXA_JSON2UIXML_HANDLE handle, const std::string& json)
{
    if (OXA_JSON2UIXML_ParseJsonBuf(handle, "m", json.c_str(), unsigned(json.size())) != 0)
        return nullptr;
    std::vector<char> buffer(1 << 20);
    unsigned length = 0;
    if (OXA_JSON2UIXML_GetXmlData(handle, "m", buffer.data(), unsigned(buffer.size()), &length) != 0)
        return nullptr;
    auto doc = std::make_unique<tinyxml2::XMLDocument>();
    EXPECT_EQ(tinyxml2::XML_SUCCESS, doc->Parse(buffer.data()));
    return doc;
}

TEST_F(Converter, RowsCarrySubParametersAndTheirOwnAttributes)
{
    const std::string json = R"({"Groups":[{"Name":"result_judgment","Attributes":{"ui_param_level":"1"},
        "Params":[{"DisplayType":"rangespinbox","DisplayName":"Count range",
            "Attributes":{"ui_display_name":"CountRange","ui_param_highlight":"1","bad name":"x","ui_x":3,
                          "ui_<x>":"y","Extra":"z"},
            "SubParams":[{"Name":"Low","Type":"Integer","Polling":1,"SubParams":[{"Name":"Deep","Type":"Float"}]},
                         {"Name":"High","Type":"Integer","Relations":["Low"]}, 5]},
          {"Name":"BlobPolarity","Type":"Enumeration","Attributes":{"ui_display_name":"Polarity"}}]}]})";
    auto doc = Convert(handle, json);
    ASSERT_TRUE(doc);
    const auto* group = doc->RootElement()->FirstChildElement("Group");
    EXPECT_STREQ("1", group->Attribute("ui_param_level")) << "group attributes too";
    const auto* row = group->FirstChildElement("Node");
    EXPECT_EQ(nullptr, row->Attribute("ui_param_name")) << "a row without a feature";
    EXPECT_EQ(nullptr, row->Attribute("ui_param_type"));
    EXPECT_STREQ("CountRange", row->Attribute("ui_display_name"));
    EXPECT_STREQ("1", row->Attribute("ui_param_highlight"));
    EXPECT_EQ(nullptr, row->Attribute("ui_x")) << "only texts are taken";
    EXPECT_EQ(nullptr, row->Attribute("Extra")) << "only ui_ attributes";
    const auto* low = row->FirstChildElement("SubNode");
    ASSERT_NE(nullptr, low);
    EXPECT_STREQ("Low", low->Attribute("ui_param_name"));
    EXPECT_STREQ("1", low->Attribute("ui_param_polling"));
    EXPECT_STREQ("Deep", low->FirstChildElement("SubNode")->Attribute("ui_param_name"));
    const auto* high = low->NextSiblingElement("SubNode");
    EXPECT_STREQ("Low", high->FirstChildElement("RelationList")->GetText());
    EXPECT_EQ(nullptr, high->NextSiblingElement("SubNode")) << "a sub-parameter that is no object is skipped";

    const auto* polarity = row->NextSiblingElement("Node");
    EXPECT_STREQ("Polarity", polarity->Attribute("ui_display_name")) << "written over the generated one";
    const auto* light = polarity->FirstChildElement("EnumEntry")->NextSiblingElement("EnumEntry");
    EXPECT_STREQ("LightOk", light->Attribute("pIsAvailable"));
    EXPECT_STREQ("LightLocked", light->Attribute("pIsLocked"));
    EXPECT_EQ(nullptr, polarity->FirstChildElement("EnumEntry")->Attribute("pIsLocked"));
}

TEST_F(Converter, RowNamingADeviceFeatureInItsAttributesGetsTheFeaturesEntries)
{
    const std::string json = R"({"Groups":[{"Params":[{"DisplayType":"light_ctrl","SubParams":[
        {"Attributes":{"ui_param_name":"BlobPolarity","ui_param_type":"Enumeration"}},
        {"Attributes":{"ui_param_name":"Unknown","ui_param_type":"Enumeration"}},
        {"Attributes":{"ui_param_name":"BlobPolarity","ui_param_type":"Integer"}}]}]}]})";
    auto doc = Convert(handle, json);
    ASSERT_TRUE(doc);
    const auto* sub = doc->RootElement()->FirstChildElement("Group")->FirstChildElement("Node")->FirstChildElement("SubNode");
    const auto* first = sub->FirstChildElement("EnumEntry");
    ASSERT_NE(nullptr, first);
    EXPECT_STREQ("Dark", first->Attribute("Name"));
    EXPECT_STREQ("1", first->NextSiblingElement("EnumEntry")->Attribute("Value"));
    EXPECT_EQ(nullptr, sub->NextSiblingElement("SubNode")->FirstChildElement("EnumEntry")) << "no such feature";
    EXPECT_EQ(nullptr, sub->NextSiblingElement("SubNode")->NextSiblingElement("SubNode")->FirstChildElement("EnumEntry"))
        << "not an enumeration";
}

std::string NestedSubParams(int depth)
{
    std::string json = R"({"Groups":[{"Params":[)";
    for (int i = 0; i < depth; ++i)
        json += R"({"Name":"P","SubParams":[)";
    json += "{}";
    for (int i = 0; i < depth; ++i)
        json += "]}";
    return json + "]}]}";
}

TEST_F(Converter, RefusesDescriptionsNestedTooDeep)
{
    EXPECT_TRUE(Convert(handle, NestedSubParams(8)));
    EXPECT_FALSE(Convert(handle, NestedSubParams(9)));
    // Far past the JSON reader's own limit: refused, not thrown.
    std::string deep(100000, '[');
    EXPECT_EQ(OXA_JSON2UIXML_E_FORMAT, OXA_JSON2UIXML_ParseJsonBuf(handle, "m", deep.c_str(), unsigned(deep.size())));
    const std::string wrongTypes = R"({"Groups":[{"Name":5,"Params":{"a":1},"Attributes":[1]},
        {"Params":[{"Name":["x"],"Type":7,"SubParams":"none","Attributes":"none","Relations":[1,"A"]}]}, 3]})";
    auto doc = Convert(handle, wrongTypes);
    ASSERT_TRUE(doc) << "wrong types are ignored";
    const auto* node = doc->RootElement()->FirstChildElement("Group")->NextSiblingElement("Group")->FirstChildElement("Node");
    EXPECT_EQ(nullptr, node->Attribute("ui_param_name"));
    EXPECT_STREQ("A", node->FirstChildElement("RelationList")->GetText());
}

} // namespace
