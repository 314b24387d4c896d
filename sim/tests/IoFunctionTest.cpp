// The camera's IO lines: writes take effect at once, "CommandTriConfirm"
// keeps them across a restart on the same state folder, "CommandTriCancel"
// puts the confirmed set back; the trigger delay under its two names.
#include <QDir>

#include "LoggedInFixture.h"
#include "lotqr/testsupport/TempDir.h"

namespace camsim::test {
namespace {

class CamsimIo : public LoggedInFixture {
protected:
    void SetUp() override
    {
        CameraOptions options = cameraOptions("127.0.0.2", "SIM0002");
        options.stateFolder = state.path().toStdString();
        startLoggedIn(options);
    }
    int64_t read(const char* feature) { return int64_t(int32_t(gvcp.readReg(addressOf(feature)).value_or(0xFFFFFFFF))); }

    lotqr::test::TempDir state;
};

TEST_F(CamsimIo, ConfirmKeepsAndCancelRestores)
{
    EXPECT_EQ(read("Line0Mode"), 0);
    EXPECT_EQ(read("Line2Mode"), 2);
    EXPECT_EQ(description->enumValue("Line1TriggerActivation", "AnyEdge"), 3);
    EXPECT_NE(writeFeature("Line1TriggerActivation", 2), 0) << "the gap is no entry";
    ASSERT_EQ(writeFeature("Line1TriggerActivation", 3), 0);
    ASSERT_EQ(writeFeature("Line0Mode", 2), 0);
    ASSERT_EQ(writeFeature("LineBackTime", 100), 0);
    ASSERT_EQ(writeFeature("Line1DebouncerTime", 70), 0);
    EXPECT_EQ(read("Line1TriggerActivation"), 3) << "a write takes effect at once";
    ASSERT_EQ(writeFeature("CommandTriConfirm", 1), 0);

    ASSERT_EQ(writeFeature("Line1TriggerActivation", 1), 0);
    ASSERT_EQ(writeFeature("IOPolarity", 1), 0);
    ASSERT_EQ(writeFeature("CommandTriCancel", 1), 0);
    EXPECT_EQ(read("Line1TriggerActivation"), 3);
    EXPECT_EQ(read("IOPolarity"), 0);
    EXPECT_EQ(read("Line0Mode"), 2);
    EXPECT_EQ(read("LineBackTime"), 100);
    EXPECT_EQ(read("Line1DebouncerTime"), 70);

    // Unconfirmed writes are lost with a restart; the confirmed set is not.
    ASSERT_EQ(writeFeature("Line1TriggerActivation", 0), 0);
    stopCameras();
    startLoggedIn([this] {
        CameraOptions options = cameraOptions("127.0.0.2", "SIM0002");
        options.stateFolder = state.path().toStdString();
        return options;
    }());
    EXPECT_EQ(read("Line1TriggerActivation"), 3);
    EXPECT_EQ(read("Line0Mode"), 2);
    EXPECT_EQ(read("LineBackTime"), 100);
    EXPECT_EQ(read("Line1DebouncerTime"), 70);
}

TEST_F(CamsimIo, ASavedSetThatDoesNotFitIsIgnored)
{
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"not JSON", "{lines"},
        {"activation in the gap",
         R"({"polarity":0,"backTime":20,"lines":[{"mode":0,"activation":2,"debounce":50},{"mode":0,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50}]})"},
        {"three lines",
         R"({"polarity":1,"backTime":20,"lines":[{"mode":0,"activation":0,"debounce":50},{"mode":0,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50}]})"},
        {"debounce out of range",
         R"({"polarity":1,"backTime":20,"lines":[{"mode":0,"activation":0,"debounce":0},{"mode":0,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50}]})"},
        // Numbers no setting can be: never cast, read as no setting.
        {"polarity 1e300",
         R"({"polarity":1e300,"backTime":20,"lines":[{"mode":0,"activation":0,"debounce":50},{"mode":0,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50}]})"},
        {"debounce -1e300",
         R"({"polarity":1,"backTime":20,"lines":[{"mode":0,"activation":0,"debounce":-1e300},{"mode":0,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50}]})"},
        {"back time 3e9",
         R"({"polarity":1,"backTime":3e9,"lines":[{"mode":0,"activation":0,"debounce":50},{"mode":0,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50}]})"},
        {"back time 20.5",
         R"({"polarity":1,"backTime":20.5,"lines":[{"mode":0,"activation":0,"debounce":50},{"mode":0,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50}]})"},
        {"polarity as the text inf",
         R"({"polarity":"inf","backTime":20,"lines":[{"mode":0,"activation":0,"debounce":50},{"mode":0,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50},{"mode":2,"activation":0,"debounce":50}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
            stopCameras();
        lotqr::test::TempDir folder;
        folder.write("io.json", c.text);
        CameraOptions options = cameraOptions("127.0.0.2", "SIM0002");
        options.stateFolder = folder.path().toStdString();
        startLoggedIn(options);
        EXPECT_EQ(read("IOPolarity"), 0);
        EXPECT_EQ(read("Line0TriggerActivation"), 0);
        EXPECT_EQ(read("Line0DebouncerTime"), 50);
        EXPECT_EQ(read("Line2Mode"), 2);
    }
}

TEST_F(CamsimIo, TriggerDelayIsOneValueUnderTwoNames)
{
    ASSERT_EQ(writeFeature("LineTriggerDelay", 1234), 0);
    EXPECT_EQ(read("TriggerDelay"), 1234);
    ASSERT_EQ(writeFeature("TriggerDelay", 99), 0);
    EXPECT_EQ(read("LineTriggerDelay"), 99);
    EXPECT_NE(writeFeature("LineTriggerDelay", 100001), 0);
    EXPECT_EQ(read("LineTriggerDelay"), 99);
}

// A new scheme's IO output (module 2) pulses no line yet: incomplete until
// one of its verdict lines is set.
TEST_F(CamsimIo, TheIoOutputIsIncompleteWhileNoLineIsChosen)
{
    ASSERT_EQ(writeFeature("ModuleID", 2), 0);
    EXPECT_EQ(read("LoModuleIntegrityState"), 1);
    ASSERT_EQ(writeFeature("IomoduleNgLine", 3), 0);
    EXPECT_EQ(read("LoModuleIntegrityState"), 0);
    ASSERT_EQ(writeFeature("IomoduleNgLine", 0), 0);
    ASSERT_EQ(writeFeature("IomoduleOkLine", 1), 0);
    EXPECT_EQ(read("LoModuleIntegrityState"), 0);
    ASSERT_EQ(writeFeature("IomoduleOkLine", 0), 0);
    EXPECT_EQ(read("LoModuleIntegrityState"), 1);
    ASSERT_EQ(writeFeature("ModuleID", 0), 0);
    EXPECT_EQ(read("LoModuleIntegrityState"), 0) << "the image source needs nothing";
}

TEST_F(CamsimIo, TheScheduledOutputIsOffWithADelayOf100msInStepsOf10)
{
    EXPECT_EQ(read("LoScheduledTransEnable"), 0);
    EXPECT_EQ(read("LoScheduledTransTime"), 100);
    ASSERT_EQ(writeFeature("LoScheduledTransEnable", 1), 0);
    ASSERT_EQ(writeFeature("LoScheduledTransTime", 500), 0);
    EXPECT_EQ(read("LoScheduledTransEnable"), 1);
    EXPECT_EQ(read("LoScheduledTransTime"), 500);
    for (uint32_t refused : {0u, 5u, 505u, 60010u})
        EXPECT_NE(writeFeature("LoScheduledTransTime", refused), 0) << refused;
    ASSERT_EQ(writeFeature("LoScheduledTransTime", 60000), 0);
    EXPECT_EQ(read("LoScheduledTransTime"), 60000);
}

// A custom project result needs its entered list; image saving needs nothing.
TEST_F(CamsimIo, TheProjectResultIsIncompleteWhileACustomLogicHasNoEnteredList)
{
    const auto integrityWith = [&](const char* logicParams) {
        const std::string scheme = std::string(R"({"name":"Outputs","modules":[{"id":1,"kind":"image"},)") +
                                   R"({"id":2,"kind":"logic","params":)" + logicParams + "}," +
                                   R"({"id":3,"kind":"saveimage"}]})";
        std::string error;
        EXPECT_TRUE(camera->loadScheme(scheme, &error)) << error;
        EXPECT_EQ(writeFeature("ModuleID", 3), 0);
        EXPECT_EQ(read("LoModuleIntegrityState"), 0) << "image saving";
        EXPECT_EQ(writeFeature("ModuleID", 2), 0);
        return read("LoModuleIntegrityState");
    };
    EXPECT_EQ(integrityWith(R"({"LogicType":2})"), 0);
    EXPECT_EQ(integrityWith(R"({"LogicType":1})"), 0);
    EXPECT_EQ(integrityWith(R"({"LogicType":3})"), 1);
    EXPECT_EQ(integrityWith(R"({"LogicType":3,"Editing":{"AlgoPrivate":"{}","Entered":false}})"), 1);
    EXPECT_EQ(integrityWith(R"({"LogicType":3,"Editing":{"AlgoPrivate":"{}","Entered":true}})"), 0);
    EXPECT_EQ(description->enumValue("LogicType", "CustomLogic"), 3);
    EXPECT_EQ(read("LogicType"), 3);
}

} // namespace
} // namespace camsim::test
