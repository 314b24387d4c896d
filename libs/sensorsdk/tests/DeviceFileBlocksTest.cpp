// Device-file transfers over the register blocks a description names: the
// blocks and the fields in them come from the camera, so every place and
// size is checked before a block is built.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "TqVisionSensorControl.h"
#include "XmlParser/XmlParse.h"

using namespace tqvs;

namespace {

namespace ga = lotqr::genapi;

constexpr int64_t kOperationBlock = 0x70000;
constexpr int64_t kSizeRegister = 0x70008;

// A device's memory that counts the writes it gets. A write of the whole
// operation block opens the file, which then holds 8 bytes.
class RecordingPort : public ga::IPort {
public:
    ga::AccessMode GetAccessMode() const override { return ga::AccessMode::RW; }
    void Read(void* buffer, int64_t address, int64_t length) override
    {
        auto* out = static_cast<uint8_t*>(buffer);
        for (int64_t i = 0; i < length; ++i) {
            const auto it = bytes.find(address + i);
            out[i] = it == bytes.end() ? 0 : it->second;
        }
    }
    void Write(const void* buffer, int64_t address, int64_t length) override
    {
        ++writes;
        const auto* in = static_cast<const uint8_t*>(buffer);
        for (int64_t i = 0; i < length; ++i)
            bytes[address + i] = in[i];
        if (address == kOperationBlock && length == 12)
            Put(kSizeRegister, std::string("\0\0\0\x8", 4));
    }
    void Put(int64_t address, const std::string& text)
    {
        for (size_t i = 0; i < text.size(); ++i)
            bytes[address + int64_t(i)] = uint8_t(text[i]);
    }
    std::map<int64_t, uint8_t> bytes;
    int writes = 0;
};

// The file protocol's features; the operation block and the selector's
// register are placed as a case says.
std::string Description(const std::string& blockAddress, const std::string& blockLength,
                        const std::string& selectorAddress)
{
    auto intReg = [](const char* name, const std::string& address) {
        return std::string("<IntReg Name=\"") + name + "\"><Address>" + address +
               "</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort>"
               "<Cachable>NoCache</Cachable><Endianess>BigEndian</Endianess></IntReg>";
    };
    return "<RegisterDescription>"
           "<Register Name=\"LoFileOperation\"><Address>" + blockAddress + "</Address><Length>" + blockLength +
           "</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></Register>"
           "<Register Name=\"LoFileSeek\"><Address>0x70010</Address><Length>8</Length>"
           "<AccessMode>RW</AccessMode><pPort>Device</pPort></Register>"
           "<Enumeration Name=\"LoFileSelector\"><EnumEntry Name=\"Notes\"><Value>3</Value></EnumEntry>"
           "<pValue>SelectorReg</pValue></Enumeration>" + intReg("SelectorReg", selectorAddress) +
           "<Enumeration Name=\"LoFileOperationSelector\"><EnumEntry Name=\"Read\"><Value>0</Value></EnumEntry>"
           "<EnumEntry Name=\"Write\"><Value>1</Value></EnumEntry><pValue>OperationReg</pValue></Enumeration>" +
           intReg("OperationReg", "0x70004") +
           "<Integer Name=\"LoFileSize\"><pValue>SizeReg</pValue></Integer>" + intReg("SizeReg", "0x70008") +
           "<Integer Name=\"LoFileAccessOffset\"><pValue>OffsetReg</pValue><Min>0</Min><Max>65536</Max></Integer>" +
           intReg("OffsetReg", "0x70010") +
           "<Integer Name=\"LoFileAccessLength\"><pValue>LengthReg</pValue><Min>0</Min><Max>16</Max></Integer>" +
           intReg("LengthReg", "0x70014") +
           "<Register Name=\"LoFileAccessBuffer\"><Address>0x1000000</Address><Length>16</Length>"
           "<AccessMode>RW</AccessMode><pPort>FilePort</pPort></Register>"
           "<Port Name=\"Device\"/><Port Name=\"FilePort\"/></RegisterDescription>";
}

struct BlockCase {
    const char* name;
    std::string blockAddress, blockLength, selectorAddress;
    uint32_t code;
    bool moved; // the file's bytes arrived
};

void PrintTo(const BlockCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeviceFileBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(DeviceFileBlocks, AreBuiltOnlyWhereTheyFit)
{
    const BlockCase& c = GetParam();
    RecordingPort device, files;
    files.Put(0x1000000, "notes-01");
    XmlParse map("test");
    const std::string xml = Description(c.blockAddress, c.blockLength, c.selectorAddress);
    ASSERT_EQ(0, map.LoadXml(&device, &files, xml.data(), xml.size()));

    char buffer[16] = {};
    TQ_VS_FILE_ACCESS access {};
    access.pFileName = "Notes";
    access.pBuffer = reinterpret_cast<unsigned char*>(buffer);
    access.nBufferSize = sizeof buffer;
    EXPECT_EQ(c.code, uint32_t(map.FileAccessRead(&access)));
    EXPECT_EQ(c.moved ? std::string("notes-01") : std::string(), std::string(buffer));
    if (!c.moved) {
        EXPECT_EQ(0, device.writes) << "nothing reaches the camera from a block that does not fit";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sdk, DeviceFileBlocks,
    ::testing::Values(
        BlockCase{"SelectorInsideTheBlock", "0x70000", "12", "0x70000", 0, true},
        BlockCase{"SelectorBeforeTheBlock", "0x70000", "12", "0x6FFFC", TQ_VS_E_SDK_PARAMETER, false},
        BlockCase{"SelectorJustPastTheBlock", "0x70000", "12", "0x7000C", TQ_VS_E_SDK_PARAMETER, false},
        // Offset plus length would wrap around to a negative number.
        BlockCase{"SelectorAtTheEndOfTheAddressSpace", "0", "12", "0x7FFFFFFFFFFFFFFD", TQ_VS_E_SDK_PARAMETER,
                  false},
        // The offset itself does not fit in 64 bits.
        BlockCase{"BlockAtTheBottomOfTheAddressSpace", "0x8000000000000000", "12", "0x70000",
                  TQ_VS_E_SDK_PARAMETER, false},
        // A register the node map takes, but far more than a block of a few registers.
        BlockCase{"OneMebibyteBlock", "0x70000", "0x100000", "0x70000", TQ_VS_E_GC_GENERIC, false},
        // The node map itself refuses a register this large.
        BlockCase{"TwoGibibyteBlock", "0x70000", "0x7FFFFFFF", "0x70000", TQ_VS_E_GC_PROPERTY, false}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Reads the file "Notes" through `map`; the bytes read, or the result code as text.
std::string ReadNotes(XmlParse& map)
{
    char buffer[16] = {};
    TQ_VS_FILE_ACCESS access {};
    access.pFileName = "Notes";
    access.pBuffer = reinterpret_cast<unsigned char*>(buffer);
    access.nBufferSize = sizeof buffer;
    const int ret = map.FileAccessRead(&access);
    return ret == 0 ? std::string(buffer) : "error " + std::to_string(ret);
}

// The file features are looked up once per node map: each map keeps its
// own, and the same map serves one operation after another.
TEST(DeviceFileFeatures, EachNodeMapUsesItsOwnFileFeaturesOperationAfterOperation)
{
    RecordingPort device, files;
    files.Put(0x1000000, "notes-01");
    XmlParse first("first");
    const std::string inside = Description("0x70000", "12", "0x70000");
    ASSERT_EQ(0, first.LoadXml(&device, &files, inside.data(), inside.size()));
    // The same features, but the selector's register lies outside its block:
    // features carried over from the first map would read the file.
    XmlParse second("second");
    const std::string outside = Description("0x70000", "12", "0x7000C");
    ASSERT_EQ(0, second.LoadXml(&device, &files, outside.data(), outside.size()));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ("notes-01", ReadNotes(first));
        EXPECT_EQ("error " + std::to_string(int(TQ_VS_E_SDK_PARAMETER)), ReadNotes(second));
    }
    const int writes = device.writes;
    EXPECT_EQ("notes-01", ReadNotes(first));
    EXPECT_EQ(writes + 2, device.writes) << "one open and one seek per operation";
}

// The places of the features are read again at each operation: a register
// whose address follows another node may move between two of them.
TEST(DeviceFileFeatures, AFieldThatMovedIsPlacedAgainAtTheNextOperation)
{
    RecordingPort device, files;
    files.Put(0x1000000, "notes-01");
    std::string xml = Description("0x70000", "12", "0x70000");
    const std::string fixed = "<IntReg Name=\"SelectorReg\"><Address>0x70000</Address>";
    ASSERT_NE(std::string::npos, xml.find(fixed));
    xml.replace(xml.find(fixed), fixed.size(), "<IntReg Name=\"SelectorReg\"><pAddress>SelectorPlace</pAddress>");
    xml.insert(xml.find("<Port "), "<IntReg Name=\"SelectorPlace\"><Address>0x80000</Address><Length>4</Length>"
                                   "<AccessMode>RO</AccessMode><pPort>Device</pPort><Cachable>NoCache</Cachable>"
                                   "<Endianess>BigEndian</Endianess></IntReg>");
    XmlParse map("moving");
    ASSERT_EQ(0, map.LoadXml(&device, &files, xml.data(), xml.size()));

    device.Put(0x80000, std::string("\0\x07\0\0", 4));
    EXPECT_EQ("notes-01", ReadNotes(map));
    device.Put(0x80000, std::string("\0\x07\0\x0C", 4)); // now just past the operation block
    EXPECT_EQ("error " + std::to_string(int(TQ_VS_E_SDK_PARAMETER)), ReadNotes(map));
}

} // namespace

namespace {

// A transfer stops at the largest offset the camera's offset feature takes:
// 40 bytes written through a 16-byte window, the offset's maximum as a case
// says (the length feature's maximum is 16 throughout).
TEST(DeviceFileFeatures, TheOffsetFeaturesMaximumEndsATransferEarly)
{
    const struct {
        const char* maximum;
        uint32_t moved;
    } cases[] = {{"65536", 40}, {"40", 40}, {"20", 32}, {"0", 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximum);
        RecordingPort device, files;
        std::string xml = Description("0x70000", "12", "0x70000");
        const std::string limit = "<pValue>OffsetReg</pValue><Min>0</Min><Max>65536</Max>";
        ASSERT_NE(std::string::npos, xml.find(limit));
        xml.replace(xml.find(limit), limit.size(),
                    std::string("<pValue>OffsetReg</pValue><Min>0</Min><Max>") + c.maximum + "</Max>");
        XmlParse map("limited");
        ASSERT_EQ(0, map.LoadXml(&device, &files, xml.data(), xml.size()));
        unsigned char bytes[40] = {};
        TQ_VS_FILE_ACCESS access {};
        access.pFileName = "Notes";
        access.pBuffer = bytes;
        access.nBufferSize = access.nFileSize = sizeof bytes;
        EXPECT_EQ(0, map.FileAccessWrite(&access));
        EXPECT_EQ(c.moved, access.nTransferredLen);
    }
}

} // namespace
