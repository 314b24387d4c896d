// Passes, events, ids, remote devices, filter and device states, through the
// exports, with the scripted camera interface loaded by the real factory.
#include <gtest/gtest.h>

#include <functional>

#include "CameraRecordFields.h"
#include "IdTables.h"
#include "PassScenario.h"

namespace devicesenum::test {
namespace {

using lotqr::test::Ipv4;
using lotqr::test::ScriptedDevice;
using lotqr::test::VisionSensorInfo;

ScriptedDevice Sensor(const char* serial, const char* ip = "192.168.1.20", const char* host = "192.168.1.5")
{
    ScriptedDevice device;
    device.info = VisionSensorInfo(serial, ip, host);
    return device;
}

OXA_STRUCT_CAMERA_INFO OtherTransport(uint32_t type, const char* serial)
{
    OXA_STRUCT_CAMERA_INFO info{};
    info.nTLayerType = type;
    CopyText(info.chSerialNumber, serial);
    CopyText(info.chModelName, "Other");
    return info;
}

OXA_STRUCT_CAMERA_INFO GigeInfo(const char* serial, const char* ip, const char* host, const char* mask = "255.255.255.0")
{
    OXA_STRUCT_CAMERA_INFO info = OtherTransport(OXA_TLAYER_GIGE, serial);
    SetSpecialU32(info, OXA_GIGE_POS_MAC_LOW, Ipv4(ip));
    SetSpecialU32(info, OXA_GIGE_POS_CURRENT_IP, Ipv4(ip));
    SetSpecialU32(info, OXA_GIGE_POS_SUBNET_MASK, Ipv4(mask));
    SetSpecialU32(info, OXA_GIGE_POS_NET_EXPORT, Ipv4(host));
    return info;
}

OXA_STRUCT_CAMERA_INFO UsbInfo(const char* serial, uint32_t version, uint32_t ready)
{
    OXA_STRUCT_CAMERA_INFO info = OtherTransport(OXA_TLAYER_USB, serial);
    SetSpecialU32(info, OXA_USB_POS_USB_VERSION, version);
    SetSpecialU32(info, OXA_USB_POS_READY, ready);
    return info;
}

OXA_NETWORK Eth0(const char* mask = "255.255.255.0")
{
    return Adapter("eth0", "192.168.1.5", mask, "02-FC-00-00-00-01", "192.168.1.1");
}

OXA_DEVICESENUM_FILTER Filter(int firstMode, const char* firstInclude, int secondMode, const char* secondExclude)
{
    OXA_DEVICESENUM_FILTER filter{};
    filter.nFirstMode = firstMode;
    CopyText(filter.chFirstInclude, firstInclude);
    filter.nSecondMode = secondMode;
    CopyText(filter.chSecondExclude, secondExclude);
    return filter;
}

// One step of a scenario: an action (which may run a pass) and the trace it gives.
struct Step {
    std::string what;
    std::function<std::string(PassScenario&)> run;
    std::string expected;
};

Step PassStep(const std::string& what, std::string expected, int flag = 1,
              std::function<void(PassScenario&)> before = nullptr)
{
    return {what,
            [flag, before](PassScenario& s) {
                if (before)
                    before(s);
                return s.Pass(flag);
            },
            std::move(expected)};
}

struct Scenario {
    std::string name;
    unsigned int flags;
    bool untypedAsGige;
    std::function<void(PassScenario&)> setup;
    std::vector<Step> steps;
};

const char* const kEth0 = "eth0[192.168.1.5]#n1";

std::string Net(const char* word, const char* adapter = kEth0)
{
    return std::string(word) + adapter;
}

std::vector<Scenario> Scenarios()
{
    const auto eth0WithSn01 = [](PassScenario& s) {
        s.Host().Set({Eth0()});
        s.Network().AddDevice(Sensor("SN01"));
    };
    const std::string seen = Net("net:");
    static int interfaceToken = 0; // an opaque GenTL interface handle
    return {
        {"PassesThenUnplug", OXA_TLAYER_VS, false, eth0WithSn01,
         {PassStep("first pass", "start " + Net("new-net:") + " new:SN01@25#d1 end:0"),
          PassStep("second pass", "start " + seen + " seen:SN01@25#d1 end:0"),
          PassStep("camera unplugged", "start " + seen + " gone:SN01@25#d1 end:0", 1,
                   [](PassScenario& s) { s.Network().RemoveDevice("SN01"); }),
          PassStep("adapter gone", "start " + Net("gone-net:") + " end:0", 1,
                   [](PassScenario& s) { s.Host().Set({}); })}},
        {"FailedEnumerationKeepsEverything", OXA_TLAYER_VS, false, eth0WithSn01,
         {PassStep("first pass", "start " + Net("new-net:") + " new:SN01@25#d1 end:0"),
          PassStep("enumeration fails", "start " + seen + " end:90006100", 1,
                   [](PassScenario& s) {
                       s.Network().SetEnumResult(static_cast<int>(0x90006100u));
                       s.Network().RemoveDevice("SN01");
                   }),
          PassStep("enumeration back", "start " + seen + " seen:SN01@25#d1 end:0", 1, [](PassScenario& s) {
              s.Network().SetEnumResult(0);
              s.Network().AddDevice(Sensor("SN01"));
          })}},
        {"ReportFoundOffThenOn", OXA_TLAYER_VS, false, eth0WithSn01,
         {PassStep("first pass", "start " + Net("new-net:") + " new:SN01@25#d1 end:0"),
          PassStep("flag 0", "start " + seen + " gone:SN01@25#d1 end:0", 0),
          PassStep("flag 0 again", "start " + seen + " end:0", 0),
          PassStep("flag 1: the old id again", "start " + seen + " new:SN01@25#d1 end:0", 1)}},
        {"RemoteAddOfListedAndSilentAddresses", OXA_TLAYER_VS, false, eth0WithSn01,
         {PassStep("first pass", "start " + Net("new-net:") + " new:SN01@25#d1 end:0"),
          {"listed address", [](PassScenario& s) { return s.AddRemote("192.168.1.20"); }, "=#d1"},
          {"silent address", [](PassScenario& s) { return s.AddRemote("10.0.0.9"); }, "=-1"}}},
        {"RemoteCameraGoesSilent", OXA_TLAYER_VS, false,
         [eth0WithSn01](PassScenario& s) {
             eth0WithSn01(s);
             ScriptedDevice routed = Sensor("SN09", "10.1.0.9");
             routed.listed = false;
             routed.accessible = false;
             s.Network().AddDevice(routed);
         },
         {PassStep("first pass", "start " + Net("new-net:") + " new:SN01@25#d1 end:0"),
          {"added by address, never not reachable", [](PassScenario& s) { return s.AddRemote("10.1.0.9"); },
           "new:SN09@26#d2 =#d2"},
          PassStep("probed each pass", "start " + seen + " seen:SN01@25#d1 seen:SN09@26#d2 end:0"),
          PassStep("silent: gone", "start " + seen + " seen:SN01@25#d1 gone:SN09@26#d2 end:0", 1,
                   [](PassScenario& s) {
                       s.Network().ChangeDevice("SN09", [](ScriptedDevice& d) { d.answersUnicast = false; });
                   }),
          PassStep("forgotten: not probed again", "start " + seen + " seen:SN01@25#d1 end:0", 1,
                   [](PassScenario& s) {
                       s.Network().ChangeDevice("SN09", [](ScriptedDevice& d) { d.answersUnicast = true; });
                       s.Network().ClearCalls();
                   }),
          {"no probe of the forgotten address",
           [](PassScenario& s) { return std::to_string(s.Network().CountCalls("GetDeviceInfo 10.1.0.9")); }, "0"},
          {"added again by address", [](PassScenario& s) { return s.AddRemote("10.1.0.9"); }, "new:SN09@26#d2 =#d2"},
          PassStep("listed once", "start " + seen + " seen:SN01@25#d1 seen:SN09@26#d2 end:0", 1,
                   [](PassScenario& s) { s.Network().ClearCalls(); }),
          {"probed once in that pass",
           [](PassScenario& s) { return std::to_string(s.Network().CountCalls("GetDeviceInfo 10.1.0.9")); }, "1"}}},
        {"RemoteRemoval", OXA_TLAYER_VS, false,
         [](PassScenario& s) {
             s.Host().Set({Eth0()});
             ScriptedDevice routed = Sensor("SN09", "10.1.0.9");
             routed.listed = false;
             s.Network().AddDevice(routed);
         },
         {{"added", [](PassScenario& s) { return s.AddRemote("10.1.0.9"); }, "new:SN09@25#d1 =#d1"},
          {"removed", [](PassScenario& s) { return s.RemoveRemote(*s.LastDevice("SN09")); }, "gone:SN09@25#d1"},
          PassStep("no longer probed", "start " + Net("new-net:") + " end:0")}},
        {"SecondCreateRenumbersAdapters", OXA_TLAYER_VS, false,
         [](PassScenario& s) { s.Host().Set({Eth0(), Adapter("eth1", "10.0.0.5", "255.0.0.0", "02-FC-00-00-00-02")}); },
         {PassStep("first pass", "start " + Net("new-net:") + " new-net:eth1[10.0.0.5]#n2 end:0"),
          PassStep("eth0 gone", "start net:eth1[10.0.0.5]#n2 " + Net("gone-net:") + " end:0", 1,
                   [](PassScenario& s) { s.Host().Set({Adapter("eth1", "10.0.0.5", "255.0.0.0", "02-FC-00-00-00-02")}); }),
          PassStep("another enumerator came and went",
                   "start new-net:eth1[10.0.0.5]#n1 gone-net:eth1[10.0.0.5]#n2 end:0", 1, [](PassScenario&) {
                       void* other = nullptr;
                       OXA_DEVICESENUM_Create(&other, OXA_INTERFACE_CAMERA, OXA_TLAYER_VS, false);
                       OXA_DEVICESENUM_Destroy(other);
                   })}},
        {"OneCameraThroughTwoAdapters", OXA_TLAYER_VS, false,
         [](PassScenario& s) {
             s.Host().Set({Adapter("eth0", "192.168.1.5", "255.255.0.0", "02-FC-00-00-00-01"),
                           Adapter("eth1", "192.168.2.5", "255.255.0.0", "02-FC-00-00-00-02")});
             ScriptedDevice first = Sensor("SN01");
             first.info.SpecialInfo.stVsInfo.nCurrentSubNetMask = Ipv4("255.255.0.0");
             ScriptedDevice second = first;
             second.info.SpecialInfo.stVsInfo.nNetExport = Ipv4("192.168.2.5");
             s.Network().AddDevice(first);
             s.Network().AddDevice(first); // reported twice: collected once
             s.Network().AddDevice(second);
         },
         {PassStep("two keys, two ids",
                   "start " + Net("new-net:") + " new-net:eth1[192.168.2.5]#n2 new:SN01@25#d1 new:SN01@25#d2 end:0")}},
        {"FilterGroups", OXA_TLAYER_VS, false,
         [](PassScenario& s) {
             s.Host().Set({Eth0()});
             ScriptedDevice other = Sensor("SN02", "192.168.1.21");
             CopyText(other.info.chModelName, "VK300");
             CopyText(other.info.SpecialInfo.stVsInfo.chManufacturerName, "");
             s.Network().AddDevice(Sensor("SN01"));
             s.Network().AddDevice(other);
         },
         {PassStep("no filter", "start " + Net("new-net:") + " new:SN01@25#d1 new:SN02@25#d2 end:0"),
          PassStep("second group excludes VK300: gone", "start " + seen + " seen:SN01@25#d1 gone:SN02@25#d2 end:0", 1,
                   [](PassScenario& s) {
                       const OXA_DEVICESENUM_FILTER f = Filter(0, "", OXA_DEVICESENUM_FILTER_EXCLUDE, "VK300");
                       OXA_DEVICESENUM_SetFilter(s.Handle(), &f);
                   }),
          PassStep("first group includes the empty maker only, second off",
                   "start " + seen + " new:SN02@25#d2 gone:SN01@25#d1 end:0", 1,
                   [](PassScenario& s) {
                       const OXA_DEVICESENUM_FILTER f = Filter(OXA_DEVICESENUM_FILTER_INCLUDE, "", 0, "");
                       OXA_DEVICESENUM_SetFilter(s.Handle(), &f);
                   }),
          PassStep("lists grow: LOTQR included as well", "start " + seen + " new:SN01@25#d1 seen:SN02@25#d2 end:0", 1,
                   [](PassScenario& s) {
                       const OXA_DEVICESENUM_FILTER f = Filter(OXA_DEVICESENUM_FILTER_INCLUDE, "LOTQR", 0, "");
                       OXA_DEVICESENUM_SetFilter(s.Handle(), &f);
                   })}},
        {"GenTLProducer", OXA_TLAYER_GENTL, false,
         [](PassScenario& s) {
             OXA_STRUCT_GENTL_INTERFACE genTL{};
             CopyText(genTL.chInterfaceId, "IF-A");
             CopyText(genTL.chInterfaceKey, "K");
             OXA_STRUCT_CAMERA_INFO device = OtherTransport(OXA_TLAYER_GENTL, "G1");
             std::memcpy(device.SpecialInfo.chReserved + OXA_GENTL_POS_INTERFACE_ID, "IF-A", 4);
             s.Network().SetGenTLInterfaces(0, {genTL});
             s.Network().SetGenTLDevices(&interfaceToken, 0, {device});
             OXA_DEVICESENUM_SetCtiPath(s.Handle(), "/opt/producer.cti");
         },
         {PassStep("interfaces, no handle: no devices", "start new-net:IF-A#g1 end:0"),
          PassStep("handle registered", "start net:IF-A#g1 new:G1@21#d1 end:0", 1,
                   [](PassScenario& s) {
                       OXA_DEVICESENUM_SetGenTLInterfaceHandle(s.Handle(), s.InterfaceId("IF-A"), &interfaceToken);
                   }),
          PassStep("capital extension: no producer", "start gone-net:IF-A#g1 gone:G1@21#d1 end:0", 1,
                   [](PassScenario& s) { OXA_DEVICESENUM_SetCtiPath(s.Handle(), "/opt/producer.CTI"); })}},
        {"GenTLWithoutProducer", OXA_TLAYER_GENTL, false, nullptr, {PassStep("empty path", "start end:0")}},
        {"UsbControllerPass", OXA_TLAYER_USB, false,
         [](PassScenario& s) {
             s.Host().Set({}, {UsbController("xHCI", "0x1E31"), UsbController("xHCI", "0x1E31"),
                               UsbController("EHCI", "0x1E2D")});
         },
         {PassStep("numbered", "start new-net:xHCI/1 new-net:xHCI/2 new-net:EHCI/3 end:0"),
          PassStep("one device id, one previous record", "start net:xHCI/1 net:xHCI/1 net:EHCI/3 end:0"),
          PassStep("EHCI gone", "start net:xHCI/1 net:xHCI/1 gone-net:EHCI/3 end:0", 1, [](PassScenario& s) {
              s.Host().Set({}, {UsbController("xHCI", "0x1E31"), UsbController("xHCI", "0x1E31")});
          })}},
        {"UntypedAsGige", OXA_TLAYER_GIGE | OXA_TLAYER_VS, true,
         [](PassScenario& s) {
             ScriptedDevice untyped;
             untyped.info = OtherTransport(0, "U1");
             s.Network().AddDevice(untyped);
         },
         {PassStep("type 0 counts as GigE", "start new:U1@1#d1 end:0")}},
    };
}

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class PassEngine : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override { lotqr::test::ScriptedCameraNetwork::Instance().Reset(); }
};

TEST_P(PassEngine, Trace)
{
    const Scenario& scenario = GetParam();
    PassScenario s(scenario.flags, scenario.untypedAsGige);
    ASSERT_TRUE(s.Ready());
    if (scenario.setup)
        scenario.setup(s);
    for (const Step& step : scenario.steps)
        EXPECT_EQ(step.expected, step.run(s)) << step.what;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PassEngine, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

// Device states, one device per row; "-" for no access query.
struct StateRow {
    std::string name;
    unsigned int flags;
    std::function<void(PassScenario&, ScriptedDevice&)> setup;
    int state;
    std::string accessQuery;
};

std::vector<StateRow> StateRows()
{
    const auto vs = [](const char* host, bool accessible) {
        return [host, accessible](PassScenario& s, ScriptedDevice& d) {
            d.info = VisionSensorInfo("S", "192.168.1.20", host);
            d.accessible = accessible;
            s.Host().Set({Eth0()});
        };
    };
    const auto gige = [](const char* host, bool accessible, const char* destination = nullptr) {
        return [=](PassScenario& s, ScriptedDevice& d) {
            d.info = GigeInfo("S", "192.168.1.20", host);
            d.accessible = accessible;
            if (destination) {
                s.Network().SetQueryDeviceFlag(0, true);
                d.streamDestination = Ipv4(destination);
                d.streamHostPort = 50010;
            }
            s.Host().Set({Eth0()});
        };
    };
    const auto usb = [](uint32_t version, uint32_t ready, bool accessible) {
        return [=](PassScenario&, ScriptedDevice& d) {
            d.info = UsbInfo("S", version, ready);
            d.accessible = accessible;
        };
    };
    const auto other = [](uint32_t type) {
        return [type](PassScenario&, ScriptedDevice& d) { d.info = OtherTransport(type, "S"); };
    };
    return {
        {"VsFree", OXA_TLAYER_VS, vs("192.168.1.5", true), 25, "IsDeviceAccessable S 1"},
        {"VsInUse", OXA_TLAYER_VS, vs("192.168.1.5", false), 26, "IsDeviceAccessable S 1"},
        {"VsBehindNoAdapterOutsideSubnet", OXA_TLAYER_VS, vs("10.9.9.9", true), 27, "-"},
        {"VsBehindNoAdapterInsideSubnet", OXA_TLAYER_VS, vs("192.168.1.99", true), 25, "IsDeviceAccessable S 1"},
        {"VsOutsideAdapterMask", OXA_TLAYER_VS,
         [](PassScenario& s, ScriptedDevice& d) {
             d.info = VisionSensorInfo("S", "192.168.1.200", "192.168.1.5");
             s.Host().Set({Eth0("255.255.255.128")});
         },
         27, "-"},
        {"GigeFree", OXA_TLAYER_GIGE, gige("192.168.1.5", true), 1, "IsDeviceAccessable S 3"},
        {"GigeInUseWithoutMonitorSupport", OXA_TLAYER_GIGE, gige("192.168.1.5", false), 2, "IsDeviceAccessable S 3"},
        {"GigeMulticast", OXA_TLAYER_GIGE, gige("192.168.1.5", false, "239.1.2.3"), 6, "IsDeviceAccessable S 3"},
        {"GigeUnicastStream", OXA_TLAYER_GIGE, gige("192.168.1.5", false, "192.168.1.5"), 2, "IsDeviceAccessable S 3"},
        {"GigeNotReachable", OXA_TLAYER_GIGE, gige("10.9.9.9", true), 3, "-"},
        {"GigeExemptFromReachability", OXA_TLAYER_GIGE,
         [gige](PassScenario& s, ScriptedDevice& d) {
             gige("10.9.9.9", true)(s, d);
             SetSpecialU32(d.info, OXA_GIGE_POS_REACH_EXEMPT, 1);
         },
         1, "IsDeviceAccessable S 3"},
        {"Usb3Free", OXA_TLAYER_USB, usb(0x300, 1, true), 8, "IsDeviceAccessable S 3"},
        {"Usb3InUse", OXA_TLAYER_USB, usb(0x310, 1, false), 9, "IsDeviceAccessable S 3"},
        {"Usb3NotReady", OXA_TLAYER_USB, usb(0x300, 0, true), 12, "-"},
        {"Usb2Free", OXA_TLAYER_USB, usb(0x200, 1, true), 13, "IsDeviceAccessable S 3"},
        {"Usb2InUse", OXA_TLAYER_USB, usb(0x200, 1, false), 14, "IsDeviceAccessable S 3"},
        {"Usb2NotReady", OXA_TLAYER_USB, usb(0x200, 0, true), 17, "-"},
        {"CameraLink", OXA_TLAYER_CAMERALINK, other(OXA_TLAYER_CAMERALINK), 18, "-"},
        {"TypeTwo", 2, other(2), 0, "-"},
        {"TypeThirtyTwo", 32, other(32), 0, "-"},
    };
}

void PrintTo(const StateRow& row, std::ostream* out)
{
    *out << row.name;
}

class DeviceStates : public ::testing::TestWithParam<StateRow> {
protected:
    void SetUp() override { lotqr::test::ScriptedCameraNetwork::Instance().Reset(); }
};

TEST_P(DeviceStates, StateAndAccessQuery)
{
    const StateRow& row = GetParam();
    PassScenario s(row.flags);
    ASSERT_TRUE(s.Ready());
    ScriptedDevice device;
    row.setup(s, device);
    s.Network().AddDevice(device);
    ASSERT_NE("", s.Pass());
    const OXA_STRUCT_DEVICE_INFO* found = s.LastDevice("S");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(row.state, found->nDeviceState);
    const int queries = s.Network().CountCalls("IsDeviceAccessable");
    if (row.accessQuery == "-") {
        EXPECT_EQ(0, queries);
    } else {
        EXPECT_EQ(1, queries);
        EXPECT_EQ(1, s.Network().CountCalls(row.accessQuery));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, DeviceStates, ::testing::ValuesIn(StateRows()),
                         [](const ::testing::TestParamInfo<StateRow>& info) { return info.param.name; });

TEST(DeviceStatesDetail, MulticastTestReadsTheStreamNodesOnAFreshMonitorInterface)
{
    lotqr::test::ScriptedCameraNetwork::Instance().Reset();
    PassScenario s(OXA_TLAYER_GIGE);
    ASSERT_TRUE(s.Ready());
    ScriptedDevice device;
    for (const StateRow& row : StateRows()) {
        if (row.name == "GigeMulticast")
            row.setup(s, device);
    }
    s.Network().AddDevice(device);
    const int before = s.Network().LiveInterfaces();
    ASSERT_NE("", s.Pass());
    const std::vector<std::string> expected = {"EnumDevices 1 0",          "IsDeviceAccessable S 3",
                                               "QueryDeviceFlag S",        "SetDeviceInfo 192.168.1.20",
                                               "OpenDevice 7",             "GetIntegerNodeValue GevSCDA",
                                               "GetIntegerNodeValue GevSCPHostPort", "CloseDevice"};
    EXPECT_EQ(expected, s.Network().Calls());
    EXPECT_EQ(before, s.Network().LiveInterfaces()) << "the fresh interface is released";
    const OXA_STRUCT_DEVICE_INFO* found = s.LastDevice("S");
    ASSERT_NE(nullptr, found);
    EXPECT_EQ(Ipv4("239.1.2.3"), SpecialU32(found->stCameraInfo, OXA_GIGE_POS_STREAM_DEST));
    EXPECT_EQ(50010u, SpecialU32(found->stCameraInfo, OXA_GIGE_POS_STREAM_PORT));
}

TEST(Attachments, DevicesCarryTheAdapterOrInterfaceTheyWereFoundOn)
{
    lotqr::test::ScriptedCameraNetwork::Instance().Reset();
    PassScenario s(OXA_TLAYER_VS);
    ASSERT_TRUE(s.Ready());
    s.Host().Set({Adapter("eth9", "10.0.0.5", "255.0.0.0", "02-FC-00-00-00-09"), Eth0()});
    s.Network().AddDevice(Sensor("SN01"));
    s.Network().AddDevice(Sensor("SN02", "192.168.7.7", "192.168.7.1")); // host address on no adapter
    ASSERT_NE("", s.Pass());

    const OXA_STRUCT_DEVICE_NETWORK& attached = s.LastDevice("SN01")->stDeviceNetwork;
    EXPECT_EQ(1, attached.bFound);
    EXPECT_STREQ("eth0[192.168.1.5]", attached.chHumanReadableName);
    EXPECT_STREQ("02-FC-00-00-00-01", attached.chMac);
    EXPECT_EQ(Ipv4("192.168.1.5"), attached.nIp);
    EXPECT_EQ(Ipv4("255.255.255.0"), attached.nMask);
    EXPECT_EQ(Ipv4("192.168.1.1"), attached.nGateway);

    const OXA_STRUCT_DEVICE_NETWORK& none = s.LastDevice("SN02")->stDeviceNetwork;
    EXPECT_EQ(0, none.bFound);
    EXPECT_EQ(1000u, none.nLinkSpeed);
    EXPECT_STREQ("", none.chMac);
}

TEST(Keys, DeviceKeysAndIdsPerTable)
{
    OXA_STRUCT_CAMERA_INFO vs = VisionSensorInfo("S1", "1.2.3.4", "0.0.0.3");
    vs.SpecialInfo.stVsInfo.nMacAddrHigh = 1;
    vs.SpecialInfo.stVsInfo.nMacAddrLow = 2;
    EXPECT_EQ("VS:S1112123", DeviceKey(vs));
    EXPECT_EQ("USB:U1", DeviceKey(OtherTransport(OXA_TLAYER_USB, "U1")));
    EXPECT_EQ("", DeviceKey(OtherTransport(2, "X")));

    // A serial that fills its whole array is read bounded.
    OXA_STRUCT_CAMERA_INFO full = OtherTransport(OXA_TLAYER_USB, "");
    std::memset(full.chSerialNumber, 'A', sizeof full.chSerialNumber);
    std::memset(full.chDeviceVersion, 'B', sizeof full.chDeviceVersion);
    EXPECT_EQ("USB:" + std::string(64, 'A'), DeviceKey(full));

    IdTables tables;
    EXPECT_EQ(1, tables.DeviceId(GigeInfo("G1", "192.168.1.20", "192.168.1.5")));
    EXPECT_EQ(10002, tables.DeviceId(vs));
    EXPECT_EQ(10002, tables.DeviceId(vs)) << "a known key keeps its id";
    OXA_STRUCT_GENTL_INTERFACE genTL{};
    CopyText(genTL.chInterfaceId, "IF");
    EXPECT_EQ(70001, tables.GenTLInterfaceId(genTL));
    EXPECT_EQ(80001, tables.AdapterId("02-FC-00-00-00-01"));
    EXPECT_EQ(80002, tables.AdapterId("02-FC-00-00-00-02"));
    tables.ClearAdapterIds();
    EXPECT_EQ(80001, tables.AdapterId("02-FC-00-00-00-02"));
}

} // namespace
} // namespace devicesenum::test
