// The property tree over small descriptions written for each behaviour.
#include "GenICamPropertyTree.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Description(const std::string& body)
{
    return "<?xml version=\"1.0\"?><RegisterDescription ModelName=\"T\">" + body + "</RegisterDescription>";
}

class PropertyTreeTest : public ::testing::Test {
protected:
    int Build(const std::string& body)
    {
        m_xml = Description(body);
        return m_tree.Build(m_xml.data(), static_cast<int>(m_xml.size()));
    }
    OXA_STRUCT_NODE_FEATURE Feature(const char* name)
    {
        OXA_STRUCT_NODE_FEATURE feature;
        EXPECT_EQ(0, m_tree.GetNodeFeature(name, &feature)) << name;
        return feature;
    }

    std::string m_xml;
    GenICamPropertyTree m_tree;
};

const char* const kCamera = R"(
<Category Name="Root"><pFeature>Device</pFeature><pFeature>Missing</pFeature><pFeature>Image</pFeature></Category>
<Category Name="Device"><pFeature>DeviceModelName</pFeature><pFeature>Root</pFeature></Category>
<Category Name="Image"><pFeature>Width</pFeature><pFeature>OffsetX</pFeature><pFeature>PixelFormat</pFeature>
  <pFeature>ChunkSelector</pFeature><pFeature>ChunkEnable</pFeature></Category>
<StringReg Name="DeviceModelName"><Visibility>Expert</Visibility><Description>Model</Description>
  <DisplayName>Device Model Name</DisplayName><ToolTip>tip</ToolTip><pIsAvailable>Avail</pIsAvailable>
  <PollingTime>1000</PollingTime><Address>0x48</Address><Length>32</Length><Endianess>BigEndian</Endianess>
  <Extension><Hasjson>true</Hasjson><AsynchProgress>false</AsynchProgress></Extension></StringReg>
<Integer Name="Width"><Visibility>Hidden</Visibility><pValue>WidthReg</pValue></Integer>
<IntReg Name="WidthReg"><Address>0x1000</Address><pAddress>Offset20</pAddress><Length>4</Length></IntReg>
<Integer Name="Offset20"><Value>0x20</Value></Integer>
<Integer Name="OffsetX"><pValue>OffsetXReg</pValue><pMax>OffsetXMax</pMax></Integer>
<IntSwissKnife Name="OffsetXMax"><pVariable Name="W">Width</pVariable><Formula>W - 16</Formula></IntSwissKnife>
<IntReg Name="OffsetXReg"><pAddress>RegBase</pAddress><Length>0</Length></IntReg>
<IntSwissKnife Name="RegBase"><pVariable Name="BASE">Offset20</pVariable><pVariable Name="IDX">Index</pVariable>
  <Formula>BASE + 4 * IDX</Formula></IntSwissKnife>
<Integer Name="Index"><Value>3</Value></Integer>
<Enumeration Name="PixelFormat"><pValue>PixelFormatReg</pValue>
  <EnumEntry Name="Mono8"><DisplayName>Mono 8</DisplayName><Value>0x01080001</Value><pIsAvailable>M8</pIsAvailable></EnumEntry>
  <EnumEntry Name="Jpeg"><Value>nope</Value></EnumEntry>
  <EnumEntry Name="Rgb"><Value>12</Value><Integer Name="Hidden"><Value>1</Value></Integer></EnumEntry></Enumeration>
<IntReg Name="PixelFormatReg"><pAddress>RegBase</pAddress><pLength>Index</pLength></IntReg>
<Enumeration Name="ChunkSelector"><pValue>ChunkSel</pValue><pSelected>ChunkEnable</pSelected>
  <EnumEntry Name="Result"><Value>1</Value></EnumEntry></Enumeration>
