// Element forms of schema 1.1 a camera's description may use, each table a
// small description of its own: selector tables of a Float, registers placed
// by several pIndex, fractions in integer formulas, converter ranges over
// unbounded values, and the slips a description may carry (AccessMode R, a
// register without pPort, bit numbers outside any register) that cost only
// the node that has them.
#include "Description.h"

#include "OxaLog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

using namespace lotqr::genapi;
using namespace lotqr::genapi::test;

namespace {

constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

std::vector<uint8_t> FloatBigEndian(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return {uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)};
}

// Float: pIndex selects a ValueIndexed or pValueIndexed entry by its Index;
// an index without an entry takes ValueDefault or pValueDefault.
const std::string kFloatTables = Reg("IntReg", "Sel", 0, 1) +
    Reg("FloatReg", "Second", 8, 4, "<Endianess>BigEndian</Endianess>") + R"(
    <Float Name="Gain"><pIndex>Sel</pIndex>
      <ValueIndexed Index="0">1.5</ValueIndexed><pValueIndexed Index="1">Second</pValueIndexed>
      <ValueIndexed Index="2">-0.25</ValueIndexed><ValueDefault>9.75</ValueDefault></Float>
    <Float Name="NodeDefault"><pIndex>Sel</pIndex><ValueIndexed Index="0">2.5</ValueIndexed>
      <pValueDefault>Second</pValueDefault></Float>
    <Float Name="NoDefault"><pIndex>Sel</pIndex><ValueIndexed Index="0">3.5</ValueIndexed></Float>)";

TEST(FloatSelectorTable, SelectsTheEntryOfTheIndexOrTheDefault)
{
    const struct {
        const char* node;
        uint8_t selector;
        double expected;  // NaN: no value for that index
    } cases[] = {
        {"Gain", 0, 1.5},        {"Gain", 1, 4.0},        {"Gain", 2, -0.25},
        {"Gain", 7, 9.75},       {"NodeDefault", 0, 2.5}, {"NodeDefault", 5, 4.0},
        {"NoDefault", 0, 3.5},   {"NoDefault", 1, NAN},
    };
    LoadedMap m(kFloatTables);
    m.port.Put(8, FloatBigEndian(4.0f));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " at " + std::to_string(c.selector));
        m.Get<IInteger>("Sel").SetValue(c.selector);
        auto& node = m.Get<IFloat>(c.node);
        if (std::isnan(c.expected))
            EXPECT_THROW(node.GetValue(), OutOfRangeException);
        else
            EXPECT_EQ(node.GetValue(), c.expected);
    }
}

TEST(FloatSelectorTable, WritesTheSelectedEntry)
{
    LoadedMap m(kFloatTables);
    auto& gain = m.Get<IFloat>("Gain");
    m.Get<IInteger>("Sel").SetValue(1);
    gain.SetValue(6.5);
    EXPECT_EQ(m.port.Bytes(8, 4), FloatBigEndian(6.5f));
    EXPECT_EQ(m.Get<IFloat>("Second").GetValue(), 6.5);
    m.Get<IInteger>("Sel").SetValue(0);
    EXPECT_EQ(gain.GetValue(), 1.5);
    EXPECT_EQ(m.map.GetNode("Gain")->GetChildren(LinkType::WritingChildren),
              std::vector<INode*>{m.map.GetNode("Second")});
}

