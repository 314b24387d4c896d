// Register-backed kinds read and written through an in-memory port.
#include "Description.h"

using namespace lotqr::genapi;
using namespace lotqr::genapi::test;

namespace {

struct IntRegCase {
    int length;
    const char* sign;
    const char* endianess;
    std::vector<uint8_t> bytes;
    int64_t value;
    int64_t min, max;
};

const IntRegCase kIntRegCases[] = {
    {1, "Unsigned", "LittleEndian", {0xFE}, 254, 0, 255},
    {1, "Signed", "LittleEndian", {0xFE}, -2, -128, 127},
    {2, "Unsigned", "BigEndian", {0x12, 0x34}, 0x1234, 0, 0xFFFF},
    {2, "Unsigned", "LittleEndian", {0x12, 0x34}, 0x3412, 0, 0xFFFF},
    {3, "Unsigned", "BigEndian", {0x01, 0x02, 0x03}, 0x010203, 0, 0xFFFFFF},
    {4, "Signed", "BigEndian", {0xFF, 0xFF, 0xFF, 0xFE}, -2, INT32_MIN, INT32_MAX},
    {4, "Unsigned", "BigEndian", {0xFF, 0xFF, 0xFF, 0xFE}, 0xFFFFFFFE, 0, 0xFFFFFFFF},
    {8, "Signed", "LittleEndian", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -1, INT64_MIN, INT64_MAX},
    {8, "Unsigned", "BigEndian", {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, INT64_MAX, 0, INT64_MAX},
};

TEST(IntReg, ReadsAndWritesEachLengthSignAndByteOrder)
{
    for (const IntRegCase& c : kIntRegCases) {
        SCOPED_TRACE(std::to_string(c.length) + " " + c.sign + " " + c.endianess);
        LoadedMap m(Reg("IntReg", "R", 0x100, c.length,
                        std::string("<Sign>") + c.sign + "</Sign><Endianess>" + c.endianess + "</Endianess>"));
        auto& reg = m.Get<IInteger>("R");
        m.port.Put(0x100, c.bytes);
        EXPECT_EQ(reg.GetValue(), c.value);
        EXPECT_EQ(reg.GetMin(), c.min);
        EXPECT_EQ(reg.GetMax(), c.max);

        m.port.Put(0x100, std::vector<uint8_t>(c.bytes.size(), 0xAA));
        reg.SetValue(c.value);
        EXPECT_EQ(m.port.Bytes(0x100, c.bytes.size()), c.bytes);
        EXPECT_EQ(m.port.Bytes(0x100 + c.length, 1), std::vector<uint8_t>{0}) << "wrote past the register";
    }
}

TEST(IntReg, RefusesValuesTheRegisterCannotHoldEvenWithoutVerify)
{
    LoadedMap m(Reg("IntReg", "R", 0, 1, "<Sign>Signed</Sign>"));
    auto& reg = m.Get<IInteger>("R");
    EXPECT_THROW(reg.SetValue(128, false), OutOfRangeException);
    EXPECT_THROW(reg.SetValue(-129, false), OutOfRangeException);
    EXPECT_EQ(m.port.writes, 0);
}

TEST(IntReg, AddressFollowsPIndexWithOffsetOrPOffset)
{
    LoadedMap m(Reg("IntReg", "Sel", 0x10, 4, "<Endianess>BigEndian</Endianess>") +
                Reg("IntReg", "Stride", 0x14, 4, "<Endianess>BigEndian</Endianess>") +
                Reg("IntReg", "ByOffset", 0x100, 4, "<pIndex Offset=\"8\">Sel</pIndex><Endianess>BigEndian</Endianess>") +
                Reg("IntReg", "ByNode", 0x100, 4, "<pIndex pOffset=\"Stride\">Sel</pIndex><Endianess>BigEndian</Endianess>") +
                "<Integer Name=\"Base\"><Value>0x200</Value></Integer>" +
                "<IntReg Name=\"Sum\"><Address>0x10</Address><pAddress>Base</pAddress><Length>4</Length>"
                "<pPort>Device</pPort><Endianess>BigEndian</Endianess></IntReg>"
                "<IntReg Name=\"Computed\"><IntSwissKnife><pVariable Name=\"S\">Sel</pVariable>"
                "<Formula>0x300 + S * 0x10</Formula></IntSwissKnife><Length>4</Length><pPort>Device</pPort></IntReg>");
    m.port.PutU32BigEndian(0x10, 2);
    m.port.PutU32BigEndian(0x14, 0x20);
    EXPECT_EQ(m.Get<IRegister>("ByOffset").GetAddress(), 0x110);
    EXPECT_EQ(m.Get<IRegister>("ByNode").GetAddress(), 0x140);
    EXPECT_EQ(m.Get<IRegister>("Sum").GetAddress(), 0x210);
    EXPECT_EQ(m.Get<IRegister>("Computed").GetAddress(), 0x320);
    m.port.PutU32BigEndian(0x110, 77);
    EXPECT_EQ(m.Get<IInteger>("ByOffset").GetValue(), 77);
}

struct MaskedCase {
    const char* endianess;
    const char* bits;
    const char* sign;
    std::vector<uint8_t> bytes;
    int64_t value;
    std::vector<uint8_t> mask;  // the field's bits in the register
};

// Little-endian registers number bits from the least significant one,
// big-endian registers from the most significant one.
const MaskedCase kMaskedCases[] = {
    {"LittleEndian", "<LSB>4</LSB><MSB>7</MSB>", "Unsigned", {0xA5, 0, 0, 0}, 0xA, {0xF0, 0, 0, 0}},
    {"LittleEndian", "<LSB>8</LSB><MSB>15</MSB>", "Unsigned", {0, 0x42, 0, 0}, 0x42, {0, 0xFF, 0, 0}},
    {"LittleEndian", "<Bit>31</Bit>", "Unsigned", {0, 0, 0, 0x80}, 1, {0, 0, 0, 0x80}},
    {"BigEndian", "<LSB>31</LSB><MSB>24</MSB>", "Unsigned", {0, 0, 0, 0xAB}, 0xAB, {0, 0, 0, 0xFF}},
    {"BigEndian", "<Bit>0</Bit>", "Unsigned", {0x80, 0, 0, 0}, 1, {0x80, 0, 0, 0}},
    {"BigEndian", "<LSB>7</LSB><MSB>4</MSB>", "Unsigned", {0x0C, 0, 0, 0}, 0xC, {0x0F, 0, 0, 0}},
    {"BigEndian", "<LSB>2</LSB><MSB>0</MSB>", "Signed", {0xE0, 0, 0, 0}, -1, {0xE0, 0, 0, 0}},
};

TEST(MaskedIntReg, ReadsAndWritesItsBitsOnly)
{
    for (const MaskedCase& c : kMaskedCases) {
        SCOPED_TRACE(std::string(c.endianess) + " " + c.bits + " " + c.sign);
        LoadedMap m(Reg("MaskedIntReg", "M", 0x20, 4,
                        std::string(c.bits) + "<Sign>" + c.sign + "</Sign><Endianess>" + c.endianess + "</Endianess>"));
        auto& field = m.Get<IInteger>("M");
        m.port.Put(0x20, c.bytes);
        EXPECT_EQ(field.GetValue(), c.value);

        std::vector<uint8_t> cleared(4), set(4);
        for (size_t i = 0; i < 4; ++i) {
            cleared[i] = static_cast<uint8_t>(~c.mask[i]);
            set[i] = static_cast<uint8_t>(~c.mask[i] | (c.bytes[i] & c.mask[i]));
        }
        m.port.Put(0x20, {0xFF, 0xFF, 0xFF, 0xFF});
        field.InvalidateNode();
        field.SetValue(0, false);
        EXPECT_EQ(m.port.Bytes(0x20, 4), cleared);
        field.SetValue(c.value);
        EXPECT_EQ(m.port.Bytes(0x20, 4), set);
    }
}

TEST(MaskedIntReg, KeepsTheOtherBitsOfTheRegister)
{
    LoadedMap m(Reg("MaskedIntReg", "M", 0, 2, "<LSB>4</LSB><MSB>7</MSB>"));
    m.port.Put(0, {0x5A, 0xC3});
    m.Get<IInteger>("M").SetValue(0x1);
    EXPECT_EQ(m.port.Bytes(0, 2), (std::vector<uint8_t>{0x1A, 0xC3}));
    EXPECT_EQ(m.Get<IInteger>("M").GetMax(), 15);
    EXPECT_THROW(m.Get<IInteger>("M").SetValue(16), OutOfRangeException);
}

TEST(MaskedIntReg, RejectsBitsOutsideTheRegister)
{
    LoadedMap m(Reg("MaskedIntReg", "M", 0, 1, "<LSB>4</LSB><MSB>9</MSB>"));
    EXPECT_THROW(m.Get<IInteger>("M").GetValue(), PropertyException);
}

TEST(StructReg, EntriesShareTheRegisterWithoutClobberingEachOther)
{
    LoadedMap m(R"(<StructReg Comment="flags"><Address>0x40</Address><Length>4</Length><AccessMode>RW</AccessMode>
        <pPort>Device</pPort><Endianess>BigEndian</Endianess>
        <StructEntry Name="Low"><LSB>31</LSB><MSB>24</MSB></StructEntry>
        <StructEntry Name="High"><LSB>7</LSB><MSB>0</MSB><AccessMode>RO</AccessMode></StructEntry>
      </StructReg>)");
    auto& low = m.Get<IInteger>("Low");
    auto& high = m.Get<IInteger>("High");
    EXPECT_EQ(m.map.GetNode("Low")->GetKind(), NodeKind::MaskedIntReg);
    EXPECT_EQ(high.GetAccessMode(), AccessMode::RO);
    m.port.Put(0x40, {0x11, 0, 0, 0x22});
    EXPECT_EQ(high.GetValue(), 0x11);
    EXPECT_EQ(low.GetValue(), 0x22);
    low.SetValue(0x33);
    m.port.Put(0x40, {0x44, 0, 0, 0x33});  // the device changed the other field
    high.InvalidateNode();
    EXPECT_EQ(high.GetValue(), 0x44);
    low.SetValue(0x55);  // must not write back the stale 0x11
    EXPECT_EQ(m.port.Bytes(0x40, 4), (std::vector<uint8_t>{0x44, 0, 0, 0x55}));
}

TEST(FloatReg, ReadsAndWritesFourAndEightByteValues)
{
    LoadedMap m(Reg("FloatReg", "F4", 0, 4, "<Endianess>BigEndian</Endianess>") +
                Reg("FloatReg", "F8", 8, 8, "<Endianess>LittleEndian</Endianess>") + Reg("FloatReg", "F3", 16, 3));
    m.Get<IFloat>("F4").SetValue(1.5);
    EXPECT_EQ(m.port.Bytes(0, 4), (std::vector<uint8_t>{0x3F, 0xC0, 0, 0}));
    m.Get<IFloat>("F8").SetValue(-2.25);
    EXPECT_EQ(m.port.Bytes(8, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0x02, 0xC0}));
    m.Get<IFloat>("F4").InvalidateNode();
    EXPECT_EQ(m.Get<IFloat>("F4").GetValue(), 1.5);
    EXPECT_EQ(m.Get<IFloat>("F8").GetValue(), -2.25);
    EXPECT_THROW(m.Get<IFloat>("F3").GetValue(), PropertyException);
}

TEST(StringReg, ReadsUpToTheTerminatorAndRefusesTextThatDoesNotFit)
{
    LoadedMap m(Reg("StringReg", "S", 0, 8));
    auto& text = m.Get<IString>("S");
    m.port.Put(0, {'a', 'b', 'c', 0, 'x', 'x', 'x', 'x'});
    EXPECT_EQ(text.GetValue(), "abc");
    EXPECT_EQ(text.GetMaxLength(), 8);
    text.SetValue("hi");
    EXPECT_EQ(m.port.Bytes(0, 8), (std::vector<uint8_t>{'h', 'i', 0, 0, 0, 0, 0, 0}));
    text.SetValue("12345678");
    EXPECT_EQ(text.GetValue(), "12345678");
    EXPECT_THROW(text.SetValue("123456789"), OutOfRangeException);
    m.port.Put(0, {'f', 'u', 'l', 'l', 'f', 'u', 'l', 'l'});
    text.InvalidateNode();
    EXPECT_EQ(text.GetValue(), "fullfull");
}

TEST(Register, MovesRawBytesUpToItsLength)
{
    LoadedMap m(Reg("Register", "Block", 0x80, 6));
    auto& block = m.Get<IRegister>("Block");
    EXPECT_EQ(block.GetLength(), 6);
    const uint8_t data[6] = {1, 2, 3, 4, 5, 6};
    block.Set(data, 6);
    EXPECT_EQ(m.port.Bytes(0x80, 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    block.Set(data + 3, 2);  // a shorter piece starts at the address
    uint8_t out[6] = {};
    block.Get(out, 6);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 6), (std::vector<uint8_t>{4, 5, 3, 4, 5, 6}));
    EXPECT_THROW(block.Get(out, 7), InvalidArgumentException);
    EXPECT_THROW(block.Set(data, 0), InvalidArgumentException);
}

TEST(Register, LengthFromTheDeviceIsChecked)
{
    LoadedMap m(Reg("IntReg", "Len", 0, 4, "<Sign>Signed</Sign>") +
                "<Register Name=\"Dyn\"><Address>0x10</Address><pLength>Len</pLength><pPort>Device</pPort></Register>");
    m.port.Put(0, {0xFF, 0xFF, 0xFF, 0xFF});  // -1
    uint8_t out[4];
    EXPECT_THROW(m.Get<IRegister>("Dyn").Get(out, 4), PropertyException);
}

// A register is held several times over while it is read: one declared far
// beyond what a device needs is refused before anything is set aside for it.
TEST(Register, DeclaredLengthIsBounded)
{
    LoadedMap m(Reg("Register", "Window", 0x0, 16 << 20) + Reg("StringReg", "Huge", 0x0, 0x7FFFFFFF));
    EXPECT_EQ(m.Get<IRegister>("Window").GetLength(), 16 << 20);
    EXPECT_THROW(m.Get<IString>("Huge").GetValue(), PropertyException);
}

TEST(Port, ErrorsOfThePortPassThroughUnchanged)
{
    LoadedMap m(Reg("IntReg", "R", 0, 4));
    m.port.failWith = static_cast<int>(0x80030004);
    try {
        m.Get<IInteger>("R").GetValue();
        FAIL() << "no exception";
    } catch (int code) {
        EXPECT_EQ(code, static_cast<int>(0x80030004));
    }
    EXPECT_THROW(m.Get<IInteger>("R").SetValue(1), int);
}

} // namespace