<Integer Name="ChunkSel"><Value>0x100</Value></Integer>
<Boolean Name="ChunkEnable"><pValue>ChunkEnableReg</pValue></Boolean>
<IntReg Name="ChunkEnableReg"><pAddress>ChunkSel</pAddress><Length>4</Length></IntReg>
<Group><Category Name="Root"><pFeature>Width</pFeature></Category></Group>
)";

TEST_F(PropertyTreeTest, RootListAndCategoriesSkipUnknownFeatures)
{
    ASSERT_EQ(0, Build(kCamera));
    OXA_STRUCT_NODE_FEATURE root;
    OXA_STRUCT_NODE_LIST list;
    ASSERT_EQ(0, m_tree.GetRootNode(&root, &list));
    EXPECT_EQ(OXA_NODE_TYPE_CATEGORY, root.nNodeType);
    EXPECT_STREQ("Root", root.chName);
    // The nested second "Root" does not replace the top-level one.
    ASSERT_EQ(2u, list.nNodeNum);
    EXPECT_STREQ("Device", list.chNodeName[0]);
    EXPECT_STREQ("Image", list.chNodeName[1]);
    ASSERT_EQ(0, m_tree.GetNodeList("Image", &list));
    EXPECT_EQ(5u, list.nNodeNum);
    EXPECT_EQ(OXA_E_PROPTREE_NOT_FOUND, m_tree.GetNodeList("Width", &list));
    EXPECT_EQ(0u, list.nNodeNum);
}

TEST_F(PropertyTreeTest, FeatureRecordTextsAndRegister)
{
    ASSERT_EQ(0, Build(kCamera));
    const OXA_STRUCT_NODE_FEATURE model = Feature("DeviceModelName");
    EXPECT_EQ(OXA_NODE_TYPE_STRINGREG, model.nNodeType);
    EXPECT_EQ(OXA_NODE_VISIBILITY_EXPERT, model.nVisibility);
    EXPECT_STREQ("Model", model.chDescription);
    EXPECT_STREQ("Device Model Name", model.chDisplayName);
    EXPECT_STREQ("tip", model.chToolTip);
    EXPECT_STREQ("Avail", model.chIsAvailable);
    EXPECT_EQ(1000, model.nPollingTime);
    EXPECT_EQ(1, model.bHasJson);
    EXPECT_EQ(0, model.bAsynchProgress);
    EXPECT_EQ(0x48, model.nRegAddress);
    EXPECT_EQ(32u, model.nRegLength);
    EXPECT_EQ(0, model.bLittleEndian);

    // Through pValue to the register; Address 0x1000 plus pAddress 0x20.
    const OXA_STRUCT_NODE_FEATURE width = Feature("Width");
    EXPECT_EQ(OXA_NODE_TYPE_INTEGER, width.nNodeType);
    EXPECT_EQ(OXA_NODE_VISIBILITY_OTHER, width.nVisibility);
    EXPECT_EQ(4128, width.nRegAddress);
    EXPECT_EQ(4u, width.nRegLength);
    EXPECT_EQ(1, width.bLittleEndian);
    EXPECT_EQ(OXA_NODE_VISIBILITY_BEGINNER, Feature("Offset20").nVisibility);

    // Length 0: no register data at all.
    const OXA_STRUCT_NODE_FEATURE offset = Feature("OffsetX");
    EXPECT_EQ(0, offset.nRegAddress);
    EXPECT_EQ(0u, offset.nRegLength);
    EXPECT_EQ(0, offset.bLittleEndian);

    // pAddress through a formula, pLength through an Integer.
    const OXA_STRUCT_NODE_FEATURE pixel = Feature("PixelFormat");
    EXPECT_EQ(OXA_NODE_TYPE_ENUMERATION, pixel.nNodeType);
    EXPECT_EQ(0x20 + 4 * 3, pixel.nRegAddress);
    EXPECT_EQ(3u, pixel.nRegLength);
}

