// Feature access through the SDK over description forms a camera may ship:
// a converter over an unbounded value, and a node the description left
// unusable beside ones that work.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "SdkResult.h"
#include "TqVisionSensorControl.h"
#include "XmlParser/XmlParse.h"

using namespace tqvs;

namespace {

namespace ga = lotqr::genapi;

class MemoryPort : public ga::IPort {
public:
    ga::AccessMode GetAccessMode() const override { return ga::AccessMode::RW; }
    void Read(void* buffer, int64_t address, int64_t length) override
    {
        std::memcpy(buffer, memory.data() + address, static_cast<size_t>(length));
    }
    void Write(const void* buffer, int64_t address, int64_t length) override
    {
        std::memcpy(memory.data() + address, buffer, static_cast<size_t>(length));
    }
    std::vector<uint8_t> memory = std::vector<uint8_t>(0x100, 0);
};

// An 8-byte signed register spans all of int64, so the Integer over it and
// the converter over that have no bounds of their own.
const char* const kDescription = R"(<RegisterDescription>
  <IntReg Name="ExposureReg"><Address>0x10</Address><Length>8</Length><AccessMode>RW</AccessMode>
    <pPort>Device</pPort><Sign>Signed</Sign><Endianess>BigEndian</Endianess></IntReg>
  <Integer Name="ExposureRaw"><pValue>ExposureReg</pValue></Integer>
  <IntConverter Name="ExposureTime"><FormulaTo>FROM / 8</FormulaTo><FormulaFrom>TO * 8</FormulaFrom>
    <pValue>ExposureRaw</pValue></IntConverter>
  <IntReg Name="Unplugged"><Address>0x20</Address><Length>4</Length><AccessMode>RW</AccessMode></IntReg>
  <IntReg Name="ModeReg"><Address>0x30</Address><Length>4</Length><AccessMode>RW</AccessMode><pPort>Device</pPort></IntReg>
  <Boolean Name="Mode"><pValue>ModeReg</pValue><OnValue>3</OnValue><OffValue>2</OffValue></Boolean>
  <String Name="Label"><Value>fixed</Value></String>
  <Port Name="Device"/><Port Name="FilePort"/>
</RegisterDescription>)";

class NodeMapForms : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, map.LoadXml(&device, &files, kDescription, std::strlen(kDescription))); }
    MemoryPort device, files;
    XmlParse map{"test"};
};

TEST_F(NodeMapForms, AVerifiedWriteThroughAConverterOverAnUnboundedValueReadsBack)
{
    ASSERT_EQ(0, map.SetIntValue("ExposureTime", 4096));
    EXPECT_EQ(device.memory[0x17], 512 & 0xFF);
    EXPECT_EQ(device.memory[0x16], 512 >> 8);
    TQ_VS_INTVALUE value {};
    ASSERT_EQ(0, map.GetIntValue("ExposureTime", &value));
    EXPECT_EQ(value.nCurValue, 4096);
    EXPECT_EQ(value.nMin, INT64_MIN);
    EXPECT_EQ(value.nMax, INT64_MAX);
    EXPECT_LE(value.nMin, value.nCurValue);
    ASSERT_EQ(0, map.SetIntValue("ExposureTime", -80));
    ASSERT_EQ(0, map.GetIntValue("ExposureTime", &value));
    EXPECT_EQ(value.nCurValue, -80);
}

// A register without pPort breaks the schema; the description loads, and
// only that feature answers with the access error.
TEST_F(NodeMapForms, AnUnusableNodeFailsAloneWithTheAccessCode)
{
    TQ_VS_INTVALUE value {};
    EXPECT_EQ(Code(TQ_VS_E_GC_ACCESS), map.GetIntValue("Unplugged", &value));
    EXPECT_EQ(Code(TQ_VS_E_GC_ACCESS), map.SetIntValue("Unplugged", 1));
    uint32_t mode = 0;
    ASSERT_EQ(0, map.GetNodeAccessMode("Unplugged", &mode));
    EXPECT_EQ(mode, static_cast<uint32_t>(ga::AccessMode::NA));
    EXPECT_EQ(0, map.GetIntValue("ExposureRaw", &value));
}

// Kept as they were: a Boolean whose value is neither OnValue nor OffValue
// is out of range, and a String with a constant value holds what fits 32 bits.
TEST_F(NodeMapForms, KeepsTheRangeErrorOfABooleanAndTheLengthOfAConstantString)
{
    device.memory[0x30] = 5;
    bool on = false;
    EXPECT_EQ(Code(TQ_VS_E_GC_RANGE), map.GetBoolValue("Mode", &on));
    TQ_VS_STRINGVALUE text {};
    ASSERT_EQ(0, map.GetStringValue("Label", &text));
    EXPECT_STREQ(text.chCurValue, "fixed");
    EXPECT_EQ(text.nMaxLength, INT32_MAX);
}

} // namespace
