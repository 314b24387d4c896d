#include <gtest/gtest.h>

#include <tinyxml2.h>

#include "device/DescriptionWriter.h"
#include "device/FeatureTable.h"
#include "protocol/Bytes.h"
#include "protocol/GvcpProtocol.h"

using namespace camsim;

namespace {
struct FeatureTableTest : ::testing::Test {
    FeatureTable table{0x20000, 0x100};
    DeviceMemory memory;
    Requester host;
    int64_t level = 5;
    std::string label = "start";
    int runs = 0;

    void SetUp() override
    {
        table.integer("Level", [&] { return level; },
                      [&](const Requester&, int64_t v) { level = v; return uint16_t(gvcp::Success); }, -10, 10);
        table.text("Label", 16, [&] { return label; },
                   [&](const Requester&, const std::string& v) { label = v; return uint16_t(gvcp::Success); });
        table.command("Go", [&](const Requester&) { ++runs; return uint16_t(gvcp::Success); }, 2000);
        table.enumeration("Mode", {{"A", 0}, {"B", 7}}, [] { return 7; },
                          [](const Requester&, int64_t) { return uint16_t(gvcp::Success); });
        table.integer("Counter", [] { return 42; }, {}, 0, 100);
        table.integer("Exposure", [&] { return level; },
                      [&](const Requester&, int64_t v) { level = v; return uint16_t(gvcp::Success); }, 100, 1000, 100,
                      {"", "ExposureAvailable", "ExposureLocked"});
        table.floating("Gain", [] { return 1.5; }, {}, 0, 24);
        table.enumeration("Polarity", {{"Dark", 0}, {"Bright", 1}}, [] { return 0; },
                          [](const Requester&, int64_t) { return uint16_t(gvcp::Success); },
                          {{"Bright", {"Bright blobs", "BrightAvailable"}}});
        table.map(memory);
    }
    uint16_t writeU32(uint32_t address, uint32_t v)
    {
        uint8_t b[4];
        wire::putU32(b, v);
        return memory.write(host, address, b, 4);
    }
};

TEST_F(FeatureTableTest, FeaturesTakeConsecutiveAddressesAndCallBack)
{
    // Level 0x20000, Label 0x20004 (16 bytes), Go 0x20014, Mode 0x20018, Counter 0x2001C.
    EXPECT_EQ(writeU32(0x20000, uint32_t(-3)), gvcp::Success);
    EXPECT_EQ(level, -3);
    uint8_t b[16] = {};
    ASSERT_EQ(memory.read(host, 0x20000, b, 4), gvcp::Success);
    EXPECT_EQ(int32_t(wire::getU32(b)), -3);

    const char text[16] = "renamed";
    EXPECT_EQ(memory.write(host, 0x20004, reinterpret_cast<const uint8_t*>(text), 16), gvcp::Success);
    EXPECT_EQ(label, "renamed");
    ASSERT_EQ(memory.read(host, 0x20004, b, 16), gvcp::Success);
    EXPECT_EQ(wire::fixedText(b, 16), "renamed");

    EXPECT_EQ(writeU32(0x20014, 1), gvcp::Success);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(table.expectedWriteTime(0x20014), 2000u);
    EXPECT_EQ(table.expectedWriteTime(0x20000), 0u);
}

TEST_F(FeatureTableTest, RefusesWhatTheFeatureCannotTake)
{
    EXPECT_EQ(writeU32(0x20000, 11), gvcp::InvalidParameter); // above the maximum
    EXPECT_EQ(level, 5);
    EXPECT_EQ(writeU32(0x20018, 3), gvcp::InvalidParameter); // no such entry
    EXPECT_EQ(writeU32(0x2001C, 1), gvcp::WriteProtect);     // read-only
    EXPECT_EQ(writeU32(0x20020, 250), gvcp::InvalidParameter); // off the step of 100
    EXPECT_EQ(writeU32(0x20020, 300), gvcp::Success);
    EXPECT_EQ(level, 300);
    uint8_t b[4];
    EXPECT_EQ(memory.read(host, 0x20014, b, 4), gvcp::WriteProtect); // a command has no value
}

TEST_F(FeatureTableTest, DescribesEveryFeatureAsWellFormedNodes)
{
    DescriptionWriter x;
    x.out << "<RegisterDescription>\n";
    table.describe(x);
    x.out << "</RegisterDescription>\n";
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(x.out.str().c_str()), tinyxml2::XML_SUCCESS) << x.out.str();
    std::vector<std::string> names;
    for (auto* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        names.push_back(e->Attribute("Name"));
    EXPECT_EQ(names, (std::vector<std::string>{"Level", "LevelReg", "Label", "Go", "GoReg", "Mode", "ModeReg",
                                               "Counter", "CounterReg", "Exposure", "ExposureReg", "Gain", "GainReg",
                                               "Polarity", "PolarityReg"}));
    EXPECT_NE(x.out.str().find("<Sign>Signed</Sign>"), std::string::npos);

    const auto node = [&](const char* name) {
        for (auto* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
            if (std::string(e->Attribute("Name")) == name)
                return e;
        return static_cast<tinyxml2::XMLElement*>(nullptr);
    };
    const auto text = [](const tinyxml2::XMLElement* e, const char* child) {
        const auto* c = e ? e->FirstChildElement(child) : nullptr;
        return std::string(c && c->GetText() ? c->GetText() : "");
    };
    EXPECT_EQ(text(node("Exposure"), "Inc"), "100");
    EXPECT_EQ(text(node("Exposure"), "pIsAvailable"), "ExposureAvailable");
    EXPECT_EQ(text(node("Exposure"), "pIsLocked"), "ExposureLocked");
    EXPECT_EQ(text(node("Exposure"), "pIsImplemented"), "") << "not written when empty";
    EXPECT_EQ(text(node("Level"), "Inc"), "") << "a step of 1 is GenICam's default";
    EXPECT_STREQ(node("Gain")->Name(), "Float");
    EXPECT_EQ(text(node("Gain"), "Max"), "24");
    EXPECT_STREQ(node("GainReg")->Name(), "FloatReg");
    const auto* bright = node("Polarity")->FirstChildElement("EnumEntry")->NextSiblingElement("EnumEntry");
    EXPECT_EQ(text(bright, "pIsAvailable"), "BrightAvailable");
    EXPECT_EQ(text(bright, "DisplayName"), "Bright blobs");
    EXPECT_EQ(text(node("Polarity")->FirstChildElement("EnumEntry"), "pIsAvailable"), "");
}

} // namespace
