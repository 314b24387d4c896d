// No password reaches the disk in readable form: after a whole session
// against the simulated camera (a remembered password, a wrong one, a
// password change and a factory reset with its password) the client's log
// files, its log database and its settings folder are searched for every
// password and for its MD5 digest.
#include "ControlChainFixture.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <chrono>

#include "LocalLoginInfo.h"
#include "LogConfiguration.h"
#include "OxaLog.h"
#include "QLocalCfg.h"

namespace lotqr::chain {
namespace {

constexpr const char* kWrong = "Wrong-Secret-77";
constexpr const char* kChanged = "Changed-Pass-2";

// Every form of a secret that would give it away.
QList<QByteArray> Forms(const char* secret)
{
    const QByteArray digest = QCryptographicHash::hash(secret, QCryptographicHash::Md5);
    return {secret, digest, digest.toHex(), digest.toHex().toUpper()};
}

QString Home() { return QString::fromLocal8Bit(qgetenv("HOME")); }

// Waits until a file holds `marker` (log writers lag behind the calls).
bool Holds(const QString& path, const char* marker)
{
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         std::chrono::steady_clock::now() < end; QThread::msleep(50)) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(marker))
            return true;
    }
    return false;
}

class SecretsChain : public ControlChainFixture {
protected:
    ChainOptions firstChainOptions() override
    {
        ChainOptions o = chainOptions();
        o.login = false;
        return o;
    }
    void SetUp() override
    {
        // The program's log configuration: the log plugin's rolling file and
        // history database in the user's "Log" folder.
        startup::WriteLogConfiguration(QStringLiteral(LOTQR_TEST_APP_DIR));
        ControlChainFixture::SetUp();
    }
    void TearDown() override
    {
        LocalLoginInfo::DestroyInstance();
        QLocalCfg::DestroyInstance();
        ControlChainFixture::TearDown();
    }
    const char* serial() const { return chain().device().stCameraInfo.chSerialNumber; }
};

TEST_F(SecretsChain, NoPasswordOrDigestIsWrittenAnywhere)
{
    ASSERT_NE(nullptr, QLocalCfg::GetInstance());
    LocalLoginInfo* store = LocalLoginInfo::GetInstance();
    ASSERT_TRUE(store->EnableAutoLogin(serial(), kPassword));
    ASSERT_TRUE(store->SaveLoginInfo());

    // The next start logs in with the remembered password.
    LocalLoginInfo::DestroyInstance();
    store = LocalLoginInfo::GetInstance();
    ASSERT_TRUE(store->LoadLoginInfo());
    char remembered[LocalLoginInfo::kPasswordBufferSize] = {};
    ASSERT_TRUE(store->GetLoginPassword(serial(), remembered));
    ASSERT_TRUE(chain().login(kUser, remembered)) << lastError();
    ASSERT_TRUE(chain().logout()) << lastError();

    EXPECT_FALSE(chain().login(kUser, kWrong));
    ASSERT_TRUE(chain().login()) << lastError();
    ASSERT_TRUE(control()->ChangePassword(kPassword, kChanged)) << lastError();
    ASSERT_TRUE(store->EnableAutoLogin(serial(), kChanged));
    ASSERT_TRUE(store->SaveLoginInfo());
    ASSERT_TRUE(chain().logout()) << lastError();
    ASSERT_TRUE(chain().login(kUser, kChanged)) << lastError();
    ASSERT_TRUE(control()->ResetDevice(kChanged)) << lastError();
    chain().logout();
    ASSERT_TRUE(chain().login()) << "the reset gave the factory password back: " << lastError();
    ASSERT_TRUE(chain().logout()) << lastError();
    LocalLoginInfo::DestroyInstance();
    QLocalCfg::DestroyInstance(); // writes the settings file

    // Everything written so far reaches the disk: the SDK's writer lags, and
    // the log plugin flushes its database when it is let go.
    const QString sdkLog = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QStringLiteral("/TQVSCtrlLog/TQVSCtrl_00.log");
    EXPECT_TRUE(Holds(sdkLog, "[TQ_VS_Logout]"));
    oxalog::SetSink(nullptr);

    QStringList searched;
    for (QDirIterator it(Home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        QFile file(path);
        // The log database's journal comes and goes with its writes: one gone
        // since it was listed holds nothing on the disk any more.
        if (!file.open(QIODevice::ReadOnly) && !QFile::exists(path))
            continue;
        ASSERT_TRUE(file.isOpen()) << path.toStdString();
        const QByteArray bytes = file.readAll();
        searched << path.mid(Home().size());
        for (const char* secret : {kPassword, kWrong, kChanged})
            for (const QByteArray& form : Forms(secret))
                EXPECT_FALSE(bytes.contains(form)) << path.toStdString() << " holds " << form.toHex().toStdString();
    }
    // The search covered what the session wrote.
    const QString all = searched.join(QLatin1Char('\n'));
    for (const char* expected : {"/TQVSCtrl_00.log", "/Log/LOTQR.log", "/Log/LOTQRLog.db", "LocalLoginInfo.bin",
                                 "LocalConfig.ini"})
        EXPECT_TRUE(all.contains(QLatin1String(expected))) << expected << " not among\n" << all.toStdString();
}

} // namespace
} // namespace lotqr::chain