// A register's address: every Address, pAddress and IntSwissKnife, plus each
// pIndex times its own Offset or pOffset, or times the register's length
// when it has neither.
TEST(RegisterIndices, EachIndexCountsWithItsOwnOffset)
{
    LoadedMap m(Reg("IntReg", "Row", 0x10, 4, "<Endianess>BigEndian</Endianess>") +
                Reg("IntReg", "Col", 0x14, 4, "<Endianess>BigEndian</Endianess>") +
                Reg("IntReg", "Stride", 0x18, 4, "<Endianess>BigEndian</Endianess>") + R"(
        <Integer Name="Base"><Value>0x100</Value></Integer>
        <IntReg Name="Cell"><Address>0x1000</Address><pIndex Offset="0x100">Row</pIndex>
          <pIndex Offset="4">Col</pIndex><Length>4</Length><pPort>Device</pPort></IntReg>
        <IntReg Name="CellByNode"><Address>0x2000</Address><pIndex pOffset="Stride">Row</pIndex>
          <pIndex>Col</pIndex><Length>4</Length><pPort>Device</pPort></IntReg>
        <IntReg Name="Mixed"><Address>0x3000</Address><pAddress>Base</pAddress>
          <IntSwissKnife><pVariable Name="R">Row</pVariable><Formula>R * 0x10</Formula></IntSwissKnife>
          <pIndex Offset="8">Col</pIndex><pIndex>Row</pIndex><Length>2</Length><pPort>Device</pPort></IntReg>)");
    const struct {
        uint32_t row, col, stride;
        const char* node;
        int64_t address;
    } cases[] = {
        {2, 3, 0x40, "Cell", 0x120C},
        {1, 0, 0x40, "Cell", 0x1100},
        {2, 3, 0x40, "CellByNode", 0x208C},
        {0, 5, 0x40, "CellByNode", 0x2014},
        {3, 0, 0x80, "CellByNode", 0x2180},
        {2, 3, 0, "Mixed", 0x3000 + 0x100 + 0x20 + 3 * 8 + 2 * 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " row " + std::to_string(c.row) + " col " + std::to_string(c.col));
        m.port.PutU32BigEndian(0x10, c.row);
        m.port.PutU32BigEndian(0x14, c.col);
        m.port.PutU32BigEndian(0x18, c.stride);
        m.map.InvalidateNodes();
        EXPECT_EQ(m.Get<IRegister>(c.node).GetAddress(), c.address);
        m.port.Put(c.address, {0x5A, 0});
        EXPECT_EQ(m.Get<IInteger>(c.node).GetValue(), 0x5A);
        m.port.Put(c.address, {0, 0});
    }
    const auto reading = m.map.GetNode("CellByNode")->GetChildren(LinkType::ReadingChildren);
    for (const char* index : {"Row", "Col", "Stride"})
        EXPECT_NE(std::find(reading.begin(), reading.end(), m.map.GetNode(index)), reading.end()) << index;
}

// A literal or Constant with a fraction keeps it in integer formulas; the
// result is cut toward zero.
TEST(IntegerFormulaFractions, ComputeWithTheFractionAndCutTheResult)
{
    LoadedMap m(Reg("IntReg", "Raw", 0, 4, "<Sign>Signed</Sign><Endianess>BigEndian</Endianess>") + R"(
        <IntSwissKnife Name="Tenth"><pVariable Name="TO">Raw</pVariable><Formula>0.1 * TO</Formula></IntSwissKnife>
        <IntSwissKnife Name="ConstantTenth"><pVariable Name="TO">Raw</pVariable><Constant Name="K">0.1</Constant>
          <Formula>K * TO</Formula></IntSwissKnife>
        <IntSwissKnife Name="Quarter"><pVariable Name="TO">Raw</pVariable><Formula>TO * 0.25</Formula></IntSwissKnife>
        <IntSwissKnife Name="HalfOfThird"><pVariable Name="TO">Raw</pVariable>
          <Expression Name="THIRD">TO / 3</Expression><Formula>THIRD * 0.5</Formula></IntSwissKnife>
        <IntSwissKnife Name="Below"><pVariable Name="TO">Raw</pVariable><Formula>TO &lt; 50.5</Formula></IntSwissKnife>)");
    const struct {
        int32_t raw;
        const char* node;
        int64_t expected;
    } cases[] = {
        {50, "Tenth", 5},          {-70, "Tenth", -7},
        {50, "ConstantTenth", 5},  {1230, "ConstantTenth", 123},
        {50, "Quarter", 12},       {-50, "Quarter", -12},  // cut toward zero
        {10, "HalfOfThird", 1},                            // 10 / 3 stays an integer division
        {50, "Below", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " of " + std::to_string(c.raw));
        m.port.PutU32BigEndian(0, static_cast<uint32_t>(c.raw));
        m.map.InvalidateNodes();
        EXPECT_EQ(m.Get<IInteger>(c.node).GetValue(), c.expected);
    }
}

