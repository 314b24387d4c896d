// Adapters and USB host controllers read from fixture trees of sysfs,
// procfs and pci.ids, with the files' malformed and missing cases.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

#include "hostscan/NetworkAdapters.h"
#include "hostscan/PciIds.h"
#include "hostscan/RouteTable.h"
#include "hostscan/UsbHostControllers.h"
#include "lotqr/testsupport/ScriptedCamera.h"
#include "lotqr/testsupport/TempDir.h"

namespace devicesenum::hostscan {
namespace {

using lotqr::test::Ipv4;

const char* const kPciIds = "# pci.ids excerpt\n"
                            "1028  Dell\n"
                            "8086  Intel Corporation\n"
                            "\t15b8  Ethernet Connection (4) I219-V\n"
                            "\t\t1028 085a  Dell Ethernet\n"
                            "\ta36d  Cannon Lake PCH USB 3.1 xHCI Host Controller\n"
                            "\tzz12  not hex\n"
                            "\t1e2d\n"
                            "10ec  Realtek\n"
                            "\t8168  RTL8111/8168 PCI Express Gigabit Ethernet controller\n"
                            "C 0c  Serial bus controller\n"
                            "\t03  USB controller\n";

const char* const kRoute = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                           "eth0\t0001A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
                           "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
                           "eth0\t00000000\tFE01A8C0\t0003\t0\t0\t200\t00000000\t0\t0\t0\n"
                           "usb0\t00000000\t0102A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"
                           "broken line\n"
                           "usb0\t00000000\tGG02A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";

// A fixture tree: <root>/sys, <root>/proc and <root>/pci.ids.
class HostTree {
public:
    HostTree()
    {
        m_roots.sysRoot = (m_dir.path() + "/sys").toStdString();
        m_roots.procRoot = (m_dir.path() + "/proc").toStdString();
        m_roots.pciIds = (m_dir.path() + "/pci.ids").toStdString();
    }
    void write(const QString& name, const QByteArray& bytes) { m_dir.write(name, bytes); }
    void link(const QString& name, const QString& target)
    {
        const QString path = m_dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_EQ(0, symlink(target.toLocal8Bit().constData(), path.toLocal8Bit().constData()));
    }
    // A network interface folder, optionally backed by a device folder.
    void netFolder(const QString& name, int ifindex, const QByteArray& speed = QByteArray())
    {
        write("sys/class/net/" + name + "/ifindex", QByteArray::number(ifindex) + "\n");
        if (!speed.isEmpty())
            write("sys/class/net/" + name + "/speed", speed);
    }
    void pciDevice(const QString& address, const QByteArray& classCode, const QByteArray& vendor,
                   const QByteArray& device)
    {
        const QString base = "sys/devices/pci0000:00/" + address + "/";
        write(base + "class", classCode + "\n");
        write(base + "vendor", vendor + "\n");
        write(base + "device", device + "\n");
        link("sys/bus/pci/devices/" + address, m_dir.filePath(base));
    }
    const HostScanRoots& roots() const { return m_roots; }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    lotqr::test::TempDir m_dir;
    HostScanRoots m_roots;
};

HostInterface Interface(const char* name, unsigned index, std::vector<std::pair<const char*, const char*>> addresses,
                        std::vector<uint8_t> mac, bool loopback = false)
{
    HostInterface host;
    host.name = name;
    host.index = index;
    host.loopback = loopback;
    for (const auto& [ip, mask] : addresses)
        host.addresses.push_back({Ipv4(ip), Ipv4(mask)});
    host.hardwareAddress = std::move(mac);
    return host;
}

class HostScan : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.write("pci.ids", kPciIds);
        tree.write("proc/net/route", kRoute);
        tree.netFolder("lo", 1);
        tree.netFolder("eth0", 2, "1000\n");
        tree.write("sys/class/net/eth0/ifalias", QByteArray(70, 'N') + "\n");
        tree.pciDevice("0000:00:1f.6", "0x020000", "0x8086", "0x15b8");
        tree.link("sys/class/net/eth0/device", tree.path("sys/devices/pci0000:00/0000:00:1f.6"));
        tree.netFolder("usb0", 4, "-1\n");
        tree.write("sys/devices/usb1/1-1:1.0/uevent", "");
        tree.link("sys/devices/usb1/1-1:1.0/driver", "../../../bus/usb/drivers/cdc_ether");
        tree.link("sys/class/net/usb0/device", tree.path("sys/devices/usb1/1-1:1.0"));
    }
    std::vector<OXA_NETWORK> Scan(const std::vector<HostInterface>& interfaces)
    {
        return NetworkAdapters(interfaces, tree.roots());
    }

    HostTree tree;
};

