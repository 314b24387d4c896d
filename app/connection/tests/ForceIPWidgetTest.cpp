// The IP configuration dialog: field checks and markers as the user types
// and switches methods, the OK road with its question and ping, and closing
// while a ping runs. The ping is a stand-in script; message boxes answer at
// once through the widget library's hook.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <memory>
#include <vector>

#include "ConnectionTestSupport.h"
#include "OxaCamDefine.h"
#include "TqLoForceIPWidget.h"
#include "ZEVCustomLineEdit.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomRadioButton.h"
#include "ZevTools.h"

namespace {

using lotqr::connection::test::PingStub;

constexpr const char* kInvalid = "Make sure the IP address is valid.";
constexpr const char* kAddressMismatch = "Camera IP address mismatches with camera gateway.";
constexpr const char* kGatewayMismatch = "Camera gateway mismatches with camera IP address.";
constexpr const char* kBadMask = "Check subnet mask.";
constexpr const char* kAddressAway = "This IP address is not accessible. Continue?";
constexpr const char* kMaskDiffers = "The subnet mask of camera is not the same as the subnet mask of NIC.";
constexpr const char* kGatewayAway = "The camera gateway is not accessible. Continue?";

quint32 ForceIp(const char* text)
{
    return TQRInterface::strIP2IntIP(QString::fromLatin1(text));
}

// A camera found through the adapter 192.168.1.10/24.
IP_CONFIG_INFO Camera(quint32 ipCfg, const char* ip = "0.0.0.0", const char* mask = "0.0.0.0",
                      const char* gateway = "0.0.0.0")
{
    IP_CONFIG_INFO info;
    info.nIpCfg = ipCfg;
    info.nIp = ForceIp(ip);
    info.nSubnetMask = ForceIp(mask);
    info.nGateway = ForceIp(gateway);
    info.nHostIp = ForceIp("192.168.1.10");
    info.nHostSubnetMask = ForceIp("255.255.255.0");
    return info;
}

const IP_CONFIG_INFO kDhcpCamera = Camera(0x6);
const IP_CONFIG_INFO kFarStaticCamera = Camera(0x5, "10.0.0.5", "255.0.0.0", "10.0.0.1");
const IP_CONFIG_INFO kNearStaticCamera = Camera(0x5, "192.168.1.20", "255.255.255.0", "192.168.1.1");

enum class Act { Address, Mask, Gateway, Static, Lla };
struct Step {
    Act act;
    const char* text = nullptr;
};

struct MarkerState {
    int level = 0; // 0 hidden, 1 warning, 2 error
    const char* tip = nullptr;
};

struct DialogCase {
    const char* name;
    IP_CONFIG_INFO info;
    std::vector<Step> steps;
    const char* address; // null: not checked
    const char* mask;
    const char* gateway;
    ipconfig::Method checked;
    bool rowsEnabled;
    bool okEnabled;
    MarkerState markers[3];
};

void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

class ForceIPDialog : public ::testing::Test {
protected:
    void Open(const IP_CONFIG_INFO& info)
    {
        dialog = std::make_unique<TqLoForceIPWidget>();
        ASSERT_TRUE(dialog->InitUi());
        dialog->SetIpConfigInfo(info);
    }
    bool OkEnabled() const { return dialog->cButton(ZEVCustomMainWindow::OkIndex)->isEnabled(); }
    int MarkerLevel(int field) const
    {
        ZEVCustomPushButton* marker = dialog->Marker(field);
        if (marker->isHidden())
            return 0;
        return marker->cAttributeValue(QStringLiteral("BackgroundImage")).contains(QLatin1String("ResultMedium")) ? 1
                                                                                                                  : 2;
    }
    // Runs OK and waits until a ping it started has been answered.
    void PressOkAndWaitForPing()
    {
        dialog->cOnOKClicked();
        ASSERT_TRUE(QTest::qWaitFor([this] { return OkEnabled(); }, 20000)) << "the ping never ended";
    }

