// Loading descriptions: plain and zipped, malformed ones, the schema's
// structure elements, node links, and a description in the shape real
// cameras ship.
#include "Description.h"

#include "CameraXml.h"

#include "lotqr/testsupport/ProcessFootprint.h"
#include "lotqr/testsupport/TempDir.h"

#include <QFile>

#include <minizip/zip.h>

#include <fstream>
#include <map>
#include <sstream>

using namespace lotqr::genapi;
using namespace lotqr::genapi::test;

namespace {

std::string Zipped(const std::string& memberName, const std::string& text)
{
    lotqr::test::TempDir dir;
    const QByteArray path = dir.filePath("d.zip").toLocal8Bit();
    zipFile zip = zipOpen(path.constData(), APPEND_STATUS_CREATE);
    EXPECT_NE(zip, nullptr);
    zipOpenNewFileInZip(zip, memberName.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, text.data(), static_cast<unsigned>(text.size()));
    zipCloseFileInZip(zip);
    zipClose(zip, nullptr);
    QFile file(QString::fromLocal8Bit(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

const std::string kSmall = Reg("IntReg", "R", 0, 4);

// An element with `count` attributes.
std::string Crowded(int count)
{
    std::string element = "<Port Name=\"Device\"";
    for (int i = 1; i < count; ++i)
        element += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return element + "/>";
}

// `count` empty elements.
std::string EmptyElements(size_t count)
{
    std::string text;
    text.reserve(4 * count);
    for (size_t i = 0; i < count; ++i)
        text += "<f/>";
    return text;
}

TEST(Load, ReadsAZippedDescriptionAndRefusesASecondLoad)
{
    const std::string zip = Zipped("Camera.xml", Description(kSmall));
    NodeMap map("Device");
    map.LoadXmlFromZipData(zip.data(), zip.size());
    EXPECT_TRUE(map.IsLoaded());
    EXPECT_NE(map.Get<IInteger>("R"), nullptr);
    EXPECT_EQ(map.GetDeviceName(), "Device");
    EXPECT_THROW(map.LoadXmlFromZipData(zip.data(), zip.size()), LogicalErrorException);
    EXPECT_THROW(map.LoadXmlFromString(Description(kSmall)), LogicalErrorException);
}

TEST(Load, RefusesBrokenArchives)
{
    std::string zip = Zipped("Camera.xml", Description(kSmall));
    NodeMap map;
    const std::string notZip = "PK\x03\x04 certainly not a zip";
    EXPECT_THROW(map.LoadXmlFromZipData(notZip.data(), notZip.size()), RuntimeException);
    EXPECT_THROW(map.LoadXmlFromZipData(zip.data(), zip.size() / 2), RuntimeException);
    zip[zip.size() / 3] ^= 0x5A;  // inside the compressed data
    EXPECT_THROW(map.LoadXmlFromZipData(zip.data(), zip.size()), RuntimeException);
    EXPECT_FALSE(map.IsLoaded());
}

// A small archive may unpack to far more than any description: it is refused
// before its text becomes a document.
TEST(Load, ArchiveUnpackingPastTheLimitIsRefused)
{
    const std::string text = Description(kSmall);
    const std::string bomb = Zipped("Camera.xml", text + std::string((16u << 20) + 1 - text.size(), ' '));
    ASSERT_LT(bomb.size(), 1u << 20);
    NodeMap map;
    EXPECT_THROW(map.LoadXmlFromZipData(bomb.data(), bomb.size()), RuntimeException);
    EXPECT_FALSE(map.IsLoaded());
}

TEST(Load, TakesExactlyTheGivenLengthOfText)
{
    const std::string text = Description(kSmall) + "garbage that is not XML <<<";
    NodeMap map;
    map.LoadXmlFromString(text.data(), Description(kSmall).size());
    EXPECT_TRUE(map.IsLoaded());
}

TEST(Load, RejectsMalformedDescriptionsWithAClearError)
{
    enum Kind { Runtime, Property };
    const struct {
        const char* why;
        std::string text;
        Kind kind;
    } cases[] = {
        {"not XML", "<RegisterDescription><IntReg", Runtime},
        {"wrong root", "<Something/>", Runtime},
        {"empty", "", Runtime},
        {"unknown reference", Description("<Integer Name=\"I\"><pValue>Nowhere</pValue></Integer>"), Property},
        {"duplicate", Description(kSmall + kSmall), Property},
        {"no name", Description("<Integer><Value>1</Value></Integer>"), Property},
        {"port is no port", Description(kSmall + "<IntReg Name=\"S\"><Address>0</Address><Length>4</Length><pPort>R</pPort></IntReg>"), Property},
        {"bad number", Description("<Integer Name=\"I\"><Value>12x</Value></Integer>"), Property},
        {"no value", Description("<Integer Name=\"I\"><Min>0</Min></Integer>"), Property},
        {"bad formula", Description("<IntSwissKnife Name=\"K\"><Formula>1 +</Formula></IntSwissKnife>"), Property},
        {"unknown variable", Description("<IntSwissKnife Name=\"K\"><Formula>X</Formula></IntSwissKnife>"), Property},
        {"string for a number", Description("<String Name=\"S\"><Value>x</Value></String><Integer Name=\"I\"><pValue>S</pValue></Integer>"), Property},
        {"bad access mode", Description("<IntReg Name=\"R\"><Address>0</Address><Length>4</Length><AccessMode>XX</AccessMode><pPort>Device</pPort></IntReg>"), Property},
        {"empty invalidator", Description("<Integer Name=\"I\"><Value>1</Value><pInvalidator> </pInvalidator></Integer>"), Property},
        {"empty port", Description("<IntReg Name=\"R\"><Address>0</Address><Length>4</Length><pPort/></IntReg>"), Property},
        {"empty string pointer", Description("<String Name=\"S\"><Value>x</Value><pValue></pValue></String>"), Property},
        {"empty value pointer", Description("<Integer Name=\"I\"><pValue/></Integer>"), Property},
        {"an element of 65 attributes", Description(Crowded(kMaxCameraXmlAttributes + 1)), Runtime},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        NodeMap map;
        if (c.kind == Runtime)
            EXPECT_THROW(map.LoadXmlFromString(c.text), RuntimeException);
        else
            EXPECT_THROW(map.LoadXmlFromString(c.text), PropertyException);
        EXPECT_FALSE(map.IsLoaded());
        EXPECT_EQ(map.GetNode("R"), nullptr);
    }
}

TEST(Load, CrowdedElementsAreFoundBeforeTheXmlIsRead)
{
    const std::string many(200, '=');
    const struct {
        const char* why;
        std::string text;
        int line;
    } cases[] = {
        {"64 attributes", Crowded(kMaxCameraXmlAttributes), 0},
        {"65 attributes", "<a>\n\n" + Crowded(kMaxCameraXmlAttributes + 1), 3},
        {"in an end tag too", "<a></a " + many + ">", 1},
        {"quoted values", "<a b=\"" + many + "\" c='" + many + "'/>", 0},
        {"element text", "<a>" + many + "</a>", 0},
        {"comment", "<!--\n" + many + "\n-->\n" + Crowded(65), 4},
        {"CDATA section", "<a><![CDATA[<b " + many + "]]></a>", 0},
        {"processing instruction", "<?xml " + many + "?><a/>", 0},
        {"declaration", "<!DOCTYPE a " + many + "><a/>", 0},
        {"cut in a tag", "<a " + std::string(65, '='), 1},
        {"cut in a quoted value", "<a b=\"" + many, 0},
        {"a quoted '>'", "<a b='>' " + many + ">", 1},
        {"cut in a comment", "<!-- " + many, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(CrowdedCameraXmlLine(c.text.data(), c.text.size()), c.line);
    }
    // A reader whose cost grows with the square of an element's attributes
    // would take minutes here; one pass takes milliseconds.
    const std::string huge = Description(Crowded(400000));
    NodeMap map;
    EXPECT_THROW(map.LoadXmlFromString(huge), RuntimeException);
}

// Empty elements cost the reader a hundred bytes each: a description within
// its size made of millions of them would hold half a gigabyte.
TEST(Load, ElementsBeyondTheLimitAreRefusedBeforeTheXmlIsRead)
{
    const struct {
        const char* why;
        std::string text;
        bool tooMany;
    } cases[] = {
        {"at the limit", EmptyElements(kMaxCameraXmlElements), false},
        {"one more", EmptyElements(kMaxCameraXmlElements + 1), true},
        {"end tags and comments do not count",
         "<a>" + std::string(10, ' ') + "</a><!-- <b/><b/> --><![CDATA[<c/><c/>]]><?pi <d/>?>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ScanCameraXml(c.text.data(), c.text.size()).tooManyElements, c.tooMany);
    }
    const std::string counted = "<a><b/><b></b><!-- <c/> --></a>";
    EXPECT_FALSE(ScanCameraXml(counted.data(), counted.size(), 3).tooManyElements);
    EXPECT_TRUE(ScanCameraXml(counted.data(), counted.size(), 2).tooManyElements);
    // The limit does not end the search for crowded tags.
    const std::string crowdedLate = EmptyElements(10) + Crowded(kMaxCameraXmlAttributes + 1);
    EXPECT_EQ(CrowdedCameraXmlLine(crowdedLate.data(), crowdedLate.size()), 1);

    // The description's own root, register and port elements count too.
    NodeMap map;
    EXPECT_THROW(map.LoadXmlFromString(Description(EmptyElements(kMaxCameraXmlElements))), RuntimeException);
    EXPECT_FALSE(map.IsLoaded());
}

// A document's blocks lie between the nodes built from it and would stay with
// the heap: where that is tens of MiB, a flood of elements that loads or a
// large load that fails, they go back to the system.
TEST(Load, AFloodOfElementsOrAFailedLoadGivesTheDocumentsMemoryBack)
{
    // Nodes enough to be built above the document's blocks, not in the
    // heap's free room below it.
    std::string nodes;
    for (int i = 0; i < 5000; ++i)
        nodes += Reg("IntReg", "R" + std::to_string(i), 4 * i, 4);
    const struct {
        const char* why;
        std::string text;
        bool loads;
    } cases[] = {
        {"a flood that loads (some 50 MiB of document)",
         Description(EmptyElements(kMaxCameraXmlElements - 50000) + nodes), true},
        {"a load that fails (some 12 MiB of document)",
         Description(EmptyElements(100000) + nodes + "<Integer Name=\"I\"><pValue>Nowhere</pValue></Integer>"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const long before = lotqr::test::ProcessFootprint::Now().residentKiB;
        NodeMap map;
        if (c.loads)
            EXPECT_NO_THROW(map.LoadXmlFromString(c.text));
        else
            EXPECT_THROW(map.LoadXmlFromString(c.text), PropertyException);
        EXPECT_LT(lotqr::test::ProcessFootprint::Now().residentKiB - before, 4 * 1024);
    }
}

TEST(Load, LooksThroughGroupsAndSkipsUnknownElements)
{
    LoadedMap m(R"(<Group Comment="outer"><Group Comment="inner">)" + kSmall + R"(</Group></Group>
        <ConfRom Name="Rom"><Address>0</Address></ConfRom>
        <VendorThing Name="X"><Whatever/></VendorThing>
        <Integer Name="I"><Value>1</Value><SomethingNew>5</SomethingNew><pSelected>R</pSelected></Integer>
        <Category Name="Root"><pFeature>I</pFeature><pFeature>Gone</pFeature></Category>)");
    EXPECT_NE(m.map.Get<IInteger>("R"), nullptr);
    EXPECT_EQ(m.map.GetNode("Rom"), nullptr);
    EXPECT_EQ(m.map.GetNode("X"), nullptr);
    EXPECT_EQ(m.Get<IInteger>("I").GetValue(), 1);
    EXPECT_EQ(m.Get<ICategory>("Root").GetFeatures(), std::vector<INode*>{m.map.GetNode("I")});
}

TEST(Load, KeepsTextPropertiesAndTheExtension)
{
    LoadedMap m(R"(<StringReg Name="Password"><ToolTip>Old password</ToolTip><DisplayName>Password</DisplayName>
        <Extension><Encrypt>MD5</Encrypt></Extension>
        <Address>0</Address><Length>32</Length><AccessMode>WO</AccessMode><pPort>Device</pPort></StringReg>)");
    INode* node = m.map.GetNode("Password");
    std::string value, attribute;
    ASSERT_TRUE(node->GetProperty("Extension", value, attribute));
    EXPECT_EQ(value, "<Encrypt>MD5</Encrypt>");
    ASSERT_TRUE(node->GetProperty("ToolTip", value, attribute));
    EXPECT_EQ(value, "Old password");
    EXPECT_FALSE(node->GetProperty("Description", value, attribute));
    EXPECT_EQ(m.map.GetDescriptionAttribute("ModelName"), "TestCam");
}

TEST(Load, LinksNodesToTheNodesTheyReadAndWrite)
{
    LoadedMap m(Reg("Register", "Block", 0x100, 12) + Reg("IntReg", "SelReg", 0x100, 4) +
                Reg("IntReg", "SizeReg", 0x108, 4) + R"(
        <Enumeration Name="Selector"><EnumEntry Name="A"><Value>3</Value></EnumEntry><pValue>SelReg</pValue></Enumeration>
        <Integer Name="Size"><pValue>SizeReg</pValue><pMax>Limit</pMax></Integer>
        <Integer Name="Limit"><Value>99</Value></Integer>
        <Integer Name="Outer"><pValue>Size</pValue></Integer>
        <Integer Name="Twice"><pValue>Limit</pValue><pMax>Limit</pMax></Integer>)");
    auto names = [](const std::vector<INode*>& nodes) {
        std::vector<std::string> out;
        for (INode* node : nodes)
            out.push_back(node->GetName());
        return out;
    };
    EXPECT_EQ(names(m.map.GetNode("Selector")->GetChildren(LinkType::WritingChildren)), std::vector<std::string>{"SelReg"});
    EXPECT_EQ(names(m.map.GetNode("Size")->GetChildren(LinkType::ReadingChildren)),
              (std::vector<std::string>{"SizeReg", "Limit"}));
    EXPECT_EQ(names(m.map.GetNode("Outer")->GetChildren(LinkType::TerminalNodes)), std::vector<std::string>{"SizeReg"});
    EXPECT_EQ(names(m.map.GetNode("SizeReg")->GetChildren(LinkType::ParentNodes)), std::vector<std::string>{"Size"});
    EXPECT_EQ(names(m.map.GetNode("Twice")->GetChildren(LinkType::ReadingChildren)),
              std::vector<std::string>{"Limit"});
    EXPECT_EQ(names(m.map.GetNode("Limit")->GetChildren(LinkType::ParentNodes)),
              (std::vector<std::string>{"Size", "Twice"}))
        << "a node that reads another twice is its parent once";

    // The file protocol finds a feature's place in its block this way.
    auto* reg = dynamic_cast<IRegister*>(m.map.GetNode("Size")->GetChildren(LinkType::WritingChildren).front());
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->GetAddress() - m.Get<IRegister>("Block").GetAddress(), 8);
    EXPECT_EQ(reg->GetLength(), 4);
}

// Thousands of nodes, each reading the one before it by name: every name is
// found however full the index grew, and a name defined twice far apart is
// still refused.
TEST(Load, FindsEveryNodeOfALargeDescription)
{
    const int count = 3000;
    std::string body = "<Integer Name=\"N0\"><Value>7</Value></Integer>\n";
    for (int i = 1; i < count; ++i)
        body += "<Integer Name=\"N" + std::to_string(i) + "\"><pValue>N" + std::to_string(i - 1) +
                "</pValue></Integer>\n";
    LoadedMap m(body);
    for (int i = 0; i < count; i += 7) {
        const std::string name = "N" + std::to_string(i);
        INode* node = m.map.GetNode(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->GetName(), name);
    }
    EXPECT_EQ(m.map.GetNode("N" + std::to_string(count)), nullptr);
    EXPECT_EQ(m.map.GetNode(""), nullptr);
    EXPECT_EQ(m.Get<IInteger>("N60").GetValue(), 7);
    const std::vector<INode*> parents = m.map.GetNode("N5")->GetChildren(LinkType::ParentNodes);
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_EQ(parents[0]->GetName(), "N6");

    NodeMap twice;
    EXPECT_THROW(twice.LoadXmlFromString(Description(body + "<Integer Name=\"N17\"><Value>1</Value></Integer>")),
                 PropertyException);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ReferenceCamera : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string text = ReadFile(GENAPI_TEST_DATA_DIR "/ReferenceCamera.xml");
        ASSERT_FALSE(text.empty());
        map.LoadXmlFromString(text);
        map.Connect(&port, "Device");
        port.PutU32BigEndian(0x10100, 1280);  // SensorWidth
        port.PutU32BigEndian(0x10104, 640);   // Width
        port.PutU32BigEndian(0x10110, 0x01080001);
        port.PutU32BigEndian(0x10020, 3130);  // 40.0 C
        port.PutU32BigEndian(0x0D04, 0x05DC0000 | 0x1234);
        port.PutU32BigEndian(0x0014, 0x00000002);
        port.Put(0x48, {'R', 'e', 'f', 0});
    }
    MemoryPort port{0x20000};
    NodeMap map;
};

TEST_F(ReferenceCamera, ListsEveryFeatureWithItsKind)
{
    std::map<NodeKind, int> kinds;
    for (INode* node : map.GetNodes())
        ++kinds[node->GetKind()];
    EXPECT_EQ(kinds[NodeKind::Category], 7);
    EXPECT_EQ(kinds[NodeKind::EnumEntry], 7);
    EXPECT_EQ(kinds[NodeKind::Port], 2);
    EXPECT_EQ(kinds[NodeKind::MaskedIntReg], 4);  // two of them from the StructReg
    EXPECT_EQ(map.GetNode("ExposureTimeConverter")->GetKind(), NodeKind::Converter);
    EXPECT_EQ(std::string(NodeKindName(map.GetNode("BlackLevelConverter")->GetKind())), "IntConverter");
    EXPECT_EQ(map.GetDescriptionAttribute("ModelName"), "RefCam-1000");
    auto* root = map.Get<ICategory>("Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetFeatures().size(), 6u);
}

TEST_F(ReferenceCamera, ReadsAndWritesItsFeatures)
{
    EXPECT_EQ(map.Get<IString>("DeviceVendorName")->GetValue(), "Ref");
    EXPECT_EQ(map.Get<IFloat>("DeviceTemperature")->GetValue(), 40.0);
    EXPECT_EQ(map.Get<IInteger>("GevSCPSPacketSize")->GetValue(), 0x1234);
    EXPECT_EQ(map.Get<IInteger>("GevCurrentIPConfigurationDHCP")->GetValue(), 1);
    EXPECT_EQ(map.Get<IInteger>("GevCurrentIPConfigurationPersistentIP")->GetValue(), 0);

    auto& width = *map.Get<IInteger>("Width");
    auto& offset = *map.Get<IInteger>("OffsetX");
    EXPECT_EQ(width.GetMax(), 1280);
    EXPECT_EQ(offset.GetMax(), 640);
    offset.SetValue(320);
    EXPECT_EQ(width.GetMax(), 960);
    EXPECT_THROW(width.SetValue(1000), OutOfRangeException);  // over the maximum and off the increment
    map.Get<IInteger>("TLParamsLocked")->SetValue(1);
    EXPECT_EQ(width.GetAccessMode(), AccessMode::RO);
    map.Get<IInteger>("TLParamsLocked")->SetValue(0);

    auto& format = *map.Get<IEnumeration>("PixelFormat");
    EXPECT_EQ(format.GetSymbolics(), (std::vector<std::string>{"Mono8", "Mono12Packed"}));
    EXPECT_EQ(format.GetCurrentEntry()->GetSymbolic(), "Mono8");

    auto& exposure = *map.Get<IFloat>("ExposureTime");
    exposure.SetValue(1500);
    EXPECT_EQ(port.U32BigEndian(0x10210), 3000u);
    EXPECT_EQ(exposure.GetValue(), 1500);

    map.Get<IInteger>("BlackLevel")->SetValue(5);
    EXPECT_EQ(port.Bytes(0x10304, 2), (std::vector<uint8_t>{0, 20}));

    auto& trigger = *map.Get<IEnumeration>("TriggerMode");
    map.Get<IEnumeration>("TriggerSelector")->SetIntValue(1);
    trigger.SetIntValue(1);
    EXPECT_EQ(port.U32BigEndian(0x10204), 1u);
    EXPECT_EQ(port.U32BigEndian(0x10200), 0u);

    map.Get<ICommand>("AcquisitionStart")->Execute();
    EXPECT_EQ(port.U32BigEndian(0x10220), 1u);
    EXPECT_EQ(map.GetNode("ChunkTimestamp")->GetAccessMode(), AccessMode::NA) << "chunk port not connected";
}

} // namespace
