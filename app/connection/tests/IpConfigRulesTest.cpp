// The IP dialog's rules over numbers: reachability, proposals, the hint's
// address range and the change flags the caller applies.
#include <gtest/gtest.h>

#include "IpConfigRules.h"
#include "OxaCamDefine.h"
#include "ZevTools.h"

namespace {

using ipconfig::Method;

quint32 RuleIp(const char* text)
{
    return TQRInterface::strIP2IntIP(QString::fromLatin1(text));
}

struct ReachCase {
    const char* value;
    const char* mask;
    bool reachable;
};

class Reachability : public ::testing::TestWithParam<ReachCase> {};

TEST_P(Reachability, SameSubnetUnderBothMasks)
{
    // The PC adapter is 192.168.1.10/24.
    const ReachCase& c = GetParam();
    EXPECT_EQ(c.reachable, ipconfig::IsReachable(RuleIp(c.value), RuleIp(c.mask), RuleIp("192.168.1.10"), RuleIp("255.255.255.0")))
        << c.value << " / " << c.mask;
}

INSTANTIATE_TEST_SUITE_P(Adapter192, Reachability,
                         ::testing::Values(ReachCase{"192.168.1.20", "255.255.255.0", true},
                                           ReachCase{"192.168.1.254", "255.255.0.0", true},
                                           ReachCase{"192.168.2.20", "255.255.255.0", false},
                                           // Inside the camera's /16 but outside the adapter's /24.
                                           ReachCase{"192.168.2.20", "255.255.0.0", false},
                                           // The camera's own /25 leaves out the adapter.
                                           ReachCase{"192.168.1.200", "255.255.255.128", false},
                                           ReachCase{"10.0.0.5", "255.0.0.0", false}));

TEST(IpProposals, PrefixRangeAndDefaults)
{
    EXPECT_EQ(ipconfig::NetworkPrefix(RuleIp("192.168.1.10")), QStringLiteral("192.168.1."));
    EXPECT_EQ(ipconfig::HostRange(RuleIp("10.1.2.3")), QStringLiteral("10.1.2.1 - 10.1.2.254"));
    const ipconfig::Proposal p = ipconfig::DefaultProposal(RuleIp("192.168.1.10"));
    EXPECT_EQ(p.address, QStringLiteral("192.168.1."));
    EXPECT_EQ(p.mask, QStringLiteral("255.255.255.0"));
    EXPECT_EQ(p.gateway, QStringLiteral("192.168.1.254"));
}

struct StaticCase {
    const char* ip;
    const char* mask;
    const char* gateway;
    const char* address; // proposed
    const char* proposedMask;
    const char* proposedGateway;
};

class StaticProposals : public ::testing::TestWithParam<StaticCase> {};

TEST_P(StaticProposals, KeepWhatThePcReaches)
{
    const StaticCase& c = GetParam();
    IP_CONFIG_INFO info;
    info.nIpCfg = 0x5;
    info.nIp = RuleIp(c.ip);
    info.nSubnetMask = RuleIp(c.mask);
    info.nGateway = RuleIp(c.gateway);
    info.nHostIp = RuleIp("192.168.1.10");
    info.nHostSubnetMask = RuleIp("255.255.255.0");
    const ipconfig::Proposal p = ipconfig::StaticProposal(info);
    EXPECT_EQ(p.address, QLatin1String(c.address));
    EXPECT_EQ(p.mask, QLatin1String(c.proposedMask));
    EXPECT_EQ(p.gateway, QLatin1String(c.proposedGateway));
}

INSTANTIATE_TEST_SUITE_P(
    Adapter192, StaticProposals,
    ::testing::Values(
        StaticCase{"192.168.1.20", "255.255.255.0", "192.168.1.1", "192.168.1.20", "255.255.255.0", "192.168.1.1"},
        StaticCase{"10.0.0.5", "255.0.0.0", "10.0.0.1", "192.168.1.", "255.255.255.0", "192.168.1.254"},
        // Address reachable, gateway not: only gateway and mask are replaced.
        StaticCase{"192.168.1.20", "255.255.0.0", "192.168.7.1", "192.168.1.20", "255.255.255.0", "192.168.1.254"}));

TEST(IpMethod, CurrentWordBits)
{
    EXPECT_EQ(ipconfig::CurrentMethod(0x5), Method::Static);
    EXPECT_EQ(ipconfig::CurrentMethod(0x7), Method::Static);
    EXPECT_EQ(ipconfig::CurrentMethod(0x6), Method::Dhcp);
    EXPECT_EQ(ipconfig::CurrentMethod(0x4), Method::LinkLocal);
}

struct ChoiceCase {
    Method method;
    quint32 current;
    quint32 type;
    bool typeChanged;
};

class ChoiceFlags : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceFlags, TypeChangedAgainstTheCurrentWord)
{
    const ChoiceCase& c = GetParam();
    IP_CONFIG_INFO current;
    current.nIpCfg = c.current;
    current.nIp = RuleIp("192.168.1.20");
    current.nSubnetMask = RuleIp("255.255.255.0");
    current.nGateway = RuleIp("192.168.1.1");
    IP_CONFIG_INFO out = current;
    ipconfig::ApplyChoice(out, current, c.method, current.nIp, current.nSubnetMask, current.nGateway);
    EXPECT_EQ(out.nIpCfg, c.type);
    EXPECT_EQ(out.bTypeChanged, c.typeChanged ? 1 : 0) << std::hex << c.current;
    EXPECT_EQ(out.bAddressChanged, 0);
}