TEST_F(PropertyTreeTest, UnknownNamesAndEnumEntriesAreNoFeatures)
{
    ASSERT_EQ(0, Build(kCamera));
    OXA_STRUCT_NODE_FEATURE feature;
    EXPECT_EQ(OXA_E_PROPTREE_PARAMETER, m_tree.GetNodeFeature("Mono8", &feature));
    EXPECT_EQ(OXA_E_PROPTREE_PARAMETER, m_tree.GetNodeFeature("Hidden", &feature));
    EXPECT_EQ(OXA_E_PROPTREE_PARAMETER, m_tree.GetNodeFeature("Nothing", &feature));
    EXPECT_EQ(OXA_E_PROPTREE_PARAMETER, m_tree.GetNodeFeature(nullptr, &feature));
    EXPECT_EQ(OXA_E_PROPTREE_PARAMETER, m_tree.GetNodeFeature("Width", nullptr));
}

TEST_F(PropertyTreeTest, SelectorMarkMakesItsValueNoConstant)
{
    ASSERT_EQ(0, Build(kCamera));
    EXPECT_EQ(0x100, Feature("ChunkEnableReg").nRegAddress);
    // Asking for the selected feature marks the selector's value node.
    Feature("ChunkEnable");
    EXPECT_EQ(0, Feature("ChunkEnableReg").nRegAddress);
    EXPECT_EQ(4u, Feature("ChunkEnableReg").nRegLength);
}

TEST_F(PropertyTreeTest, EnumerationEntries)
{
    ASSERT_EQ(0, Build(kCamera));
    auto entries = std::make_unique<OXA_STRUCT_ENUM_NAME_VALUE>();
    ASSERT_EQ(0, m_tree.GetNodeEnumNameValue("PixelFormat", entries.get()));
    ASSERT_EQ(3u, entries->nEnumNum);
    EXPECT_STREQ("Mono8", entries->chEnumName[0]);
    EXPECT_STREQ("Mono 8", entries->chDisplayName[0]);
    EXPECT_STREQ("M8", entries->chIsAvailable[0]);
    EXPECT_EQ(0x01080001, entries->nEnumValue[0]);
    EXPECT_EQ(0, entries->nEnumValue[1]);
    EXPECT_EQ(12, entries->nEnumValue[2]);
    EXPECT_EQ(OXA_E_PROPTREE_PARAMETER, m_tree.GetNodeEnumNameValue("Width", entries.get()));
    EXPECT_EQ(0u, entries->nEnumNum);
}

TEST_F(PropertyTreeTest, RelationsOfAFeature)
{
    ASSERT_EQ(0, Build(kCamera));
    auto relation = std::make_unique<OXA_STRUCT_NODE_RELATION>();
    // OffsetX's maximum is computed from Width.
    ASSERT_EQ(0, m_tree.GetNodeRelation("Width", relation.get()));
    ASSERT_EQ(1u, relation->nAffectedNum);
    EXPECT_STREQ("OffsetX", relation->chAffectedName[0]);
    // A register's owner is affected by it.
    ASSERT_EQ(0, m_tree.GetNodeRelation("PixelFormatReg", relation.get()));
    ASSERT_EQ(1u, relation->nAffectedNum);
    EXPECT_STREQ("PixelFormat", relation->chAffectedName[0]);
    ASSERT_EQ(0, m_tree.GetNodeRelation("ChunkSelector", relation.get()));
    ASSERT_EQ(1u, relation->nSelectedNum);
    EXPECT_STREQ("ChunkEnable", relation->chSelectedName[0]);
}

