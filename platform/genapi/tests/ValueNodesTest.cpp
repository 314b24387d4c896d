// Integer, Float, Boolean, Command, String, Enumeration and the formula kinds.
#include "Description.h"

using namespace lotqr::genapi;
using namespace lotqr::genapi::test;

namespace {

TEST(Integer, VerifiesAgainstMinMaxAndInc)
{
    LoadedMap m(Reg("IntReg", "Raw", 0, 4, "<Endianess>BigEndian</Endianess>") +
                R"(<Integer Name="Limit"><Value>100</Value></Integer>
                   <Integer Name="Gain"><pValue>Raw</pValue><Min>10</Min><pMax>Limit</pMax><Inc>5</Inc></Integer>)");
    auto& gain = m.Get<IInteger>("Gain");
    EXPECT_EQ(gain.GetMin(), 10);
    EXPECT_EQ(gain.GetMax(), 100);
    EXPECT_EQ(gain.GetInc(), 5);
    const struct {
        int64_t value;
        bool accepted;
    } cases[] = {{10, true}, {100, true}, {15, true}, {9, false}, {101, false}, {17, false}, {-5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        m.port.PutU32BigEndian(0, 0);
        if (c.accepted) {
            gain.SetValue(c.value);
            EXPECT_EQ(m.port.U32BigEndian(0), static_cast<uint32_t>(c.value));
        } else {
            EXPECT_THROW(gain.SetValue(c.value), OutOfRangeException);
            EXPECT_EQ(m.port.U32BigEndian(0), 0u);
        }
    }
    gain.SetValue(17, false);  // without verify only the register's own width counts
    EXPECT_EQ(gain.GetValue(), 17);
    m.Get<IInteger>("Limit").SetValue(50);
    EXPECT_EQ(gain.GetMax(), 50);
}

TEST(Integer, TakesItsRangeFromPValueWhenItHasNone)
{
    LoadedMap m(Reg("IntReg", "Raw", 0, 1, "<Sign>Signed</Sign>") + R"(<Integer Name="I"><pValue>Raw</pValue></Integer>
        <Integer Name="C"><Value>5</Value></Integer>)");
    EXPECT_EQ(m.Get<IInteger>("I").GetMin(), -128);
    EXPECT_EQ(m.Get<IInteger>("I").GetMax(), 127);
    EXPECT_EQ(m.Get<IInteger>("C").GetMin(), INT64_MIN);
    m.Get<IInteger>("C").SetValue(-3);
    EXPECT_EQ(m.Get<IInteger>("C").GetValue(), -3);
}

TEST(Integer, SelectsItsValueByPIndex)
{
    LoadedMap m(Reg("IntReg", "Sel", 0, 1) + Reg("IntReg", "Second", 4, 1) +
                R"(<Integer Name="Table"><pIndex>Sel</pIndex><ValueIndexed Index="0">100</ValueIndexed>
                   <pValueIndexed Index="1">Second</pValueIndexed><ValueDefault>-1</ValueDefault></Integer>)");
    auto& table = m.Get<IInteger>("Table");
    EXPECT_EQ(table.GetValue(), 100);
    m.Get<IInteger>("Sel").SetValue(1);
    m.port.Put(4, {42});
    EXPECT_EQ(table.GetValue(), 42);
    m.Get<IInteger>("Sel").SetValue(7);
    EXPECT_EQ(table.GetValue(), -1);
}

TEST(Float, ReadsThroughPValueAndChecksItsRange)
{
    LoadedMap m(Reg("FloatReg", "Raw", 0, 4, "<Endianess>BigEndian</Endianess>") +
                R"(<Float Name="Exposure"><pValue>Raw</pValue><Min>10</Min><Max>1e6</Max></Float>
                   <Float Name="Fixed"><Value>2.5</Value></Float>)");
    auto& exposure = m.Get<IFloat>("Exposure");
    exposure.SetValue(1000.5);
    EXPECT_EQ(exposure.GetValue(), 1000.5);
    EXPECT_THROW(exposure.SetValue(5), OutOfRangeException);
    EXPECT_THROW(exposure.SetValue(2e6), OutOfRangeException);
    EXPECT_EQ(m.Get<IFloat>("Fixed").GetValue(), 2.5);
    EXPECT_FALSE(exposure.HasInc());
}

TEST(Boolean, MapsOnAndOffValues)
{
    LoadedMap m(Reg("MaskedIntReg", "Bit", 0, 1, "<Bit>3</Bit>") + Reg("IntReg", "Word", 4, 1) +
                R"(<Boolean Name="Flag"><pValue>Bit</pValue></Boolean>
                   <Boolean Name="Mode"><pValue>Word</pValue><OnValue>7</OnValue><OffValue>2</OffValue></Boolean>)");
    auto& flag = m.Get<IBoolean>("Flag");
    flag.SetValue(true);
    EXPECT_EQ(m.port.Bytes(0, 1), std::vector<uint8_t>{0x08});
    EXPECT_TRUE(flag.GetValue());
    auto& mode = m.Get<IBoolean>("Mode");
    mode.SetValue(false);
    EXPECT_EQ(m.port.Bytes(4, 1), std::vector<uint8_t>{2});
    m.port.Put(4, {5});
    mode.InvalidateNode();
    EXPECT_THROW(mode.GetValue(), OutOfRangeException);
}

TEST(Command, WritesItsCommandValueAndReportsDone)
{
    LoadedMap m(Reg("IntReg", "Trigger", 0, 4, "<Endianess>BigEndian</Endianess>") +
                R"(<Command Name="Start"><pValue>Trigger</pValue><CommandValue>0x10</CommandValue></Command>)");
    auto& start = m.Get<ICommand>("Start");
    start.Execute();
    EXPECT_EQ(m.port.U32BigEndian(0), 0x10u);
    EXPECT_FALSE(start.IsDone());
    m.port.PutU32BigEndian(0, 0);  // the device clears it when done
    EXPECT_TRUE(start.IsDone());
}

TEST(String, HoldsAConstantOrForwardsToAStringReg)
{
    LoadedMap m(Reg("StringReg", "Raw", 0, 16) + R"(<String Name="Const"><Value>hello</Value></String>
        <String Name="Fwd"><pValue>Raw</pValue></String>)");
    EXPECT_EQ(m.Get<IString>("Const").GetValue(), "hello");
    m.Get<IString>("Fwd").SetValue("abc");
    EXPECT_EQ(m.Get<IString>("Raw").GetValue(), "abc");
    EXPECT_EQ(m.Get<IString>("Fwd").GetMaxLength(), 16);
}

const char* const kEnumeration = R"(
  <Integer Name="Hidden"><Value>0</Value></Integer>
  <Integer Name="Shown"><Value>1</Value></Integer>
  <Enumeration Name="PixelFormat">
    <EnumEntry Name="Mono8"><Value>0x01080001</Value></EnumEntry>
    <EnumEntry Name="Mono10"><pIsAvailable>Hidden</pIsAvailable><Value>0x01100003</Value></EnumEntry>
    <EnumEntry Name="Mono12"><pIsImplemented>Hidden</pIsImplemented><Value>0x01100005</Value></EnumEntry>
    <EnumEntry Name="RGB8"><pIsAvailable>Shown</pIsAvailable><Value>0x02180014</Value><NumericValue>24</NumericValue></EnumEntry>
    <pValue>PixelFormatReg</pValue>
  </Enumeration>
)";

TEST(Enumeration, ListsOnlyAvailableEntriesInOrder)
{
    LoadedMap m(Reg("IntReg", "PixelFormatReg", 0, 4, "<Endianess>BigEndian</Endianess>") + kEnumeration);
    auto& format = m.Get<IEnumeration>("PixelFormat");
    EXPECT_EQ(format.GetSymbolics(), (std::vector<std::string>{"Mono8", "RGB8"}));
    EXPECT_EQ(format.GetEntries().size(), 4u);
    ASSERT_NE(format.GetEntryByName("Mono10"), nullptr);  // hidden but still reachable by name
    EXPECT_EQ(format.GetEntryByName("Mono10")->GetValue(), 0x01100003);
    EXPECT_EQ(format.GetEntryByName("mono8"), nullptr);
    EXPECT_EQ(format.GetEntryByName("RGB8")->GetNumericValue(), 24);
    EXPECT_EQ(m.map.GetNode("EnumEntry_PixelFormat_Mono8")->GetKind(), NodeKind::EnumEntry);

    format.SetIntValue(0x02180014);
    EXPECT_EQ(m.port.U32BigEndian(0), 0x02180014u);
    EXPECT_EQ(format.GetCurrentEntry()->GetSymbolic(), "RGB8");
    EXPECT_THROW(format.SetIntValue(0x01100003), OutOfRangeException);  // unavailable
    EXPECT_THROW(format.SetIntValue(12345), OutOfRangeException);
    m.port.PutU32BigEndian(0, 999);
    format.InvalidateNode();
    EXPECT_EQ(format.GetIntValue(), 999);
    EXPECT_EQ(format.GetCurrentEntry(), nullptr);
}

TEST(SwissKnife, ComputesInFloatOrIntegerArithmetic)
{
    LoadedMap m(Reg("IntReg", "A", 0, 1) + Reg("IntReg", "B", 1, 1) + R"(
        <SwissKnife Name="Mean"><pVariable Name="X">A</pVariable><pVariable Name="Y">B</pVariable>
          <Constant Name="TWO">2</Constant><Formula>(X + Y) / TWO</Formula></SwissKnife>
        <IntSwissKnife Name="IntMean"><pVariable Name="X">A</pVariable><pVariable Name="Y">B</pVariable>
          <Expression Name="SUM">X + Y</Expression><Expression Name="HALF">SUM / 2</Expression>
          <Formula>HALF</Formula></IntSwissKnife>)");
    m.port.Put(0, {2, 3});
    EXPECT_EQ(m.Get<IFloat>("Mean").GetValue(), 2.5);
    EXPECT_EQ(m.Get<IInteger>("IntMean").GetValue(), 2);
    EXPECT_EQ(m.Get<IFloat>("Mean").GetAccessMode(), AccessMode::RO);
    EXPECT_THROW(m.Get<IFloat>("Mean").SetValue(1), AccessException);
    m.Get<IInteger>("A").SetValue(10);  // a write reaches the formula's next read
    EXPECT_EQ(m.Get<IInteger>("IntMean").GetValue(), 6);
}

TEST(Converter, ConvertsBothWaysAndMapsTheRange)
{
    LoadedMap m(Reg("IntReg", "Raw", 0, 1) + R"(
        <Converter Name="Gain"><pVariable Name="K">Scale</pVariable>
          <FormulaTo>FROM / K</FormulaTo><FormulaFrom>TO * K</FormulaFrom><pValue>Raw</pValue></Converter>
        <Float Name="Scale"><Value>0.5</Value></Float>
        <IntConverter Name="Inverted"><FormulaTo>100 - FROM</FormulaTo><FormulaFrom>100 - TO</FormulaFrom>
          <pValue>Raw</pValue></IntConverter>)");
    auto& gain = m.Get<IFloat>("Gain");
    m.port.Put(0, {10});
    EXPECT_EQ(gain.GetValue(), 5.0);
    gain.SetValue(20);
    EXPECT_EQ(m.port.Bytes(0, 1), std::vector<uint8_t>{40});
    EXPECT_EQ(gain.GetMin(), 0);
    EXPECT_EQ(gain.GetMax(), 127.5);
    EXPECT_THROW(gain.SetValue(200), OutOfRangeException);

    auto& inverted = m.Get<IInteger>("Inverted");
    EXPECT_EQ(inverted.GetValue(), 60);
    EXPECT_EQ(inverted.GetMin(), -155);  // a falling formula swaps the ends
    EXPECT_EQ(inverted.GetMax(), 100);
    inverted.SetValue(90);
    EXPECT_EQ(m.port.Bytes(0, 1), std::vector<uint8_t>{10});
}

} // namespace
