// Access modes, caching and invalidation, cyclic references.
#include "Description.h"

using namespace lotqr::genapi;
using namespace lotqr::genapi::test;

namespace {

TEST(AccessMode, FollowsRegistersStateNodesAndImposedModes)
{
    LoadedMap m(Reg("IntReg", "Rw", 0, 4) +
                "<IntReg Name=\"Ro\"><Address>4</Address><Length>4</Length><AccessMode>RO</AccessMode><pPort>Device</pPort></IntReg>"
                "<IntReg Name=\"Wo\"><Address>8</Address><Length>4</Length><AccessMode>WO</AccessMode><pPort>Device</pPort></IntReg>"
                "<IntReg Name=\"OnFilePort\"><Address>0</Address><Length>4</Length><pPort>FilePort</pPort></IntReg>"
                R"(<Integer Name="Zero"><Value>0</Value></Integer>
                   <Integer Name="One"><Value>1</Value></Integer>
                   <Integer Name="Constant"><Value>3</Value></Integer>
                   <Integer Name="OverRo"><pValue>Ro</pValue></Integer>
                   <Integer Name="NotImplemented"><pIsImplemented>Zero</pIsImplemented><pValue>Rw</pValue></Integer>
                   <Integer Name="NotAvailable"><pIsAvailable>Zero</pIsAvailable><pValue>Rw</pValue></Integer>
                   <Integer Name="Available"><pIsAvailable>One</pIsAvailable><pValue>Rw</pValue></Integer>
                   <Integer Name="Locked"><pIsLocked>One</pIsLocked><pValue>Rw</pValue></Integer>
                   <Integer Name="LockedWo"><pIsLocked>One</pIsLocked><pValue>Wo</pValue></Integer>
                   <Integer Name="Unlocked"><pIsLocked>Zero</pIsLocked><pValue>Rw</pValue></Integer>
                   <Integer Name="ImposedRo"><ImposedAccessMode>RO</ImposedAccessMode><pValue>Rw</pValue></Integer>
                   <Integer Name="ImposedWoOnRo"><ImposedAccessMode>WO</ImposedAccessMode><pValue>Ro</pValue></Integer>
                   <Category Name="Root"><pFeature>Rw</pFeature></Category>)");
    const struct {
        const char* node;
        AccessMode mode;
    } cases[] = {
        {"Rw", AccessMode::RW},          {"Ro", AccessMode::RO},
        {"Wo", AccessMode::WO},          {"OnFilePort", AccessMode::NA},
        {"Constant", AccessMode::RW},    {"OverRo", AccessMode::RO},
        {"NotImplemented", AccessMode::NI}, {"NotAvailable", AccessMode::NA},
        {"Available", AccessMode::RW},   {"Locked", AccessMode::RO},
        {"LockedWo", AccessMode::NA},    {"Unlocked", AccessMode::RW},
        {"ImposedRo", AccessMode::RO},   {"ImposedWoOnRo", AccessMode::NA},
        {"Root", AccessMode::RO},        {"Device", AccessMode::RW},
        {"FilePort", AccessMode::NA},
    };
    for (const auto& c : cases)
        EXPECT_EQ(m.map.GetNode(c.node)->GetAccessMode(), c.mode) << c.node;

    EXPECT_THROW(m.Get<IInteger>("Wo").GetValue(), AccessException);
    EXPECT_THROW(m.Get<IInteger>("Ro").SetValue(1), AccessException);
    EXPECT_THROW(m.Get<IInteger>("Locked").SetValue(1), AccessException);
    EXPECT_THROW(m.Get<IInteger>("NotAvailable").GetValue(), AccessException);
    EXPECT_THROW(m.Get<IInteger>("OnFilePort").GetValue(), AccessException);
    EXPECT_EQ(m.port.reads + m.port.writes, 0) << "refused accesses must not reach the device";
    m.Get<IInteger>("Wo").SetValue(5);
    EXPECT_EQ(m.port.writes, 1);

    // A lock that changes at run time takes effect on the next access.
    m.Get<IInteger>("One").SetValue(0);
    EXPECT_EQ(m.map.GetNode("Locked")->GetAccessMode(), AccessMode::RW);
}

TEST(AccessMode, ConnectingAPortLaterMakesItsRegistersUsable)
{
    LoadedMap m("<IntReg Name=\"F\"><Address>0</Address><Length>4</Length><pPort>FilePort</pPort></IntReg>");
    MemoryPort files;
    EXPECT_TRUE(m.map.Connect(&files, "FilePort"));
    EXPECT_FALSE(m.map.Connect(&files, "NoSuchPort"));
    files.Put(0, {7, 0, 0, 0});
    EXPECT_EQ(m.Get<IInteger>("F").GetValue(), 7);
    EXPECT_EQ(m.port.reads, 0);
    EXPECT_EQ(files.reads, 1);
}

// Each case counts the port reads of a sequence on one register.
TEST(Cache, CachableDecidesWhichReadsReachThePort)
{
    const struct {
        const char* cachable;
        int readsAfterTwoGets;
        int readsAfterSetAndGet;
    } cases[] = {
        {"WriteThrough", 1, 1},
        {"WriteAround", 1, 2},
        {"NoCache", 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cachable);
        LoadedMap m(Reg("IntReg", "R", 0, 4, std::string("<Cachable>") + c.cachable + "</Cachable>"));
        auto& reg = m.Get<IInteger>("R");
        m.port.Put(0, {5, 0, 0, 0});
        EXPECT_EQ(reg.GetValue(), 5);
        EXPECT_EQ(reg.GetValue(), 5);
        EXPECT_EQ(m.port.reads, c.readsAfterTwoGets);
        reg.SetValue(9);
        EXPECT_EQ(reg.GetValue(), 9);
        EXPECT_EQ(m.port.reads, c.readsAfterSetAndGet);
    }
}

TEST(Cache, InvalidationSendsTheNextReadToTheDevice)
{
    LoadedMap m(Reg("IntReg", "R", 0, 4) + "<Integer Name=\"I\"><pValue>R</pValue></Integer>");
    auto& value = m.Get<IInteger>("I");
    EXPECT_EQ(value.GetValue(), 0);
    m.port.Put(0, {1, 0, 0, 0});
    EXPECT_EQ(value.GetValue(), 0) << "served from the cache";
    EXPECT_EQ(value.GetValue(false, true), 1) << "ignoreCache asks the device";
    m.port.Put(0, {2, 0, 0, 0});
    value.InvalidateNode();  // on the feature, not the register: reaches down
    EXPECT_EQ(value.GetValue(), 2);
    m.port.Put(0, {3, 0, 0, 0});
    m.map.InvalidateNodes();
    EXPECT_EQ(value.GetValue(), 3);
    EXPECT_EQ(m.port.reads, 4);
}

TEST(Cache, WritingAnInvalidatorDropsTheDependentCache)
{
    LoadedMap m(Reg("IntReg", "Width", 0, 4) + Reg("IntReg", "Payload", 4, 4, "<pInvalidator>WidthFeature</pInvalidator>") +
                "<Integer Name=\"WidthFeature\"><pValue>Width</pValue></Integer>");
    auto& payload = m.Get<IInteger>("Payload");
    EXPECT_EQ(payload.GetValue(), 0);
    m.port.Put(4, {64, 0, 0, 0});  // the device recomputes the payload when the width changes
    m.Get<IInteger>("WidthFeature").SetValue(8);
    EXPECT_EQ(payload.GetValue(), 64);
    EXPECT_EQ(m.map.GetNode("Payload")->GetChildren(LinkType::InvalidatingChildren),
              std::vector<INode*>{m.map.GetNode("WidthFeature")});
}

TEST(Cache, AWriteOfABlockDropsTheRegistersInsideIt)
{
    LoadedMap m(Reg("IntReg", "Size", 8, 4) + Reg("Register", "Block", 0, 12));
    auto& size = m.Get<IInteger>("Size");
    EXPECT_EQ(size.GetValue(), 0);
    const uint8_t block[12] = {0, 0, 0, 0, 0, 0, 0, 0, 42, 0, 0, 0};
    m.Get<IRegister>("Block").Set(block, 12);
    EXPECT_EQ(size.GetValue(), 42);
}

TEST(Cache, EachWriteOfABlockDropsWhatWasCachedInsideItSince)
{
    LoadedMap m(Reg("IntReg", "Size", 8, 4) + Reg("IntReg", "Outside", 12, 4) + Reg("Register", "Block", 0, 12));
    auto& size = m.Get<IInteger>("Size");
    auto& outside = m.Get<IInteger>("Outside");
    auto& blockNode = m.Get<IRegister>("Block");
    uint8_t block[12] = {};
    EXPECT_EQ(outside.GetValue(), 0);
    // Cached, dropped without a write, cached again: a block write must still reach it.
    EXPECT_EQ(size.GetValue(), 0);
    size.InvalidateNode();
    blockNode.Set(block, 12);
    for (uint8_t value : {7, 8, 9}) {
        EXPECT_EQ(size.GetValue(), value - 7);
        block[8] = value - 6;
        blockNode.Set(block, 12);
    }
    EXPECT_EQ(size.GetValue(), 3);
    const int reads = m.port.reads;
    m.port.Put(12, {5, 0, 0, 0});
    EXPECT_EQ(outside.GetValue(), 0) << "bytes outside the block stay cached";
    EXPECT_EQ(m.port.reads, reads);
}

TEST(Cycle, AValueThatLoopsIsRejectedAtLoad)
{
    NodeMap map;
    EXPECT_THROW(map.LoadXmlFromString(Description(R"(<Integer Name="A"><pValue>B</pValue></Integer>
        <Integer Name="B"><pValue>C</pValue></Integer><Integer Name="C"><pValue>A</pValue></Integer>)")),
                 LogicalErrorException);
    EXPECT_FALSE(map.IsLoaded());
}

TEST(Cycle, LoopsThroughStateAndFormulasAreReportedOnAccess)
{
    LoadedMap m(Reg("IntReg", "R", 0, 4) + R"(
        <Integer Name="A"><pIsAvailable>B</pIsAvailable><pValue>R</pValue></Integer>
        <Integer Name="B"><pIsAvailable>A</pIsAvailable><pValue>R</pValue></Integer>
        <IntSwissKnife Name="K1"><pVariable Name="X">K2</pVariable><Formula>X + 1</Formula></IntSwissKnife>
        <IntSwissKnife Name="K2"><pVariable Name="X">K1</pVariable><Formula>X + 1</Formula></IntSwissKnife>)");
    EXPECT_EQ(m.map.GetNode("A")->GetAccessMode(), AccessMode::CycleDetected);
    EXPECT_THROW(m.Get<IInteger>("A").GetValue(), LogicalErrorException);
    EXPECT_THROW(m.Get<IInteger>("K1").GetValue(), LogicalErrorException);
    EXPECT_THROW(m.Get<IInteger>("K1").GetValue(), LogicalErrorException) << "guards are released after a failure";
}

TEST(Cycle, AMaximumComputedFromTheNodesOwnValueIsNoCycle)
{
    LoadedMap m(Reg("IntReg", "WidthReg", 0, 4) + Reg("IntReg", "OffsetReg", 4, 4) + R"(
        <Integer Name="SensorWidth"><Value>100</Value></Integer>
        <Integer Name="Width"><pValue>WidthReg</pValue><pMax>WidthMax</pMax></Integer>
        <Integer Name="OffsetX"><pValue>OffsetReg</pValue><pMax>OffsetMax</pMax></Integer>
        <IntSwissKnife Name="WidthMax"><pVariable Name="S">SensorWidth</pVariable><pVariable Name="O">OffsetX</pVariable>
          <Formula>S - O</Formula></IntSwissKnife>
        <IntSwissKnife Name="OffsetMax"><pVariable Name="S">SensorWidth</pVariable><pVariable Name="W">Width</pVariable>
          <Formula>S - W</Formula></IntSwissKnife>)");
    m.Get<IInteger>("Width").SetValue(60);
    EXPECT_EQ(m.Get<IInteger>("OffsetX").GetMax(), 40);
    EXPECT_THROW(m.Get<IInteger>("OffsetX").SetValue(41), OutOfRangeException);
    m.Get<IInteger>("OffsetX").SetValue(40);
    EXPECT_EQ(m.Get<IInteger>("Width").GetMax(), 60);
}

TEST(Cycle, RunawayNestingIsAnErrorNotAStackOverflow)
{
    std::string body = Reg("IntReg", "R", 0, 4);
    const int depth = 5000;
    for (int i = 0; i < depth; ++i)
        body += "<Integer Name=\"N" + std::to_string(i) + "\"><pValue>" +
                (i + 1 < depth ? "N" + std::to_string(i + 1) : std::string("R")) + "</pValue></Integer>";
    LoadedMap m(body);
    EXPECT_THROW(m.Get<IInteger>("N0").GetValue(), LogicalErrorException);
    EXPECT_EQ(m.Get<IInteger>("N4900").GetValue(), 0);
}


// Descriptions whose nodes name the next node more than once, twenty deep:
// one access reads each node once, so the device sees a handful of reads
// where re-evaluating every reference would send it a million.
struct Chain {
    const char* name;
    std::string (*link)(const std::string& node, const std::string& next);
    void (*access)(LoadedMap& m);
};

void PrintTo(const Chain& c, std::ostream* os)
{
    *os << c.name;
}

class RepeatedReferences : public ::testing::TestWithParam<Chain> {};

TEST_P(RepeatedReferences, AreReadOncePerAccess)
{
    const Chain& c = GetParam();
    const int depth = 20;
    std::string body = Reg("IntReg", "R", 0, 4, "<Cachable>NoCache</Cachable>") +
                       "<Integer Name=\"One\"><pValue>R</pValue><pMin>R</pMin><pMax>R</pMax></Integer>";
    for (int i = 0; i < depth; ++i)
        body += c.link("N" + std::to_string(i), i + 1 < depth ? "N" + std::to_string(i + 1) : "One");
    LoadedMap m(body);
    m.port.Put(0, {1, 0, 0, 0});
    c.access(m);
    EXPECT_LE(m.port.reads, 4) << "the chain's register is read once per reference of the top node";
}

INSTANTIATE_TEST_SUITE_P(
    Formulas, RepeatedReferences,
    ::testing::Values(
        Chain{"OneVariableTwice",
              [](const std::string& n, const std::string& next) {
                  return "<IntSwissKnife Name=\"" + n + "\"><pVariable Name=\"X\">" + next +
                         "</pVariable><Formula>X + X</Formula></IntSwissKnife>";
              },
              [](LoadedMap& m) { EXPECT_EQ(m.Get<IInteger>("N0").GetValue(), int64_t(1) << 20); }},
        Chain{"TwoVariablesOfOneNode",
              [](const std::string& n, const std::string& next) {
                  return "<SwissKnife Name=\"" + n + "\"><pVariable Name=\"A\">" + next + "</pVariable><pVariable Name=\"B\">" +
                         next + "</pVariable><Formula>A + B</Formula></SwissKnife>";
              },
              [](LoadedMap& m) { EXPECT_EQ(m.Get<IFloat>("N0").GetValue(), double(1 << 20)); }},
        Chain{"StateOfTheNextNode",
              [](const std::string& n, const std::string& next) {
                  return "<Integer Name=\"" + n + "\"><pIsImplemented>" + next + "</pIsImplemented><pIsAvailable>" + next +
                         "</pIsAvailable><pIsLocked>" + next + "</pIsLocked><pValue>" + next + "</pValue></Integer>";
              },
              [](LoadedMap& m) { EXPECT_EQ(m.map.GetNode("N0")->GetAccessMode(), AccessMode::RO); }},
        Chain{"RangeOfTheNextNode",
              [](const std::string& n, const std::string& next) {
                  return "<IntConverter Name=\"" + n + "\"><FormulaTo>FROM</FormulaTo><FormulaFrom>TO</FormulaFrom><pValue>" +
                         next + "</pValue></IntConverter>";
              },
              [](LoadedMap& m) { EXPECT_EQ(m.Get<IInteger>("N0").GetMax(), 1); }}),
    [](const ::testing::TestParamInfo<Chain>& info) { return std::string(info.param.name); });

} // namespace