TEST_F(PropertyTreeTest, ListsStopAt128)
{
    std::string body = "<Category Name=\"Root\">";
    std::string nodes;
    std::string entries;
    for (int i = 0; i < 200; ++i) {
        body += "<pFeature>N" + std::to_string(i) + "</pFeature>";
        nodes += "<Integer Name=\"N" + std::to_string(i) + "\"><Value>1</Value></Integer>";
    }
    for (int i = 0; i < 130; ++i)
        entries += "<EnumEntry Name=\"E" + std::to_string(i) + "\"><Value>" + std::to_string(i) + "</Value></EnumEntry>";
    ASSERT_EQ(0, Build(body + "</Category>" + nodes + "<Enumeration Name=\"Big\">" + entries + "</Enumeration>"));
    OXA_STRUCT_NODE_LIST list;
    ASSERT_EQ(0, m_tree.GetNodeList("Root", &list));
    EXPECT_EQ(128u, list.nNodeNum);
    EXPECT_STREQ("N127", list.chNodeName[127]);
    auto values = std::make_unique<OXA_STRUCT_ENUM_NAME_VALUE>();
    ASSERT_EQ(0, m_tree.GetNodeEnumNameValue("Big", values.get()));
    EXPECT_EQ(128u, values->nEnumNum);
    EXPECT_EQ(127, values->nEnumValue[127]);
}

struct AddressCase {
    const char* name;
    const char* body;
    int64_t address;
};

class RegisterAddress : public PropertyTreeTest, public ::testing::WithParamInterface<AddressCase> {};

TEST_P(RegisterAddress, Evaluates)
{
    ASSERT_EQ(0, Build(GetParam().body));
    const OXA_STRUCT_NODE_FEATURE reg = Feature("R");
    EXPECT_EQ(GetParam().address, reg.nRegAddress);
    EXPECT_EQ(4u, reg.nRegLength);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterAddress,
    ::testing::Values(
        // Candidates are single precision: 2^24 + 1 reads as 2^24.
        AddressCase{"SinglePrecision", "<IntReg Name=\"R\"><Address>16777217</Address><Length>4</Length></IntReg>",
                    16777216},
        AddressCase{"ValueBeforePSelected",
                    "<IntReg Name=\"R\"><Address>0x10</Address><pAddress>S</pAddress><Length>4</Length></IntReg>"
                    "<Integer Name=\"S\"><Value>0x20</Value><pSelected>R</pSelected></Integer>",
                    0},
        AddressCase{"NoAddress", "<IntReg Name=\"R\"><Length>4</Length></IntReg>", 0},
        AddressCase{"UnknownNode",
                    "<IntReg Name=\"R\"><Address>0x10</Address><pAddress>Gone</pAddress><Length>4</Length></IntReg>", 0},
        AddressCase{"SignedHexLimit", "<IntReg Name=\"R\"><Address>0xFFFFFFFF</Address><Length>4</Length></IntReg>",
                    2147483647},
        AddressCase{"StructEntry",
                    "<StructReg Name=\"S\"><Address>0x300</Address><Length>4</Length>"
                    "<StructEntry Name=\"R\"><Bit>0</Bit></StructEntry></StructReg>",
                    0x300}),
    [](const auto& info) { return std::string(info.param.name); });

std::string KnifeChain(int knives, const char* end)
{
    std::string body = "<IntReg Name=\"R\"><pAddress>K0</pAddress><Length>4</Length></IntReg>";
    for (int i = 0; i < knives; ++i)
        body += "<IntSwissKnife Name=\"K" + std::to_string(i) + "\"><pVariable Name=\"X\">K" + std::to_string(i + 1) +
                "</pVariable><Formula>X</Formula></IntSwissKnife>";
    return body + "<Integer Name=\"K" + std::to_string(knives) + "\"><Value>" + end + "</Value></Integer>";
}