TEST_F(HostScan, AdaptersAreNamedDescribedAndAddressed)
{
    std::vector<std::pair<const char*, const char*>> seventeen;
    std::vector<std::string> texts;
    for (int i = 1; i <= 17; ++i)
        texts.push_back("192.168.1." + std::to_string(i));
    for (const std::string& text : texts)
        seventeen.emplace_back(text.c_str(), "255.255.255.0");
    const std::vector<OXA_NETWORK> adapters = Scan({
        Interface("lo", 1, {{"127.0.0.1", "255.0.0.0"}}, {0, 0, 0, 0, 0, 0}, true),
        Interface("eth0", 2, seventeen, {0x02, 0xFC, 0x00, 0x00, 0x00, 0x01}),
        Interface("veth9", 3, {}, {0x5A, 0x01, 0x02, 0x03, 0x04, 0xAB}),
        Interface("usb0", 4, {{"192.168.2.9", "255.255.255.0"}}, {0x02, 0, 0, 0, 0, 0x02}),
    });
    ASSERT_EQ(4u, adapters.size());

    const OXA_NETWORK& lo = adapters[0];
    EXPECT_STREQ("lo[127.0.0.1]", lo.chHumanReadableName);
    EXPECT_STREQ("Loopback", lo.chModel);
    EXPECT_STREQ("00-00-00-00-00-00", lo.chMac);
    EXPECT_EQ(0u, lo.nLinkSpeed) << "no speed file";
    EXPECT_EQ(1u, lo.ipNum);
    EXPECT_EQ(Ipv4("255.0.0.0"), lo.stIp[0].nMask);
    EXPECT_EQ(0, lo.NetId) << "ids are the pass's";

    const OXA_NETWORK& eth0 = adapters[1];
    EXPECT_EQ(std::string(63, 'N'), eth0.chHumanReadableName) << "70-character alias cut to 63 and a NUL";
    EXPECT_STREQ("Ethernet Connection (4) I219-V", eth0.chModel);
    EXPECT_STREQ("02-FC-00-00-00-01", eth0.chMac);
    EXPECT_EQ(1000u, eth0.nLinkSpeed);
    ASSERT_EQ(16u, eth0.ipNum) << "17 addresses give 16";
    for (unsigned i = 0; i < 16; ++i) {
        EXPECT_EQ(Ipv4(texts[i].c_str()), eth0.stIp[i].nIp);
        EXPECT_EQ(Ipv4("192.168.1.1"), eth0.stIp[i].nGateway) << "every entry carries the first gateway";
    }

    const OXA_NETWORK& veth = adapters[2];
    EXPECT_STREQ("veth9[0.0.0.0]", veth.chHumanReadableName);
    EXPECT_STREQ("Virtual network adapter", veth.chModel);
    EXPECT_STREQ("5A-01-02-03-04-AB", veth.chMac);
    EXPECT_EQ(1u, veth.ipNum);
    EXPECT_EQ(0u, veth.stIp[0].nIp);

    const OXA_NETWORK& usb = adapters[3];
    EXPECT_STREQ("usb0[192.168.2.9]", usb.chHumanReadableName);
    EXPECT_STREQ("cdc_ether", usb.chModel) << "no PCI ids: the driver's name";
    EXPECT_EQ(0u, usb.nLinkSpeed) << "speed -1: unknown";
    EXPECT_EQ(0u, usb.stIp[0].nGateway) << "its default route line is malformed or has no up flag";
}

TEST_F(HostScan, AFolderOfAnotherNamespaceIsNotRead)
{
    // The same name with another ifindex: the host's interface, not ours.
    const std::vector<OXA_NETWORK> adapters =
        Scan({Interface("eth0", 9, {{"10.0.0.2", "255.0.0.0"}}, {0x02, 0xFC, 0, 0, 0, 0x01})});
    ASSERT_EQ(1u, adapters.size());
    EXPECT_STREQ("eth0[10.0.0.2]", adapters[0].chHumanReadableName);
    EXPECT_STREQ("Virtual network adapter", adapters[0].chModel);
    EXPECT_EQ(0u, adapters[0].nLinkSpeed);
}

TEST_F(HostScan, UnreadableFilesShortenWhatIsKnown)
{
    QFile::remove(tree.path("proc/net/route"));
    QFile::remove(tree.path("pci.ids"));
    const std::vector<OXA_NETWORK> adapters =
        Scan({Interface("eth0", 2, {{"192.168.1.5", "255.255.255.0"}}, {0x02, 0xFC, 0, 0, 0, 0x01})});
    ASSERT_EQ(1u, adapters.size());
    EXPECT_EQ(0u, adapters[0].stIp[0].nGateway);
    EXPECT_STREQ("Virtual network adapter", adapters[0].chModel) << "no pci.ids and no driver link";
    EXPECT_TRUE(Scan({}).empty());
}

