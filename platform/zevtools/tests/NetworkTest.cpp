#include <gtest/gtest.h>

#include "ZevTools.h"

namespace {

TEST(ZevToolsNetwork, CheckIpAble)
{
    const std::pair<const char*, bool> cases[] = {
        {"192.168.1.10", true},   {"10.0.0.1", true},        {"127.0.0.2", true},
        {"223.255.255.254", true}, {" 172.16.0.1 ", true},
        {"192.168.1.", false},    {"192.168.1", false},      {"1.2.3.4.5", false},
        {"192.168.1.256", false}, {"192.168.01.1", false},   {"1..2.3", false},
        {"0.1.2.3", false},       {"224.0.0.1", false},      {"255.255.255.255", false},
        {"", false},              {"a.b.c.d", false},        {"+1.2.3.4", false},
        {"1.2.3.4 5", false},     {"1.2.3.\u0663", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(expected, TQRInterface::CheckIpAble(QString::fromUtf8(text))) << '"' << text << '"';
}

TEST(ZevToolsNetwork, CheckSubnetMask)
{
    const std::pair<const char*, bool> cases[] = {
        {"255.255.255.0", true}, {"255.255.254.0", true}, {"255.0.0.0", true},
        {"255.255.255.252", true}, {"0.0.0.0", true},     {"255.255.255.255", true},
        {"255.255.0.255", false}, {"255.0.255.0", false}, {"128.0.0.1", false},
        {"255.255.255", false},   {"255.255.255.0.", false}, {"", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(expected, TQRInterface::CheckSubnetMask(text)) << '"' << text << '"';
}

TEST(ZevToolsNetwork, AddressTextAndNumber)
{
    const std::pair<const char*, quint32> cases[] = {
        {"192.168.1.10", 0xC0A8010Au}, {"0.0.0.0", 0u}, {"255.255.255.255", 0xFFFFFFFFu},
        {"10.20.30.40", 0x0A141E28u},
    };
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(number, TQRInterface::strIP2IntIP(text)) << text;
        EXPECT_EQ(text, TQRInterface::numIP2StrIP(number));
    }
    EXPECT_EQ(0u, TQRInterface::strIP2IntIP("192.168.1."));
    EXPECT_EQ(0u, TQRInterface::strIP2IntIP("300.1.1.1"));
}

TEST(ZevToolsNetwork, MacAddressText)
{
    EXPECT_EQ("00-12-34-56-78-9A", TQRInterface::int2StringMacAddress(0x0012, 0x3456789A));
    EXPECT_EQ("AB-CD-00-00-00-01", TQRInterface::int2StringMacAddress(0xFFFFABCD, 0x00000001));
    EXPECT_EQ("00-00-00-00-00-00", TQRInterface::int2StringMacAddress(0, 0));
}

TEST(ZevToolsNetwork, TestFlag)
{
    struct Case {
        unsigned flag, mask;
        bool expected;
    } cases[] = {
        {64, 64, true}, {64, 0xFF, true}, {64, 63, false}, {1, 5, true},
        {2, 5, false},  {5, 4, false},    {0, 0xFF, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, TQRInterface::testFlag(c.flag, c.mask)) << c.flag << " in " << c.mask;
}

} // namespace