// A knife that another knife names is worked out by its own formula; only
// true cycles give no value.
TEST_F(PropertyTreeTest, KnivesOfKnives)
{
    const struct {
        const char* name;
        std::string body;
        int64_t address;
    } cases[] = {
        {"KnifeOfKnife",
         "<IntReg Name=\"R\"><pAddress>K1</pAddress><Length>4</Length></IntReg>"
         "<IntSwissKnife Name=\"K1\"><pVariable Name=\"B\">K0</pVariable><Formula>B * 2</Formula></IntSwissKnife>"
         "<IntSwissKnife Name=\"K0\"><pVariable Name=\"A\">I</pVariable><Formula>A + 1</Formula></IntSwissKnife>"
         "<Integer Name=\"I\"><Value>0x100</Value></Integer>",
         514},
        {"TenKnives", KnifeChain(10, "0x700"), 1792},
        {"NamesItself",
         "<IntReg Name=\"R\"><pAddress>K</pAddress><Length>4</Length></IntReg>"
         "<IntSwissKnife Name=\"K\"><pVariable Name=\"X\">K</pVariable><Formula>X + 1</Formula></IntSwissKnife>",
         0},
        {"ThreeKnifeCycle",
         "<IntReg Name=\"R\"><pAddress>K0</pAddress><Length>4</Length></IntReg>"
         "<IntSwissKnife Name=\"K0\"><pVariable Name=\"X\">K1</pVariable><Formula>X</Formula></IntSwissKnife>"
         "<IntSwissKnife Name=\"K1\"><pVariable Name=\"X\">K2</pVariable><Formula>X</Formula></IntSwissKnife>"
         "<IntSwissKnife Name=\"K2\"><pVariable Name=\"X\">K0</pVariable><Formula>X</Formula></IntSwissKnife>",
         0},
        {"DeeperThanTheLimit", KnifeChain(100, "7"), 0},
    };
    for (const auto& c : cases) {
        GenICamPropertyTree tree;
        const std::string xml = Description(c.body);
        ASSERT_EQ(0, tree.Build(xml.data(), static_cast<int>(xml.size()))) << c.name;
        OXA_STRUCT_NODE_FEATURE reg;
        ASSERT_EQ(0, tree.GetNodeFeature("R", &reg)) << c.name;
        EXPECT_EQ(c.address, reg.nRegAddress) << c.name;
    }
}

TEST_F(PropertyTreeTest, StructEntryNameMapsToItsStructRegOnceMet)
{
    ASSERT_EQ(0, Build("<StructReg Name=\"S\"><Address>0x300</Address><Length>4</Length>"
                       "<StructEntry Name=\"E\"><Bit>0</Bit></StructEntry></StructReg>"));
    EXPECT_EQ(OXA_NODE_TYPE_STRUCTENTRY, Feature("E").nNodeType);
    EXPECT_EQ(OXA_NODE_TYPE_OTHER, Feature("E").nNodeType); // now the StructReg
    EXPECT_EQ("StructReg", m_tree.ElementName("E"));
}

TEST_F(PropertyTreeTest, CyclesAndLongChainsEnd)
{
    std::string chain = "<IntReg Name=\"R\"><pAddress>C0</pAddress><Length>4</Length></IntReg>";
    for (int i = 0; i < 300; ++i)
        chain += "<Integer Name=\"C" + std::to_string(i) + "\"><pValue>C" + std::to_string(i + 1) + "</pValue></Integer>";
    chain += "<Integer Name=\"C300\"><Value>5</Value></Integer>";
    const std::string cycles =
        "<Category Name=\"Root\"><pFeature>A</pFeature><pFeature>Loop</pFeature></Category>"
        "<Category Name=\"Loop\"><pFeature>Root</pFeature><pFeature>Loop</pFeature></Category>"
        "<Integer Name=\"A\"><pValue>B</pValue><pMax>K</pMax></Integer><Integer Name=\"B\"><pValue>A</pValue></Integer>"
        "<IntSwissKnife Name=\"K\"><pVariable Name=\"X\">K</pVariable><Formula>X</Formula></IntSwissKnife>"
        "<IntReg Name=\"Q\"><pAddress>A</pAddress><pAddress>K</pAddress><Length>4</Length></IntReg>";
    ASSERT_EQ(0, Build(chain + cycles));
    EXPECT_EQ(0, Feature("R").nRegAddress); // too deep to evaluate, but answered
    EXPECT_EQ(0, Feature("A").nRegAddress);
    EXPECT_EQ(0, Feature("Q").nRegAddress);
    auto relation = std::make_unique<OXA_STRUCT_NODE_RELATION>();
    EXPECT_EQ(0, m_tree.GetNodeRelation("A", relation.get()));
    OXA_STRUCT_NODE_LIST list;
    EXPECT_EQ(0, m_tree.GetNodeList("Loop", &list));
}