    ZEVCustomModalHook hook;
    PingStub ping;
    std::unique_ptr<TqLoForceIPWidget> dialog;
};

class ForceIPDialogCases : public ForceIPDialog, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(ForceIPDialogCases, FieldsMarkersAndOk)
{
    const DialogCase& c = GetParam();
    Open(c.info);
    for (const Step& step : c.steps) {
        switch (step.act) {
        case Act::Address: dialog->AddressEdit()->setText(QLatin1String(step.text)); break;
        case Act::Mask: dialog->MaskEdit()->setText(QLatin1String(step.text)); break;
        case Act::Gateway: dialog->GatewayEdit()->setText(QLatin1String(step.text)); break;
        case Act::Static: dialog->StaticRadio()->click(); break;
        case Act::Lla: dialog->LlaRadio()->click(); break;
        }
    }
    const std::pair<const char*, ZEVCustomLineEdit*> texts[] = {
        {c.address, dialog->AddressEdit()}, {c.mask, dialog->MaskEdit()}, {c.gateway, dialog->GatewayEdit()}};
    for (const auto& [expected, edit] : texts) {
        if (expected) {
            EXPECT_EQ(edit->text().toStdString(), expected);
        }
    }
    EXPECT_EQ(dialog->StaticRadio()->isChecked(), c.checked == ipconfig::Method::Static);
    EXPECT_EQ(dialog->DhcpRadio()->isChecked(), c.checked == ipconfig::Method::Dhcp);
    EXPECT_EQ(dialog->LlaRadio()->isChecked(), c.checked == ipconfig::Method::LinkLocal);
    EXPECT_EQ(dialog->AddressEdit()->isEnabled(), c.rowsEnabled);
    EXPECT_EQ(dialog->GatewayEdit()->isEnabled(), c.rowsEnabled);
    EXPECT_EQ(OkEnabled(), c.okEnabled);
    for (int field = 0; field < 3; ++field) {
        EXPECT_EQ(MarkerLevel(field), c.markers[field].level) << "marker " << field;
        if (c.markers[field].tip) {
            EXPECT_EQ(dialog->Marker(field)->toolTip().toStdString(), c.markers[field].tip) << "marker " << field;
        }
    }
    EXPECT_EQ(hook.count(), 0) << "typing never opens a box";
}

using ipconfig::Method;
const MarkerState kHidden{};

INSTANTIATE_TEST_SUITE_P(
    Adapter192, ForceIPDialogCases,
    ::testing::Values(
        // name, camera, typed or clicked, texts (null: unchecked), method, rows, OK, markers
        DialogCase{"DhcpCamera", kDhcpCamera, {}, "192.168.1.", "255.255.255.0", "192.168.1.254", Method::Dhcp,
                   false, true, {kHidden, kHidden, kHidden}},
        DialogCase{"LinkLocalCamera", Camera(0x4), {}, "192.168.1.", nullptr, nullptr, Method::LinkLocal, false,
                   true, {kHidden, kHidden, kHidden}},
        // Only the prefix is proposed; the incomplete address cannot match the gateway.
        DialogCase{"FarStaticCamera", kFarStaticCamera, {}, "192.168.1.", "255.255.255.0", "192.168.1.254",
                   Method::Static, true, false, {{2, kInvalid}, kHidden, {2, kGatewayMismatch}}},
        DialogCase{"FarStaticCameraCompleted", kFarStaticCamera, {{Act::Address, "192.168.1.30"}}, "192.168.1.30",
                   nullptr, nullptr, Method::Static, true, true, {kHidden, kHidden, kHidden}},
        DialogCase{"NearStaticCamera", kNearStaticCamera, {}, "192.168.1.20", "255.255.255.0", "192.168.1.1",
                   Method::Static, true, true, {kHidden, kHidden, kHidden}},
        DialogCase{"GatewayOutsideTheSubnet", kNearStaticCamera, {{Act::Gateway, "192.168.2.1"}}, nullptr, nullptr,
                   nullptr, Method::Static, true, false, {{2, kAddressMismatch}, kHidden, {2, kGatewayMismatch}}},
        DialogCase{"GatewayCorrectedAgain", kNearStaticCamera,
                   {{Act::Gateway, "192.168.2.1"}, {Act::Gateway, "192.168.1.254"}}, nullptr, nullptr, nullptr,
                   Method::Static, true, true, {kHidden, kHidden, kHidden}},
        DialogCase{"AllOnesMaskRefused", kNearStaticCamera, {{Act::Mask, "255.255.255.255"}}, nullptr, nullptr,
                   nullptr, Method::Static, true, false, {{2, kAddressMismatch}, {2, kBadMask}, {2, kGatewayMismatch}}},
        DialogCase{"AllZeroMaskRefused", kNearStaticCamera, {{Act::Mask, "0.0.0.0"}}, nullptr, nullptr, nullptr,
                   Method::Static, true, false, {kHidden, {2, kBadMask}, kHidden}},
        DialogCase{"OtherMaskThanTheAdapter", kNearStaticCamera, {{Act::Mask, "255.255.0.0"}}, nullptr, nullptr,
                   nullptr, Method::Static, true, true, {kHidden, {1, kMaskDiffers}, kHidden}},
        DialogCase{"AnotherNetworkWarns", kNearStaticCamera,
                   {{Act::Gateway, "192.168.2.1"}, {Act::Address, "192.168.2.20"}}, nullptr, nullptr, nullptr,
                   Method::Static, true, true, {{1, kAddressAway}, kHidden, {1, kGatewayAway}}},
        DialogCase{"LinkLocalHidesMarkers", kFarStaticCamera, {{Act::Lla}}, nullptr, nullptr, nullptr,
                   Method::LinkLocal, false, true, {kHidden, kHidden, kHidden}},
        DialogCase{"StaticAgainRestoresThem", kFarStaticCamera, {{Act::Lla}, {Act::Static}}, nullptr, nullptr,
                   nullptr, Method::Static, true, false, {{2, kInvalid}, kHidden, {2, kGatewayMismatch}}}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

TEST_F(ForceIPDialog, HintNamesTheAdapterRange)
{
    IP_CONFIG_INFO info = kDhcpCamera;
    info.nHostIp = ForceIp("10.1.2.3");
    Open(info);
    EXPECT_EQ(dialog->HintText(),
              QStringLiteral("Edit the IP address to connect to the camera.\n10.1.2.1 - 10.1.2.254"));
}

TEST_F(ForceIPDialog, DhcpIsAcceptedWithBothFlagsClear)
{
    Open(kDhcpCamera);
    dialog->cOnOKClicked();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    IP_CONFIG_INFO out = kDhcpCamera;
    dialog->GetIpConfigInfo(out);
    EXPECT_EQ(out.nIpCfg, OXA_IP_CFG_DHCP);
    EXPECT_EQ(out.bTypeChanged, 0);
    EXPECT_EQ(out.bAddressChanged, 0);
    EXPECT_TRUE(ping.Pinged().isEmpty()) << "only a static address is pinged";
}

TEST_F(ForceIPDialog, TheCameraKeepingItsOwnAddressIsPingedAndAccepted)
{
    ping.Answer(QStringLiteral("192.168.1.20")); // the camera itself answers
    Open(kNearStaticCamera);
    PressOkAndWaitForPing();
    EXPECT_EQ(ping.Pinged(), QStringList{QStringLiteral("192.168.1.20")});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(hook.count(), 0);
    IP_CONFIG_INFO out = kNearStaticCamera;
    dialog->GetIpConfigInfo(out);
    EXPECT_EQ(out.nIpCfg, OXA_IP_CFG_STATIC);
    EXPECT_EQ(out.bAddressChanged, 0);
    EXPECT_EQ(out.bTypeChanged, 0);
}

TEST_F(ForceIPDialog, ANewAddressThatAnswersIsInUse)
{
    ping.Answer(QStringLiteral("192.168.1.30"));
    Open(kNearStaticCamera);
    dialog->AddressEdit()->setText(QStringLiteral("192.168.1.30"));
    PressOkAndWaitForPing();
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, QStringLiteral("error"));
    EXPECT_EQ(hook.last().text, QStringLiteral("The IP address is already used by other device."));
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    // A free one is taken, as a changed address.
    dialog->AddressEdit()->setText(QStringLiteral("192.168.1.31"));
    PressOkAndWaitForPing();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    IP_CONFIG_INFO out = kNearStaticCamera;
    dialog->GetIpConfigInfo(out);
    EXPECT_EQ(out.nIp, ForceIp("192.168.1.31"));
    EXPECT_EQ(out.bAddressChanged, 1);
}

TEST_F(ForceIPDialog, AnUnreachableAddressAsksFirst)
{
    Open(kNearStaticCamera);
    dialog->GatewayEdit()->setText(QStringLiteral("192.168.2.1"));
    dialog->AddressEdit()->setText(QStringLiteral("192.168.2.20"));
    hook.queueAnswer(2);
    dialog->cOnOKClicked();
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, QStringLiteral("ask"));
    EXPECT_EQ(hook.last().text, QLatin1String(kAddressAway));
    EXPECT_TRUE(OkEnabled()) << "declined: nothing started";
    QTest::qWait(100);
    EXPECT_TRUE(ping.Pinged().isEmpty());
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    PressOkAndWaitForPing(); // confirmed this time
    EXPECT_EQ(ping.Pinged(), QStringList{QStringLiteral("192.168.2.20")});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(ForceIPDialog, OkWithAnIncompleteAddressIsRefused)
{
    Open(kFarStaticCamera);
    dialog->cOnOKClicked();
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, QStringLiteral("error"));
    EXPECT_EQ(hook.last().text, QLatin1String(kInvalid));
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(ForceIPDialog, ClosingDuringAPingReturnsAfterIt)
{
    ping.Answer(QStringLiteral("192.168.1.30"));
    ping.SetDelaySeconds(1.0);
    Open(kNearStaticCamera);
    dialog->AddressEdit()->setText(QStringLiteral("192.168.1.30"));
    dialog->cOnOKClicked();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ping.Pinged().isEmpty(); }, 10000));
    QElapsedTimer clock;
    clock.start();
    dialog.reset();
    EXPECT_GE(clock.elapsed(), 500) << "the dialog went before the ping ended";
    QTest::qWait(200); // an end notice left over would arrive now
    EXPECT_EQ(hook.count(), 0) << "nothing reached the closed dialog";
}

TEST_F(ForceIPDialog, ReleasedPartsMakeTheCallsHarmless)
{
    Open(kNearStaticCamera);
    dialog->ReleaseUi();
    EXPECT_EQ(dialog->AddressEdit(), nullptr);
    dialog->SetIpConfigInfo(kDhcpCamera);
    IP_CONFIG_INFO out = kNearStaticCamera;
    dialog->GetIpConfigInfo(out);
    EXPECT_EQ(out.nIpCfg, kNearStaticCamera.nIpCfg);
    dialog->cOnOKClicked();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

} // namespace
