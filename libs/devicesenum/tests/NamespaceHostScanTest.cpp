// The adapter list of the running system against what `ip` reports, in a
// network namespace of the test's own with links the test makes.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "CameraRecordFields.h"
#include "hostscan/HostInterfaces.h"
#include "hostscan/NetworkAdapters.h"
#include "lotqr/testsupport/ScriptedCamera.h"

namespace devicesenum::hostscan {
namespace {

using lotqr::test::Ipv4;

bool Ip(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess ip;
    ip.start("ip", arguments);
    if (!ip.waitForFinished(10000) || ip.exitStatus() != QProcess::NormalExit || ip.exitCode() != 0)
        return false;
    if (output)
        *output = ip.readAllStandardOutput();
    return true;
}

uint32_t PrefixMask(int length)
{
    return length <= 0 ? 0 : 0xFFFFFFFFu << (32 - length);
}

TEST(NamespaceHostScan, AdaptersMatchWhatIpReports)
{
    if (!Ip({"link", "add", "enumv0", "type", "veth", "peer", "name", "enumv1"}))
        GTEST_SKIP() << "cannot make a veth pair here (no network administration right)";
    ASSERT_TRUE(Ip({"addr", "add", "10.77.0.1/24", "dev", "enumv0"}));
    ASSERT_TRUE(Ip({"addr", "add", "10.77.1.1/16", "dev", "enumv0"}));
    ASSERT_TRUE(Ip({"link", "set", "enumv0", "up"}));
    ASSERT_TRUE(Ip({"link", "set", "enumv1", "up"}));
    ASSERT_TRUE(Ip({"route", "add", "default", "via", "10.77.0.254", "dev", "enumv0"}));

    QByteArray addrJson, routeJson;
    ASSERT_TRUE(Ip({"-j", "addr"}, &addrJson));
    ASSERT_TRUE(Ip({"-j", "route"}, &routeJson));
    QMap<QString, uint32_t> gateways;
    for (const QJsonValue& route : QJsonDocument::fromJson(routeJson).array()) {
        const QJsonObject r = route.toObject();
        if (r["dst"].toString() == "default" && !gateways.contains(r["dev"].toString()))
            gateways[r["dev"].toString()] = Ipv4(r["gateway"].toString().toLatin1().constData());
    }

    const std::vector<OXA_NETWORK> adapters = NetworkAdapters(SystemInterfaces(), HostScanRoots{});
    const QJsonArray links = QJsonDocument::fromJson(addrJson).array();
    ASSERT_EQ(size_t(links.size()), adapters.size());
    ASSERT_GE(adapters.size(), 3u) << "lo and the pair";
    for (int i = 0; i < links.size(); ++i) {
        const QJsonObject link = links[i].toObject();
        const QString name = link["ifname"].toString();
        SCOPED_TRACE(name.toStdString());
        std::vector<std::pair<uint32_t, uint32_t>> expected;
        for (const QJsonValue& info : link["addr_info"].toArray()) {
            const QJsonObject a = info.toObject();
            if (a["family"].toString() == "inet")
                expected.emplace_back(Ipv4(a["local"].toString().toLatin1().constData()),
                                      PrefixMask(a["prefixlen"].toInt()));
        }
        const OXA_NETWORK& adapter = adapters[size_t(i)];
        const QString first = expected.empty() ? "0.0.0.0" : QString::fromStdString([&] {
            const uint32_t ip = expected[0].first;
            return std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 0xFF) + "."
                   + std::to_string((ip >> 8) & 0xFF) + "." + std::to_string(ip & 0xFF);
        }());
        EXPECT_EQ((name + "[" + first + "]").toStdString(), adapter.chHumanReadableName);
        EXPECT_EQ(link["address"].toString().toUpper().replace(':', '-').toStdString(), adapter.chMac);
        EXPECT_EQ(expected.empty() ? 1u : expected.size(), adapter.ipNum);
        for (size_t k = 0; k < expected.size(); ++k) {
            EXPECT_EQ(expected[k].first, adapter.stIp[k].nIp);
            EXPECT_EQ(expected[k].second, adapter.stIp[k].nMask);
            EXPECT_EQ(gateways.value(name, 0), adapter.stIp[k].nGateway);
        }
        EXPECT_STREQ(name == "lo" ? "Loopback" : "Virtual network adapter", adapter.chModel);
    }
}

} // namespace
} // namespace devicesenum::hostscan