// Who is affected by a node, through pointer chains, invalidators and the
// entries of a StructReg; the answers come sorted, owners after them.
TEST_F(PropertyTreeTest, RelationsReachThroughChainsInvalidatorsAndStructEntries)
{
    const std::string features =
        "<Category Name=\"Root\"><pFeature>F0</pFeature><pFeature>F1</pFeature><pFeature>F2</pFeature>"
        "<pFeature>Alarm</pFeature><pFeature>Level</pFeature><pFeature>W</pFeature><pFeature>H</pFeature>"
        "<pFeature>Base</pFeature><pFeature>Gain</pFeature></Category>";
    const std::string chain = "<Integer Name=\"F0\"><pValue>F1</pValue></Integer>"
                              "<Integer Name=\"F1\"><pValue>K</pValue></Integer>"
                              "<IntSwissKnife Name=\"K\"><pVariable Name=\"X\">F2</pVariable><Formula>X</Formula></IntSwissKnife>"
                              "<Integer Name=\"F2\"><pValue>F2Reg</pValue></Integer>"
                              "<IntReg Name=\"F2Reg\"><Address>0</Address><Length>4</Length></IntReg>";
    // Alarm's register is invalidated by Level, whose value comes from a register.
    const std::string invalidated = "<Integer Name=\"Alarm\"><pValue>AlarmReg</pValue></Integer>"
                                    "<IntReg Name=\"AlarmReg\"><Address>4</Address><Length>4</Length>"
                                    "<pInvalidator>Level</pInvalidator></IntReg>"
                                    "<Integer Name=\"Level\"><pValue>LevelReg</pValue></Integer>"
                                    "<IntReg Name=\"LevelReg\"><Address>8</Address><Length>4</Length></IntReg>";
    // W and H are entries of one StructReg that Base makes available.
    const std::string structure = "<Integer Name=\"W\"><pValue>WE</pValue></Integer>"
                                  "<Integer Name=\"H\"><pValue>HE</pValue></Integer>"
                                  "<StructReg Comment=\"Size\"><Address>0x100</Address><Length>4</Length><pIsAvailable>Base</pIsAvailable>"
                                  "<StructEntry Name=\"WE\"><Bit>0</Bit></StructEntry>"
                                  "<StructEntry Name=\"HE\"><Bit>1</Bit></StructEntry></StructReg>"
                                  "<Integer Name=\"Base\"><Value>1</Value></Integer>"
                                  "<Integer Name=\"Gain\"><pValue>GainReg</pValue><pMax>W</pMax></Integer>"
                                  "<IntReg Name=\"GainReg\"><Address>12</Address><Length>4</Length></IntReg>";
    ASSERT_EQ(0, Build(features + chain + invalidated + structure));
    const struct {
        const char* node;
        std::vector<std::string> affected;
    } cases[] = {
        {"F2Reg", {"F0", "F1", "F2"}},
        {"F2", {"F0", "F1"}},
        {"K", {"F0", "F1"}},
        {"F0", {}},
        {"LevelReg", {"Alarm", "Level"}},
        {"Level", {"Alarm"}},
        {"Base", {"Gain", "H", "W"}},
        {"HE", {"H"}},
        {"WE", {"Gain", "W"}},
        {"W", {"Gain"}},
        {"Nowhere", {}},
    };
    auto relation = std::make_unique<OXA_STRUCT_NODE_RELATION>();
    for (const auto& c : cases) {
        ASSERT_EQ(0, m_tree.GetNodeRelation(c.node, relation.get())) << c.node;
        std::vector<std::string> affected(relation->chAffectedName, relation->chAffectedName + relation->nAffectedNum);
        EXPECT_EQ(c.affected, affected) << c.node;
    }
}