INSTANTIATE_TEST_SUITE_P(AllMethods, ChoiceFlags,
                         ::testing::Values(ChoiceCase{Method::Static, 0x5, OXA_IP_CFG_STATIC, false},
                                           ChoiceCase{Method::Static, 0x6, OXA_IP_CFG_STATIC, true},
                                           ChoiceCase{Method::Static, 0x4, OXA_IP_CFG_STATIC, true},
                                           ChoiceCase{Method::Dhcp, 0x6, OXA_IP_CFG_DHCP, false},
                                           ChoiceCase{Method::Dhcp, 0x7, OXA_IP_CFG_DHCP, true},
                                           ChoiceCase{Method::Dhcp, 0x4, OXA_IP_CFG_DHCP, true},
                                           ChoiceCase{Method::LinkLocal, 0x4, OXA_IP_CFG_LLA, false},
                                           ChoiceCase{Method::LinkLocal, 0x5, OXA_IP_CFG_LLA, true},
                                           ChoiceCase{Method::LinkLocal, 0x6, OXA_IP_CFG_LLA, true}));

TEST(ChoiceFlags, AddressesOnlyForStaticAndFlagsNeverCleared)
{
    IP_CONFIG_INFO current;
    current.nIpCfg = 0x5;
    current.nIp = RuleIp("192.168.1.20");
    current.nSubnetMask = RuleIp("255.255.255.0");
    current.nGateway = RuleIp("192.168.1.1");

    IP_CONFIG_INFO moved = current;
    ipconfig::ApplyChoice(moved, current, Method::Static, RuleIp("192.168.1.21"), current.nSubnetMask, current.nGateway);
    EXPECT_EQ(moved.bAddressChanged, 1);
    EXPECT_EQ(moved.nIp, RuleIp("192.168.1.21"));

    IP_CONFIG_INFO dhcp = current;
    dhcp.bAddressChanged = 1; // left by the caller: stays
    ipconfig::ApplyChoice(dhcp, current, Method::Dhcp, RuleIp("1.2.3.4"), 0, 0);
    EXPECT_EQ(dhcp.nIp, current.nIp) << "DHCP writes no address";
    EXPECT_EQ(dhcp.bAddressChanged, 1);
    IP_CONFIG_INFO same = current;
    same.bTypeChanged = 1;
    ipconfig::ApplyChoice(same, current, Method::Static, current.nIp, current.nSubnetMask, current.nGateway);
    EXPECT_EQ(same.bTypeChanged, 1);
}

} // namespace