TEST(IntegerFormulaFractions, AConverterWithAFractionReadsBackWhatItWrote)
{
    LoadedMap m(Reg("IntReg", "Raw", 0, 4, "<Sign>Signed</Sign><Endianess>BigEndian</Endianess>") + R"(
        <IntConverter Name="Scaled"><FormulaTo>FROM * 10</FormulaTo><FormulaFrom>0.1 * TO</FormulaFrom>
          <pValue>Raw</pValue></IntConverter>
        <IntConverter Name="Divided"><FormulaTo>FROM / 0.1</FormulaTo><FormulaFrom>TO * 0.1</FormulaFrom>
          <pValue>Raw</pValue></IntConverter>)");
    for (const char* node : {"Scaled", "Divided"}) {
        for (int64_t value : {1, 3, 7, 50, 99, 12345, -3, -1000}) {
            SCOPED_TRACE(std::string(node) + " " + std::to_string(value));
            auto& converter = m.Get<IInteger>(node);
            converter.SetValue(value);
            EXPECT_EQ(static_cast<int32_t>(m.port.U32BigEndian(0)), value * 10);
            EXPECT_EQ(converter.GetValue(), value);
        }
    }
}

// The range of an IntConverter is its value's range through FormulaFrom,
// computed without wrapping and with its ends in order.
TEST(ConverterRange, SaturatesAndOrdersItsEnds)
{
    LoadedMap m(Reg("IntReg", "Byte", 0, 1, "<Sign>Signed</Sign>") + R"(
        <Integer Name="Unbounded"><Value>0</Value></Integer>
        <IntConverter Name="Doubled"><FormulaTo>FROM / 2</FormulaTo><FormulaFrom>TO * 2</FormulaFrom>
          <pValue>Unbounded</pValue></IntConverter>
        <IntConverter Name="Shifted"><FormulaTo>FROM - 1000</FormulaTo><FormulaFrom>TO + 1000</FormulaFrom>
          <pValue>Unbounded</pValue></IntConverter>
        <IntConverter Name="Negated"><FormulaTo>0 - FROM</FormulaTo><FormulaFrom>0 - TO</FormulaFrom>
          <pValue>Unbounded</pValue></IntConverter>
        <IntConverter Name="Cubed"><FormulaTo>FROM</FormulaTo><FormulaFrom>TO ** 3</FormulaFrom>
          <pValue>Unbounded</pValue></IntConverter>
        <IntConverter Name="FallingByte"><FormulaTo>(0 - FROM) / 2</FormulaTo><FormulaFrom>0 - TO * 2</FormulaFrom>
          <pValue>Byte</pValue></IntConverter>)");
    const struct {
        const char* node;
        int64_t min, max;
        int64_t write;  // a value the converter can represent, written verified
    } cases[] = {
        {"Doubled", kInt64Min, kInt64Max, 84},
        {"Shifted", kInt64Min + 1000, kInt64Max, -5},
        {"Negated", -kInt64Max, kInt64Max, 17},
        {"Cubed", kInt64Min, kInt64Max, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        auto& converter = m.Get<IInteger>(c.node);
        EXPECT_EQ(converter.GetMin(), c.min);
        EXPECT_EQ(converter.GetMax(), c.max);
        EXPECT_NO_THROW(converter.SetValue(c.write, true));
        EXPECT_EQ(converter.GetValue(), c.write);
    }
    // A falling formula over a bounded value: the ends swap, as before.
    auto& falling = m.Get<IInteger>("FallingByte");
    EXPECT_EQ(falling.GetMin(), -254);
    EXPECT_EQ(falling.GetMax(), 256);
    falling.SetValue(-100, true);
    EXPECT_EQ(falling.GetValue(), -100);
    EXPECT_THROW(falling.SetValue(258, true), OutOfRangeException);
}

// Log lines of the node map, kept for a test to read.
class RecordingSink : public oxalog::Sink {
public:
    void Write(int level, const char* module, const char* message) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines.push_back({level, module, message});
    }
    int SetConfigureFile(const char*) override { return 0; }
    int DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return oxalog::kNotSupported; }
    struct Line {
        int level;
        std::string module, message;
    };
    std::vector<Line> lines;

