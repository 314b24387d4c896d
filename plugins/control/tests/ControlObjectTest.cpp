#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPluginLoader>

#include <memory>

#include "ControlErrorCodes.h"
#include "OxaLog.h"
#include "TqLoControlPluginInterface.h"
#include "lotqr/testsupport/LogCapture.h"

namespace {

// The plugin as the main program loads it, and one control object from it.
class ControlObject : public ::testing::Test {
protected:
    void SetUp() override
    {
        loader.setFileName(QStringLiteral(LOTQR_TEST_APP_DIR "/plugins/libTqLoControl.so"));
        plugin = qobject_cast<TqLoControlPluginInterface*>(loader.instance());
        ASSERT_NE(nullptr, plugin) << loader.errorString().toStdString();
        ASSERT_TRUE(plugin->CreateControl(&control, 7));
        ASSERT_NE(nullptr, control);
    }
    void TearDown() override
    {
        if (plugin)
            plugin->ReleaseControl(control);
    }
    QPluginLoader loader;
    TqLoControlPluginInterface* plugin = nullptr;
    TqLoControlInterface* control = nullptr;
};

TEST_F(ControlObject, PluginMetadataAndNullArguments)
{
    const QJsonObject meta = loader.metaData();
    EXPECT_EQ(QStringLiteral("TqLoControlPlugin"), meta.value("className").toString());
    EXPECT_EQ(QStringLiteral("TqLoControl"), meta.value("MetaData").toObject().value("name").toString());
    EXPECT_FALSE(plugin->CreateControl(nullptr, 1));
    EXPECT_FALSE(plugin->ReleaseControl(nullptr));
}

TEST_F(ControlObject, WithoutCameraEveryDeviceOperationFailsWithHandleError)
{
    EXPECT_EQ(-1, control->GetDeviceID());
    EXPECT_FALSE(control->Login("admin", "pw"));
    EXPECT_EQ(kCameraMissing, control->GetLastErrorCode());
    EXPECT_TRUE(control->GetLastErrorString().isEmpty()); // no camera, no text
    EXPECT_FALSE(control->SetIntegerNodeValue("Width", 5));
    EXPECT_FALSE(control->RefreshModuleList());
    EXPECT_FALSE(control->SetCurrentModule(0));
    EXPECT_FALSE(control->DeleteModule(3));
    EXPECT_EQ(-1, control->AddModule(QStringLiteral("blob"), 0).id);
    EXPECT_TRUE(control->GetErrorDescription(kCameraMissing).isEmpty());
    EXPECT_TRUE(control->StopGrabbing()); // not grabbing: nothing to stop
    EXPECT_FALSE(control->StartGrabbing());
    EXPECT_FALSE(control->GetStateFlag());
    EXPECT_FALSE(control->Logout());
    EXPECT_TRUE(control->GetModuleXml(QStringLiteral("image")).isEmpty());
}

TEST_F(ControlObject, InvalidateWithoutCameraLeavesTheLastError)
{
    control->SetBoolNodeValue("X", true);
    ASSERT_EQ(kCameraMissing, control->GetLastErrorCode());
    EXPECT_FALSE(control->GetRuntimeInfo(nullptr));
    EXPECT_EQ(0x90006001u, control->GetLastErrorCode());
    EXPECT_FALSE(control->InvalidateNodes());
    EXPECT_EQ(0x90006001u, control->GetLastErrorCode());
}

TEST_F(ControlObject, RecordsAndMaintenanceWithoutCamera)
{
    control->SetBoolNodeValue("X", true);
    // The upgrade calls answer a code of their own and leave the last error.
    EXPECT_EQ(0x90006001, control->LocalUpgrade("/tmp/fw.bin"));
    unsigned percent = 7;
    EXPECT_EQ(0x90006001, control->GetUpgradeProgress(&percent));
    EXPECT_EQ(kCameraMissing, control->GetLastErrorCode());

    TqLoControlInterface::LogQuery q;
    void* buffer = nullptr;
    int length = 0;
    EXPECT_FALSE(control->QueryDeviceLog(&q, nullptr, &length));
    EXPECT_EQ(0x90006001u, control->GetLastErrorCode());
    EXPECT_FALSE(control->QueryDeviceLog(&q, &buffer, &length));
    EXPECT_EQ(kCameraMissing, control->GetLastErrorCode());
    EXPECT_FALSE(control->ImportDevGlobalConfig(QStringLiteral("/nonexistent")));
    EXPECT_EQ(kCameraMissing, control->GetLastErrorCode());
    EXPECT_FALSE(control->ChangeTestImagePos(3, -1));
    EXPECT_EQ(kCameraMissing, control->GetLastErrorCode());
}

TEST_F(ControlObject, PasswordCheckBeforeLoginComparesWithEmpty)
{
    EXPECT_TRUE(control->CheckLoginPassword(""));
    EXPECT_FALSE(control->CheckLoginPassword("x"));
    EXPECT_FALSE(control->CheckLoginPassword(nullptr));
}

void IgnoredImage(const TqLoControlInterface::ImageFrame*, const void*, const void*, void*) {}
void OtherIgnoredImage(const TqLoControlInterface::ImageFrame*, const void*, const void*, void*) {}

// A callback without its user pointer is never called (the render manager's
// tests show it): the log says so once a callback, however often it is set.
TEST_F(ControlObject, ACallbackWithoutItsUserPointerIsLoggedOnceACallback)
{
    lotqr::test::LogCapture log;
    const auto refusals = [&log] { return log.Count(oxalog::Warn, "without a user pointer"); };
    int user = 0;
    control->SetImageCallback(&IgnoredImage, nullptr);
    control->SetImageCallback(&IgnoredImage, nullptr);
    EXPECT_EQ(1, refusals());
    control->SetImageCallback(nullptr, nullptr);
    control->SetImageCallback(&IgnoredImage, &user);
    control->SetImageCallback(&IgnoredImage, nullptr);
    EXPECT_EQ(1, refusals()) << "clearing and a whole pair are not refusals";
    control->SetImageCallback(&OtherIgnoredImage, nullptr);
    EXPECT_EQ(2, refusals()) << "another callback is";
}

} // namespace