// A formula chain whose every link names the next link twice: a query
// evaluates each link once (it would otherwise take 2^30 evaluations).
TEST_F(PropertyTreeTest, FormulaChainsAreEvaluatedOncePerLink)
{
    const int links = 30;
    std::string body = "<IntReg Name=\"R\"><pAddress>I0</pAddress><Length>4</Length></IntReg>";
    for (int i = 0; i < links; ++i) {
        const std::string n = std::to_string(i);
        body += "<Integer Name=\"I" + n + "\"><pValue>K" + n + "</pValue></Integer>"
                "<IntSwissKnife Name=\"K" + n + "\"><pVariable Name=\"X\">I" + std::to_string(i + 1) +
                "</pVariable><pVariable Name=\"Y\">I" + std::to_string(i + 1) + "</pVariable>"
                "<Formula>(X + Y) / 2</Formula></IntSwissKnife>";
    }
    body += "<Integer Name=\"I" + std::to_string(links) + "\"><Value>0x700</Value></Integer>";
    ASSERT_EQ(0, Build(body));
    EXPECT_EQ(0x700, Feature("R").nRegAddress);
}

TEST_F(PropertyTreeTest, BuildRefusesBadInput)
{
    EXPECT_EQ(OXA_E_PROPTREE_PARAMETER, m_tree.Build(nullptr, 10));
    const std::string notXml = "this is not xml <";
    EXPECT_EQ(OXA_E_PROPTREE_NOT_FOUND, m_tree.Build(notXml.data(), static_cast<int>(notXml.size())));
    EXPECT_FALSE(m_tree.IsBuilt());
    OXA_STRUCT_NODE_FEATURE root;
    OXA_STRUCT_NODE_LIST list;
    EXPECT_EQ(OXA_E_PROPTREE_NO_TREE, m_tree.GetRootNode(&root, &list));
    // Nesting deeper than the parser allows is refused, not recursed into.
    std::string nested;
    for (int i = 0; i < 5000; ++i)
        nested += "<a>";
    for (int i = 0; i < 5000; ++i)
        nested += "</a>";
    EXPECT_EQ(OXA_E_PROPTREE_NOT_FOUND, Build(nested));
    // An element of 9,000 attributes (80 KB) would cost the XML reader
    // seconds: more than a camera document has is refused before reading.
    std::string crowded = "<Category Name=\"C\"";
    for (int i = 0; i < 9000; ++i)
        crowded += " a" + std::to_string(i) + "=\"\"";
    EXPECT_EQ(OXA_E_PROPTREE_NOT_FOUND, Build(crowded + "/>"));
    // A text cut short is no document either.
    ASSERT_EQ(0, Build(kCamera));
    EXPECT_EQ(OXA_E_PROPTREE_NOT_FOUND, m_tree.Build(m_xml.data(), static_cast<int>(m_xml.size() / 2)));
}

TEST_F(PropertyTreeTest, NoRootCategory)
{
    ASSERT_EQ(0, Build("<Integer Name=\"A\"><Value>1</Value></Integer>"));
    OXA_STRUCT_NODE_FEATURE root;
    OXA_STRUCT_NODE_LIST list;
    EXPECT_EQ(OXA_E_PROPTREE_NOT_FOUND, m_tree.GetRootNode(&root, &list));
    std::string text;
    EXPECT_TRUE(m_tree.ChildText("A", "Value", &text));
    EXPECT_EQ("1", text);
    EXPECT_FALSE(m_tree.ChildText("A", "pValue", &text));
    EXPECT_EQ("Integer", m_tree.ElementName("A"));
    EXPECT_EQ("", m_tree.ElementName("B"));
}

} // namespace
