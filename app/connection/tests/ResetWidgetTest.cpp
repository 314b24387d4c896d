// The key-file password reset dialog against the scripted fake control
// object: what it shows, what it sends, and whose control object it uses.
#include <gtest/gtest.h>

#include "ConnectionTestSupport.h"
#include "PluginLoader.h"
#include "ReleaseEveryControl.h"
#include "TqLoControlManager.h"
#include "TqLoResetWidget.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"
#include "ZevToolsDialogs.h"
#include "lotqr/testsupport/FakeControlFactory.h"

namespace {

using lotqr::connection::test::CameraRecord;
using lotqr::test::FakeControlFactory;

constexpr int kResetCameraId = 10004;

class ResetDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        factory.Reset();
        lotqr::SetApplicationDirectory(lotqr::test::FakeControlAppDir());
        TqLoControlManager::Instance()->LoadPlugin();
        TQRInterface::setFileDialogAnswer([this](const TQRInterface::FileDialogRequest& request) {
            requests << request.caption + QLatin1Char('|') + request.filter;
            return answer;
        });
    }
    void TearDown() override
    {
        TQRInterface::setFileDialogAnswer(nullptr);
        lotqr::test::ReleaseEveryControl();
    }

    ZEVCustomModalHook hook;
    FakeControlFactory& factory = FakeControlFactory::Instance();
    const OXA_STRUCT_DEVICE_INFO camera = CameraRecord(kResetCameraId, "SN-RESET-1");
    QString answer;
    QStringList requests;
};

TEST_F(ResetDialog, ShowsTheSerialNumber)
{
    TqLoResetWidget dialog;
    dialog.SetDeviceInfo(camera);
    EXPECT_EQ(dialog.SerialLabel()->text(), QStringLiteral("SN-RESET-1"));
}

TEST_F(ResetDialog, CancellingTheFileChoiceSendsNothing)
{
    TqLoResetWidget dialog;
    dialog.SetDeviceInfo(camera);
    dialog.ImportButton()->click();
    EXPECT_EQ(requests, QStringList{QStringLiteral("Select Resetting File|Key (*.key)")});
    EXPECT_EQ(factory.CreatedCount(), 0) << "no camera was opened";
    EXPECT_EQ(hook.count(), 0);
}

TEST_F(ResetDialog, AKeyOfACameraWithoutObjectUsesOneForTheResetAlone)
{
    answer = QStringLiteral("/keys/SN-RESET-1.key");
    TqLoResetWidget dialog;
    dialog.SetDeviceInfo(camera);
    factory.SetScript([](lotqr::test::FakeControl& fake) { fake.FailCall(QStringLiteral("ResetPassword"), 0x90006106u, 1); });
    dialog.OnImportResetFileBtnClicked();
    ASSERT_EQ(hook.count(), 1);
    EXPECT_EQ(hook.last().kind, QStringLiteral("error"));
    EXPECT_EQ(hook.last().text, QStringLiteral("Resetting password failed."));
    EXPECT_EQ(hook.last().title, QStringLiteral("Prompt"));

    factory.SetScript(nullptr);
    dialog.OnImportResetFileBtnClicked(); // the same file again
    EXPECT_EQ(hook.count(), 2);
    EXPECT_EQ(hook.last().kind, QStringLiteral("information"));
    EXPECT_EQ(hook.last().text, QStringLiteral("The password is reset."));
    EXPECT_EQ(factory.CreatedCount(), 2);
    EXPECT_EQ(factory.ReleasedCount(), 2) << "each reset's own object is released after it";
    EXPECT_EQ(TqLoControlManager::Instance()->FindControl(kResetCameraId), nullptr);
}

TEST_F(ResetDialog, ACameraWithARegisteredObjectKeepsIt)
{
    TqLoControlInterface* registered = TqLoControlManager::Instance()->GetOrCreateControl(&camera);
    ASSERT_NE(registered, nullptr);
    auto* fake = factory.Live().first();
    answer = QStringLiteral("/keys/SN-RESET-1.key");
    TqLoResetWidget dialog;
    dialog.SetDeviceInfo(camera);
    dialog.OnImportResetFileBtnClicked();
    EXPECT_EQ(fake->CallCount(QStringLiteral("ResetPassword")), 1);
    EXPECT_TRUE(fake->CallLog().contains(QStringLiteral("ResetPassword(/keys/SN-RESET-1.key)")));
    EXPECT_EQ(hook.last().text, QStringLiteral("The password is reset."));
    EXPECT_EQ(factory.CreatedCount(), 1);
    EXPECT_EQ(factory.ReleasedCount(), 0);
    EXPECT_EQ(TqLoControlManager::Instance()->FindControl(kResetCameraId), registered);
}

TEST_F(ResetDialog, NeutralBrandingShowsOnlyInfoSerialAndButton)
{
    qputenv("LOTQR_NEUTRAL_BRANDING", "1");
    TqLoResetWidget dialog;
    qunsetenv("LOTQR_NEUTRAL_BRANDING");
    for (QWidget* shown : {static_cast<QWidget*>(dialog.InfoLabel()), static_cast<QWidget*>(dialog.SerialLabel()),
                           static_cast<QWidget*>(dialog.ImportButton())})
        EXPECT_FALSE(shown->isHidden());
    for (QWidget* hidden : {dialog.ContactCaption(), dialog.PhoneLabel(), dialog.MailLabel()})
        EXPECT_TRUE(hidden->isHidden());
}

TEST_F(ResetDialog, EnglishHidesOnlyThePhone)
{
    qputenv("LOTQR_NEUTRAL_BRANDING", "0");
    ASSERT_TRUE(TQRInterface::setLanguage(QStringLiteral("ENG")));
    TqLoResetWidget english;
    EXPECT_TRUE(english.PhoneLabel()->isHidden());
    EXPECT_FALSE(english.MailLabel()->isHidden());
    EXPECT_FALSE(english.ContactCaption()->isHidden());

    ASSERT_TRUE(TQRInterface::setLanguage(QStringLiteral("CH")));
    TqLoResetWidget chinese;
    EXPECT_FALSE(chinese.PhoneLabel()->isHidden());
    qunsetenv("LOTQR_NEUTRAL_BRANDING");
}

} // namespace