private:
    std::mutex mutex_;
};

class Slips : public ::testing::Test {
protected:
    void SetUp() override { oxalog::SetSink(sink); }
    void TearDown() override { oxalog::SetSink(nullptr); }
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
};

// Forms the schema forbids (AccessMode is RO, WO or RW; pPort is required;
// a bit lies inside its register) load, are named in one warning, and cost
// only the node that has them: AccessMode R reads as RO, the others leave
// the node not available, every use of it an AccessException.
const std::string kSlips = Reg("IntReg", "Good", 0, 4) + R"(
    <IntReg Name="ReadOnlyR"><Address>4</Address><Length>4</Length><AccessMode>R</AccessMode>
      <pPort>Device</pPort></IntReg>
    <IntReg Name="NoPort"><Address>8</Address><Length>4</Length><AccessMode>RW</AccessMode></IntReg>
    <Register Name="BlockNoPort"><Address>8</Address><Length>8</Length><AccessMode>RW</AccessMode></Register>
    <Integer Name="OverNoPort"><pValue>NoPort</pValue></Integer>
    <IntReg Name="NoAccessMode"><Address>12</Address><Length>4</Length><pPort>Device</pPort></IntReg>
    <MaskedIntReg Name="LsbAtInt64Min"><Address>16</Address><Length>4</Length><AccessMode>RW</AccessMode>
      <pPort>Device</pPort><LSB>-9223372036854775808</LSB><MSB>0</MSB><Endianess>BigEndian</Endianess></MaskedIntReg>
    <MaskedIntReg Name="MsbAtInt64Max"><Address>16</Address><Length>4</Length><AccessMode>RW</AccessMode>
      <pPort>Device</pPort><LSB>3</LSB><MSB>9223372036854775807</MSB><Endianess>BigEndian</Endianess></MaskedIntReg>
    <MaskedIntReg Name="NegativeBit"><Address>16</Address><Length>4</Length><AccessMode>RW</AccessMode>
      <pPort>Device</pPort><Bit>-1</Bit></MaskedIntReg>
    <StructReg Comment="flags"><Address>20</Address><Length>8</Length><AccessMode>RW</AccessMode>
      <pPort>Device</pPort><Endianess>BigEndian</Endianess>
      <StructEntry Name="Inside"><LSB>63</LSB><MSB>56</MSB></StructEntry>
      <StructEntry Name="Beyond"><LSB>64</LSB><MSB>60</MSB></StructEntry>
      <StructEntry Name="FarBeyond"><LSB>9223372036854775807</LSB><MSB>-9223372036854775807</MSB></StructEntry>
    </StructReg>)";

enum Use { Works, Refused };
struct NodeUse {
    const char* node;
    AccessMode mode;
    Use read, write;
};

void ExpectUses(LoadedMap& m, const NodeUse& c)
{
    SCOPED_TRACE(c.node);
    auto& node = m.Get<IInteger>(c.node);
    EXPECT_EQ(node.GetAccessMode(), c.mode);
    if (c.read == Works)
        EXPECT_NO_THROW(node.GetValue());
    else
        EXPECT_THROW(node.GetValue(), AccessException);
    if (c.write == Works)
        EXPECT_NO_THROW(node.SetValue(1));
    else
        EXPECT_THROW(node.SetValue(1), AccessException);
}

