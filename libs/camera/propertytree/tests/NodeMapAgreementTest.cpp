// The library against platform/genapi's node map, a reader written apart,
// on the same text: the simulated camera's description fetched over GVCP
// (no login) and the reference camera's.
#include "CameraFixture.h"
#include "DeviceTestSupport.h"
#include "GvcpTestClient.h"
#include "OxaPropertyTree.h"
#include "genapi/NodeMap.h"

#include <tinyxml2.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace lotqr::genapi;

namespace {

// Element kinds as the property tree codes them; the rest are "other".
int TypeCode(NodeKind kind)
{
    static const std::map<std::string, int> codes = {
        {"Integer", OXA_NODE_TYPE_INTEGER},         {"Boolean", OXA_NODE_TYPE_BOOLEAN},
        {"Command", OXA_NODE_TYPE_COMMAND},         {"Float", OXA_NODE_TYPE_FLOAT},
        {"Register", OXA_NODE_TYPE_REGISTER},       {"StringReg", OXA_NODE_TYPE_STRINGREG},
        {"IntReg", OXA_NODE_TYPE_INTREG},           {"MaskedIntReg", OXA_NODE_TYPE_MASKEDINTREG},
        {"Category", OXA_NODE_TYPE_CATEGORY},       {"Enumeration", OXA_NODE_TYPE_ENUMERATION},
        {"EnumEntry", OXA_NODE_TYPE_ENUMENTRY}};
    const auto code = codes.find(NodeKindName(kind));
    return code != codes.end() ? code->second : OXA_NODE_TYPE_OTHER;
}

class Tree {
public:
    explicit Tree(const std::string& xml)
    {
        EXPECT_EQ(0, OXA_PROPERTYTREE_Create(&m_handle, xml.data(), static_cast<int>(xml.size())));
    }
    ~Tree() { OXA_PROPERTYTREE_Destroy(m_handle); }
    void* handle() const { return m_handle; }

private:
    void* m_handle = nullptr;
};

// The library lists only the categories directly below the root element
// (one inside a Group is no category to it).
// The node map shows a StructEntry as a MaskedIntReg; the StructEntry
// names are read from the text itself.
struct TextFacts {
    std::set<std::string> topLevelCategories;
    std::set<std::string> structEntries;
};

void CollectStructEntries(const tinyxml2::XMLElement* element, std::set<std::string>* names)
{
    for (const tinyxml2::XMLElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::string(e->Name()) == "StructEntry" && e->Attribute("Name"))
            names->insert(e->Attribute("Name"));
        CollectStructEntries(e, names);
    }
}

TextFacts ReadFacts(const std::string& xml)
{
    TextFacts facts;
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS)
        return facts;
    for (const tinyxml2::XMLElement* e = document.RootElement()->FirstChildElement("Category"); e;
         e = e->NextSiblingElement("Category"))
        facts.topLevelCategories.insert(e->Attribute("Name") ? e->Attribute("Name") : "");
    CollectStructEntries(document.RootElement(), &facts.structEntries);
    return facts;
}