TEST(RouteTable, FirstDefaultRoutePerInterfaceThatIsUp)
{
    const std::map<std::string, uint32_t> gateways = DefaultGateways(kRoute);
    ASSERT_EQ(1u, gateways.size());
    EXPECT_EQ(Ipv4("192.168.1.1"), gateways.at("eth0"));

    const struct {
        const char* table;
        size_t routes;
    } odd[] = {
        {"", 0},
        {"header only", 0},
        {"h\neth0 00000000 0101A8C0 0003 0 0 0 00000000", 1},
        {"h\neth0 00000000 0101A8C0 0003 0 0 0", 0},            // too few fields
        {"h\neth0 00000000 10101A8C0 0003 0 0 0 00000000", 0},  // nine digits
        {"h\neth0 00000000 0101A8C0 0003 0 0 0 000000FF", 0},   // not a default route
        {"h\n\n\r\neth1\t00000000\t0101A8C0\t0001\t0\t0\t0\t00000000\r\n", 1},
    };
    for (const auto& c : odd)
        EXPECT_EQ(c.routes, DefaultGateways(c.table).size()) << c.table;
}

TEST(PciIds, DeviceNamesUnderTheirVendor)
{
    EXPECT_EQ("Ethernet Connection (4) I219-V", PciDeviceName(kPciIds, 0x8086, 0x15B8).value_or("-"));
    EXPECT_EQ("RTL8111/8168 PCI Express Gigabit Ethernet controller",
              PciDeviceName(kPciIds, 0x10EC, 0x8168).value_or("-"));
    EXPECT_FALSE(PciDeviceName(kPciIds, 0x1028, 0x15B8)) << "a device of another vendor";
    EXPECT_FALSE(PciDeviceName(kPciIds, 0x8086, 0x1028)) << "a subsystem line is no device";
    EXPECT_FALSE(PciDeviceName(kPciIds, 0x8086, 0x1E2D)) << "a device line without a name";
    EXPECT_FALSE(PciDeviceName(kPciIds, 0x0C03, 0x0003)) << "the class section holds no vendors";
    EXPECT_FALSE(PciDeviceName("", 0x8086, 0x15B8));
    EXPECT_EQ("Name", PciDeviceName("8086  Intel\r\n\t15b8  Name  \r\n", 0x8086, 0x15B8).value_or("-"));
    EXPECT_FALSE(PciDeviceName("8086\n\t15b8  Name\n", 0x8086, 0x15B8)) << "a vendor line without a name";
    EXPECT_FALSE(PciDeviceName("\t15b8  Name\n", 0x8086, 0x15B8)) << "a device line before any vendor";
}

TEST_F(HostScan, UsbHostControllersFromPciClass)
{
    tree.pciDevice("0000:00:14.0", "0x0c0330", "0x8086", "0xa36d");
    tree.write("sys/devices/pci0000:00/0000:00:14.0/subsystem_vendor", "0x1028\n");
    tree.write("sys/devices/pci0000:00/0000:00:14.0/subsystem_device", "0x085a\n");
    tree.write("sys/devices/pci0000:00/0000:00:14.0/revision", "0x10\n");
    tree.pciDevice("0000:00:1a.0", "0x0c0320", "0x8086", "0x1e2d"); // not named: prog-if 0x20
    tree.pciDevice("0000:00:1d.0", "0x0c0320", "0x8086", "0x1e2d"); // the same PCI id again
    tree.pciDevice("0000:00:1e.0", "0x0c0300", "0xzz", "0x1111");   // unreadable vendor: left out
    tree.pciDevice("0000:02:00.0", "0x0c0310", "0x1234", "0x5678"); // unknown device: OHCI

    const std::vector<OXA_STRUCT_USB_CONTROLLER> controllers = UsbHostControllers(tree.roots());
    ASSERT_EQ(4u, controllers.size()) << "the network controller and the unreadable one are not listed";
    EXPECT_STREQ("Cannon Lake PCH USB 3.1 xHCI Host Controller", controllers[0].chDescription);
    EXPECT_STREQ("0x8086", controllers[0].chVendorId);
    EXPECT_STREQ("0xA36D", controllers[0].chDeviceId);
    EXPECT_STREQ("0x85A1028", controllers[0].chSubSystemId);
    EXPECT_STREQ("0x10", controllers[0].chRevision);
    EXPECT_EQ(0, controllers[0].nControllerIndex);
    EXPECT_STREQ("EHCI USB host controller", controllers[1].chDescription);
    EXPECT_STREQ("0x1E2D", controllers[2].chDeviceId);
    EXPECT_STREQ("0x0", controllers[2].chSubSystemId);
    EXPECT_STREQ("OHCI USB host controller", controllers[3].chDescription);

    HostScanRoots nowhere = tree.roots();
    nowhere.sysRoot = tree.path("missing").toStdString();
    EXPECT_TRUE(UsbHostControllers(nowhere).empty());
}

TEST(MacText, UpperCasePairsJoinedByDashes)
{
    EXPECT_EQ("02-FC-00-00-00-01", MacText({0x02, 0xFC, 0, 0, 0, 0x01}));
    EXPECT_EQ("AB", MacText({0xAB}));
    EXPECT_EQ("", MacText({}));
}

} // namespace
} // namespace devicesenum::hostscan
