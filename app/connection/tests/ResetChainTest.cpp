// The password reset dialog against a simulated camera through the real
// control plugin chain: the camera's own key file resets a changed
// password, another file does not, and an oversized one is never sent.
#include <QFile>

#include "ControlChainFixture.h"
#include "TqLoControlManager.h"
#include "TqLoResetWidget.h"
#include "ZEVCustomModalHook.h"
#include "ZevToolsDialogs.h"

namespace lotqr::chain {
namespace {

constexpr const char* kResetChanged = "Changed-Pass-6";

class ResetDialogChain : public ControlChainFixture {
protected:
    void SetUp() override
    {
        ControlChainFixture::SetUp();
        TqLoControlManager::Instance()->LoadPlugin(); // as start-up does
        ASSERT_TRUE(control()->ChangePassword(kPassword, kResetChanged)) << lastError();
        ASSERT_TRUE(chain().logout()) << lastError();
        TQRInterface::setFileDialogAnswer([this](const TQRInterface::FileDialogRequest&) { return keyFile; });
        dialog.SetDeviceInfo(chain().device());
    }
    void TearDown() override
    {
        TQRInterface::setFileDialogAnswer(nullptr);
        ControlChainFixture::TearDown();
    }
    // Imports `file` and answers what the dialog told the user.
    std::string Import(const QString& file)
    {
        keyFile = file;
        hook.clear();
        dialog.OnImportResetFileBtnClicked();
        return hook.count() == 1 ? hook.last().text.toStdString() : std::to_string(hook.count()) + " boxes";
    }

    ZEVCustomModalHook hook;
    TqLoResetWidget dialog;
    QString keyFile;
    test::TempDir files;
};

TEST_F(ResetDialogChain, TheCamerasKeyFileResetsThePassword)
{
    const QString key = QString::fromStdString(camera().stateFolder()) + QStringLiteral("/reset.key");
    ASSERT_TRUE(QFile::exists(key));
    EXPECT_EQ(Import(key), "The password is reset.");
    EXPECT_EQ(TqLoControlManager::Instance()->FindControl(chain().device().nDeviceID), nullptr)
        << "the object made for the reset is gone";
    EXPECT_FALSE(chain().login(kUser, kResetChanged));
    ASSERT_TRUE(chain().login(kUser, kPassword)) << lastError();
}

TEST_F(ResetDialogChain, AnotherFileIsRefused)
{
    EXPECT_EQ(Import(files.write(QStringLiteral("other.key"), "CAMSIM-RESET-SIM0002-not-this-one-at-all")),
              "Resetting password failed.");
    EXPECT_GT(camera().status().resetKeyBytes, 0u);
    ASSERT_TRUE(chain().login(kUser, kResetChanged)) << "the changed password holds: " << lastError();
}

TEST_F(ResetDialogChain, AnOversizedFileIsNeverSent)
{
    EXPECT_EQ(Import(files.write(QStringLiteral("huge.key"), QByteArray(1 << 20, 'k'))),
              "Resetting password failed.");
    EXPECT_EQ(camera().status().resetKeyBytes, 0u);
    EXPECT_EQ(Import(files.filePath(QStringLiteral("missing.key"))), "Resetting password failed.");
    ASSERT_TRUE(chain().login(kUser, kResetChanged)) << lastError();
}

} // namespace
} // namespace lotqr::chain