// Walks the categories from "Root" in the node map and asks the library the
// same questions; returns how many features and enumerations were compared.
std::pair<size_t, size_t> CompareWithNodeMap(const std::string& xml)
{
    NodeMap map{"Device"};
    map.LoadXmlFromString(xml);
    Tree tree(xml);
    void* h = tree.handle();
    if (h == nullptr)
        return {0, 0};

    const TextFacts facts = ReadFacts(xml);
    std::set<std::string> seen{"Root"};
    std::set<std::string> asked; // a StructEntry's record remaps its name: once each
    std::vector<std::string> pending{"Root"};
    size_t features = 0;
    size_t lists = 0;
    while (!pending.empty()) {
        const std::string category = pending.back();
        pending.pop_back();
        auto* node = map.Get<ICategory>(category);
        if (node == nullptr) {
            ADD_FAILURE() << category << " is no category in the node map";
            continue;
        }
        std::vector<std::string> expected;
        for (INode* feature : node->GetFeatures()) {
            expected.push_back(feature->GetName());
            if (feature->GetKind() == NodeKind::Category && seen.insert(feature->GetName()).second)
                pending.push_back(feature->GetName());
            if (!asked.insert(feature->GetName()).second)
                continue;
            OXA_STRUCT_NODE_FEATURE record;
            EXPECT_EQ(0, OXA_PROPERTYTREE_GetNodeFeature(h, feature->GetName().c_str(), &record)) << feature->GetName();
            const bool structEntry =
                feature->GetKind() == NodeKind::MaskedIntReg && facts.structEntries.count(feature->GetName()) != 0;
            EXPECT_EQ(structEntry ? OXA_NODE_TYPE_STRUCTENTRY : TypeCode(feature->GetKind()), record.nNodeType)
                << feature->GetName() << " " << NodeKindName(feature->GetKind());
            ++features;
        }
        if (expected.size() > OXA_NODE_MAX_NUM)
            expected.resize(OXA_NODE_MAX_NUM);
        OXA_STRUCT_NODE_LIST list;
        if (facts.topLevelCategories.count(category) == 0) {
            EXPECT_EQ(OXA_E_PROPTREE_NOT_FOUND, OXA_PROPERTYTREE_GetNodeList(h, category.c_str(), &list)) << category;
            continue;
        }
        ++lists;
        EXPECT_EQ(0, OXA_PROPERTYTREE_GetNodeList(h, category.c_str(), &list)) << category;
        EXPECT_EQ(expected, std::vector<std::string>(list.chNodeName, list.chNodeName + list.nNodeNum)) << category;
    }

    EXPECT_GT(lists, 0u);
    size_t enumerations = 0;
    auto entries = std::make_unique<OXA_STRUCT_ENUM_NAME_VALUE>();
    for (INode* node : map.GetNodes()) {
        auto* enumeration = dynamic_cast<IEnumeration*>(node);
        if (enumeration == nullptr)
            continue;
        std::vector<std::pair<std::string, int32_t>> expected;
        for (IEnumEntry* entry : enumeration->GetEntries())
            expected.emplace_back(entry->GetSymbolic(), static_cast<int32_t>(entry->GetValue()));
        if (expected.size() > OXA_NODE_MAX_NUM)
            expected.resize(OXA_NODE_MAX_NUM);
        EXPECT_EQ(0, OXA_PROPERTYTREE_GetNodeEnumNameValue(h, node->GetName().c_str(), entries.get())) << node->GetName();
        std::vector<std::pair<std::string, int32_t>> answered;
        for (uint32_t i = 0; i < entries->nEnumNum; ++i)
            answered.emplace_back(entries->chEnumName[i], entries->nEnumValue[i]);
        EXPECT_EQ(expected, answered) << node->GetName();
        ++enumerations;
    }
    return {features, enumerations};
}

class NodeMapAgreement : public camsim::test::CameraFixture {};

TEST_F(NodeMapAgreement, SimulatedCameraDescription)
{
    startCamera();
    camsim::test::GvcpTestClient client;
    client.target(camsim::test::ipv4("127.0.0.2"));
    const std::string xml = camsim::test::fetchDescription(client);
    ASSERT_FALSE(xml.empty());
    const auto [features, enumerations] = CompareWithNodeMap(xml);
    EXPECT_GT(features, 50u);
    EXPECT_GT(enumerations, 3u);
}

TEST(NodeMapAgreementFile, ReferenceCameraDescription)
{
    std::ifstream file(GENAPI_TEST_DATA_DIR "/ReferenceCamera.xml", std::ios::binary);
    ASSERT_TRUE(file) << GENAPI_TEST_DATA_DIR;
    std::stringstream text;
    text << file.rdbuf();
    const auto [features, enumerations] = CompareWithNodeMap(text.str());
    EXPECT_GT(features, 10u);
    EXPECT_GT(enumerations, 1u);
}

} // namespace
