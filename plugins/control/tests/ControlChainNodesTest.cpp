// Typed node access of the control object against the simulated camera:
// values that round-trip, failures with their codes, texts and log lines,
// and the device's own error texts in English and Chinese.
#include "ControlChainFixture.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "OxaJson2UiXml.h"
#include "ZevTools.h"

namespace lotqr::chain {
namespace {

using ControlChainNodes = ControlChainFixture;

TEST_F(ControlChainNodes, TypedValuesReadBackWhatWasWritten)
{
    OXA_STRUCT_INTVALUE integer{};
    ASSERT_TRUE(control()->SetIntegerNodeValue("GevHeartbeatTimeout", 4500)) << lastError();
    ASSERT_TRUE(control()->GetIntegerNodeValue("GevHeartbeatTimeout", &integer, false)) << lastError();
    EXPECT_EQ(4500, integer.nCurValue);
    EXPECT_EQ(500, integer.nMin);
    EXPECT_EQ(600000, integer.nMax);

    OXA_STRUCT_FLOATVALUE real{};
    ASSERT_TRUE(control()->SetFloatNodeValue("AcquisitionFrameRate", 12.5f)) << lastError();
    ASSERT_TRUE(control()->GetFloatNodeValue("AcquisitionFrameRate", &real, 1)) << lastError();
    EXPECT_FLOAT_EQ(12.5f, real.fCurValue);

    bool flag = true;
    ASSERT_TRUE(control()->SetBoolNodeValue("ChunkModeActive", false)) << lastError();
    ASSERT_TRUE(control()->GetBoolNodeValue("ChunkModeActive", &flag, 1)) << lastError();
    EXPECT_FALSE(flag);
    ASSERT_TRUE(control()->SetBoolNodeValue("ChunkModeActive", true)) << lastError();
    ASSERT_TRUE(control()->GetBoolNodeValue("ChunkModeActive", &flag, 1)) << lastError();
    EXPECT_TRUE(flag);

    OXA_STRUCT_ENUMVALUE entry{};
    ASSERT_TRUE(control()->SetEnumNodeValue("EventNotification", 0)) << lastError();
    ASSERT_TRUE(control()->GetEnumNodeValue("EventNotification", &entry, 1)) << lastError();
    EXPECT_EQ(0u, entry.nCurValue);
    EXPECT_EQ(2u, entry.nSupportedNum);

    const QString name = QStringLiteral("相机一");
    ASSERT_TRUE(control()->SetQStringNodeValue("DeviceUserID", name)) << lastError();
    QString text;
    ASSERT_TRUE(control()->GetStringNodeValue("DeviceUserID", &text, nullptr, true)) << lastError();
    EXPECT_EQ(name, text);

    EXPECT_TRUE(control()->SetCommandNodeValue("AcquisitionStop")) << lastError();
    EXPECT_EQ(0u, control()->GetLastErrorCode());
    EXPECT_TRUE(control()->GetLastErrorString().isEmpty());
}

TEST_F(ControlChainNodes, RegistersAndDescriptionLookups)
{
    char serial[16] = {};
    ASSERT_TRUE(control()->GetValueFromReg(0xD8, serial, sizeof serial)) << lastError();
    EXPECT_STREQ("SIM0002", serial);

    // The series the camera claims, by value and by entry list.
    OXA_STRUCT_ENUMVALUE series{};
    ASSERT_TRUE(control()->GetEnumNodeValue("DeviceSeries", &series, 1)) << lastError();
    auto entries = std::make_unique<ENUM_NAME_VALUE_LIST>();
    ASSERT_TRUE(control()->GetNodeEnumNameValue("DeviceSeries", entries.get())) << lastError();
    ASSERT_EQ(6u, entries->count);
    EXPECT_STREQ("VK210E", entries->names[series.nCurValue]);
    EXPECT_EQ(series.nCurValue, entries->values[series.nCurValue]);

    auto feature = std::make_unique<NODE_FEATURE>();
    ASSERT_TRUE(control()->GetNodeFeature("GevHeartbeatTimeout", feature.get())) << lastError();
    EXPECT_STREQ("GevHeartbeatTimeout", feature->name);
    EXPECT_STREQ("Integer", feature->kind);
}

// A write or read the chain refuses: each records a code with a text, and
// each refused write logs its node, value and code.
struct NodeFailure {
    const char* label;
    std::function<bool(TqLoControlInterface*)> call;
    const char* logged; // expected log text; null for reads, which do not log
};

class ControlChainNodeFailures : public ControlChainFixture, public ::testing::WithParamInterface<NodeFailure> {};

TEST_P(ControlChainNodeFailures, RecordTheCodeWithATextAndLogWrites)
{
    CapturedLog log;
    ASSERT_TRUE(control()->SetIntegerNodeValue("GevHeartbeatTimeout", 3000)) << lastError();
    EXPECT_FALSE(GetParam().call(control()));
    const unsigned code = control()->GetLastErrorCode();
    EXPECT_NE(0u, code);
    EXPECT_FALSE(control()->GetLastErrorString().isEmpty()) << std::hex << code;
    if (GetParam().logged) {
        char expected[256];
        std::snprintf(expected, sizeof expected, "%s; error code : %x", GetParam().logged, code);
        EXPECT_TRUE(log.contains(expected)) << expected;
    }
    // The session goes on.
    OXA_STRUCT_INTVALUE value{};
    ASSERT_TRUE(control()->GetIntegerNodeValue("GevHeartbeatTimeout", &value, true)) << lastError();
    EXPECT_EQ(3000, value.nCurValue);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, ControlChainNodeFailures,
    ::testing::Values(
        NodeFailure{"IntegerBelowMinimum",
                    [](TqLoControlInterface* c) { return c->SetIntegerNodeValue("GevHeartbeatTimeout", 100); },
                    "SetIntegerNodeValue GevHeartbeatTimeout Failed; value : 100"},
        NodeFailure{"UnknownEnumValue",
                    [](TqLoControlInterface* c) { return c->SetEnumNodeValue("EventNotification", 7); },
                    "SetEnumNodeValue EventNotification Failed; value : 7"},
        NodeFailure{"ReadOnlyEnum", [](TqLoControlInterface* c) { return c->SetEnumNodeValue("DeviceSeries", 3); },
                    "SetEnumNodeValue DeviceSeries Failed; value : 3"},
        NodeFailure{"UnknownBool", [](TqLoControlInterface* c) { return c->SetBoolNodeValue("NoSuchFlag", true); },
                    "SetBoolNodeValue NoSuchFlag Failed; value : 1"},
        NodeFailure{"UnknownFloat", [](TqLoControlInterface* c) { return c->SetFloatNodeValue("NoSuchRate", 1.5f); },
                    "SetFloatNodeValue NoSuchRate Failed; value : 1.500000"},
        NodeFailure{"ReadOnlyString",
                    [](TqLoControlInterface* c) { return c->SetStringNodeValue("DeviceSerialNumber", "X1"); },
                    "SetStringNodeValue DeviceSerialNumber Failed; value : X1"},
        NodeFailure{"UnknownCommand", [](TqLoControlInterface* c) { return c->SetCommandNodeValue("NoSuchCommand"); },
                    "SetCommandNodeValue NoSuchCommand Failed"},
        NodeFailure{"IntegerReadOfAFloat",
                    [](TqLoControlInterface* c) {
                        OXA_STRUCT_INTVALUE v{};
                        return c->GetIntegerNodeValue("AcquisitionFrameRate", &v, true);
                    },
                    nullptr},
        NodeFailure{"UnknownFeatureDescription",
                    [](TqLoControlInterface* c) {
                        auto f = std::make_unique<NODE_FEATURE>();
                        return c->GetNodeFeature("NoSuchNode", f.get());
                    },
                    nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

// The device refuses a command; its code is described by the camera's own
// error-text file, in the language the program runs in.
class ControlChainDeviceTexts : public ControlChainFixture {
protected:
    void TearDown() override
    {
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        ControlChainFixture::TearDown();
    }
    bool confirmWithWrongOldPassword()
    {
        return control()->SetStringNodeValue("LoDeviceOldPassword", "not-the-password") &&
               control()->SetStringNodeValue("LoDeviceNewPassword", "N3w-Pass-9") &&
               control()->SetStringNodeValue("LoDeviceConfirmPassword", "N3w-Pass-9") &&
               control()->SetCommandNodeValue("CommandConfirmPassword");
    }
};

TEST_F(ControlChainDeviceTexts, EnglishAndChineseComeFromTheCamera)
{
    ASSERT_TRUE(TQRInterface::setLanguage(QStringLiteral("ENG")));
    EXPECT_FALSE(confirmWithWrongOldPassword());
    const unsigned code = control()->GetLastErrorCode();
    EXPECT_EQ(0xA001u, code & 0xFFFFu) << std::hex << code;
    EXPECT_EQ(QStringLiteral("Wrong user name or password"), control()->GetLastErrorString());
    EXPECT_EQ(QStringLiteral("Wrong user name or password"), control()->GetErrorDescription(code));

    ASSERT_TRUE(TQRInterface::setLanguage(QStringLiteral("CH")));
    EXPECT_FALSE(confirmWithWrongOldPassword());
    EXPECT_EQ(code, control()->GetLastErrorCode());
    EXPECT_EQ(QStringLiteral("用户名或密码错误"), control()->GetLastErrorString());
    EXPECT_EQ(QStringLiteral("用户名或密码错误"), control()->GetErrorDescription(code));

    // A code the camera does not describe falls back to the program's own table.
    OXA_STRUCT_INTVALUE v{};
    EXPECT_FALSE(control()->SetIntegerNodeValue("GevHeartbeatTimeout", 100));
    EXPECT_EQ(0x90006202u, control()->GetLastErrorCode());
    EXPECT_EQ(QStringLiteral("Value out of range"), control()->GetLastErrorString());
    EXPECT_TRUE(control()->GetErrorDescription(0x90006202u).isEmpty());
    // Success clears the text.
    EXPECT_TRUE(control()->GetIntegerNodeValue("GevHeartbeatTimeout", &v, true));
    EXPECT_TRUE(control()->GetLastErrorString().isEmpty());
}

} // namespace
} // namespace lotqr::chain