TEST_F(Slips, CostOnlyTheNodeThatHasThem)
{
    LoadedMap m(kSlips);
    const NodeUse cases[] = {
        {"Good", AccessMode::RW, Works, Works},
        {"ReadOnlyR", AccessMode::RO, Works, Refused},
        {"NoPort", AccessMode::NA, Refused, Refused},
        {"OverNoPort", AccessMode::NA, Refused, Refused},
    };
    for (const NodeUse& c : cases)
        ExpectUses(m, c);
    uint8_t bytes[8] = {};
    EXPECT_THROW(m.Get<IRegister>("BlockNoPort").Get(bytes, 8), AccessException);
    EXPECT_THROW(m.Get<IRegister>("BlockNoPort").Set(bytes, 8), AccessException);
    EXPECT_EQ(m.Get<IRegister>("BlockNoPort").GetAddress(), 8);
}

// A register without AccessMode is read only; a bit number outside any
// register is refused before it is computed with, and only its node fails.
TEST_F(Slips, RegistersDefaultToReadOnlyAndBitNumbersAreCheckedFirst)
{
    LoadedMap m(kSlips);
    const NodeUse cases[] = {
        {"NoAccessMode", AccessMode::RO, Works, Refused},
        {"LsbAtInt64Min", AccessMode::NA, Refused, Refused},
        {"MsbAtInt64Max", AccessMode::NA, Refused, Refused},
        {"NegativeBit", AccessMode::NA, Refused, Refused},
        {"Beyond", AccessMode::NA, Refused, Refused},
        {"FarBeyond", AccessMode::NA, Refused, Refused},
    };
    for (const NodeUse& c : cases)
        ExpectUses(m, c);
    for (const char* name : {"LsbAtInt64Min", "Beyond"})
        EXPECT_THROW(m.Get<IInteger>(name).GetMax(), AccessException) << name;
    ExpectUses(m, {"Inside", AccessMode::RW, Works, Works});
    EXPECT_EQ(m.port.Bytes(20, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 1})) << "Inside wrote its own bits";
}

TEST_F(Slips, AreNamedInOneWarning)
{
    LoadedMap m(kSlips);
    ASSERT_EQ(sink->lines.size(), 1u);
    const RecordingSink::Line& line = sink->lines.front();
    EXPECT_EQ(line.level, oxalog::Warn);
    EXPECT_EQ(line.module, "GENAPI");
    for (const char* slipped : {"'ReadOnlyR'", "'NoPort'", "'BlockNoPort'", "'LsbAtInt64Min'", "'MsbAtInt64Max'",
                                "'NegativeBit'", "'Beyond'", "'FarBeyond'"})
        EXPECT_NE(line.message.find(slipped), std::string::npos) << slipped << " in " << line.message;
    for (const char* sound : {"'Good'", "'OverNoPort'", "'NoAccessMode'", "'Inside'"})
        EXPECT_EQ(line.message.find(sound), std::string::npos) << sound << " in " << line.message;

    sink->lines.clear();
    LoadedMap sound(Reg("IntReg", "Good", 0, 4));
    EXPECT_TRUE(sink->lines.empty());
}

// Bits inside 64 but outside the register are a mistake of the register's
// length, which may come from the device: found when the node is used.
TEST_F(Slips, BitsBeyondTheRegistersOwnLengthFailOnUse)
{
    LoadedMap m(Reg("MaskedIntReg", "M", 0, 1, "<LSB>9</LSB><MSB>4</MSB><Endianess>BigEndian</Endianess>"));
    EXPECT_THROW(m.Get<IInteger>("M").GetValue(), PropertyException);
    EXPECT_TRUE(sink->lines.empty());
}

} // namespace
