#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <QFile>
#include <QtEndian>
#include <cstring>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <zlib.h>

#include "LocalLoginInfo.h"
#include "OxaCrypto.h"
#include "OxaLog.h"
#include "lotqr/testsupport/FullDisk.h"
#include "lotqr/testsupport/XdgRedirect.h"

namespace {

// Keeps every log line written while it is installed.
class LogRecorder : public oxalog::Sink {
public:
    void Write(int, const char*, const char* message) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.append(QString::fromUtf8(message));
    }
    int SetConfigureFile(const char*) override { return 0; }
    int DataBaseFind(const OXA_LOG_QUERY*, OXA_LOG_RESULT*) override { return oxalog::kNotSupported; }
    QString All()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines.join('\n');
    }

private:
    std::mutex m_mutex;
    QStringList m_lines;
};

constexpr int kHeader = 12;
constexpr int kRecord = 160;

QByteArray ReadStore()
{
    QFile file(LocalLoginInfo::StorePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteStore(const QByteArray& bytes)
{
    QFile file(LocalLoginInfo::StorePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

uint32_t CheckValue(const QByteArray& payload)
{
    return ~static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(payload.constData()), payload.size()));
}

// Rewrites the header's check value after a payload change.
void Reseal(QByteArray& bytes)
{
    qToLittleEndian<uint32_t>(CheckValue(bytes.mid(kHeader)), bytes.data() + 4);
}

QString Password(LocalLoginInfo* store, const char* serial)
{
    char buffer[LocalLoginInfo::kPasswordBufferSize];
    return store->GetLoginPassword(serial, buffer) ? QString::fromUtf8(buffer) : QStringLiteral("<none>");
}

mode_t Mode(const QString& path)
{
    struct stat info {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

class LoginStoreTest : public ::testing::Test {
protected:
    void SetUp() override { oxalog::SetSink(log); }
    void TearDown() override
    {
        oxalog::SetSink(nullptr);
        LocalLoginInfo::DestroyInstance();
    }
    // The store as the next run of the program sees it.
    LocalLoginInfo* NextRun()
    {
        LocalLoginInfo::DestroyInstance();
        LocalLoginInfo* next = LocalLoginInfo::GetInstance();
        next->LoadLoginInfo();
        return next;
    }

    lotqr::test::XdgRedirect home;
    std::shared_ptr<LogRecorder> log = std::make_shared<LogRecorder>();
    LocalLoginInfo* store = LocalLoginInfo::GetInstance();
};

TEST_F(LoginStoreTest, PasswordsOfSeveralCamerasSurviveARestart)
{
    ASSERT_TRUE(store->EnableAutoLogin("SN-A", "alpha"));
    ASSERT_TRUE(store->EnableAutoLogin(QStringLiteral("SN-B"), QString::fromUtf8("bêta密码")));
    ASSERT_TRUE(store->EnableAutoLogin("SN-C", "exactly16bytes!!"));
    ASSERT_TRUE(store->SaveLoginInfo());
    EXPECT_EQ(ReadStore().size(), kHeader + 3 * kRecord);

    LocalLoginInfo* next = NextRun();
    EXPECT_EQ(Password(next, "SN-A"), "alpha");
    EXPECT_EQ(Password(next, "SN-B"), QString::fromUtf8("bêta密码"));
    EXPECT_EQ(Password(next, "SN-C"), "exactly16bytes!!");
    EXPECT_EQ(Password(next, "SN-D"), "<none>");
    EXPECT_TRUE(next->DisableAutoLogin("SN-B"));
    EXPECT_FALSE(next->IsEnableAutoLogin("SN-B"));
    EXPECT_TRUE(next->IsEnableAutoLogin("SN-A"));
    EXPECT_FALSE(log->All().contains("alpha")); // no password in the log
}

TEST_F(LoginStoreTest, FilesAreOwnerOnlyWithMagicChecksumAndRecordsInKeyOrder)
{
    ASSERT_TRUE(store->EnableAutoLogin("SN-B", "pw"));
    ASSERT_TRUE(store->EnableAutoLogin("SN-A", "pw"));
    ASSERT_TRUE(store->SaveLoginInfo());
    EXPECT_EQ(Mode(LocalLoginInfo::StorePath()), 0600u);
    EXPECT_EQ(Mode(LocalLoginInfo::SecretPath()), 0600u);

    const QByteArray bytes = ReadStore();
    ASSERT_EQ(bytes.size(), kHeader + 2 * kRecord);
    EXPECT_EQ(bytes.left(4), QByteArray("tlqz"));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + 4), CheckValue(bytes.mid(kHeader)));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + 8), 2u * kRecord);
    EXPECT_EQ(QByteArray(bytes.constData() + kHeader), "SN-A"); // records in key order
    EXPECT_EQ(QByteArray(bytes.constData() + kHeader + kRecord), "SN-B");
    const QByteArray salt = bytes.mid(kHeader + 64, 7);
    for (char c : salt)
        EXPECT_TRUE(c >= '0' && c <= '9');
    EXPECT_EQ(qFromLittleEndian<uint32_t>(bytes.constData() + kHeader + 144), 16u);
}

// A save that fills the disk half-way fails and leaves the saved store whole.
TEST_F(LoginStoreTest, AShortWriteKeepsTheSavedStore)
{
    ASSERT_TRUE(store->EnableAutoLogin("SN-A", "alpha"));
    ASSERT_TRUE(store->SaveLoginInfo());
    const QByteArray saved = ReadStore();
    ASSERT_TRUE(store->EnableAutoLogin("SN-B", "beta"));
    {
        lotqr::test::FullDisk full(8);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(store->SaveLoginInfo());
    }
    EXPECT_EQ(ReadStore(), saved);
    EXPECT_EQ(Mode(LocalLoginInfo::StorePath()), 0600u);
}

TEST_F(LoginStoreTest, EmptyStoreIsAHeaderOnly)
{
    ASSERT_TRUE(store->SaveLoginInfo());
    const QByteArray bytes = ReadStore();
    EXPECT_EQ(bytes, QByteArray("tlqz") + QByteArray(8, '\0'));
    EXPECT_TRUE(NextRun()->LoadLoginInfo());
}

TEST_F(LoginStoreTest, RememberingAgainReplacesPasswordAndSalt)
{
    ASSERT_TRUE(store->EnableAutoLogin("SN-A", "a-long-password"));
    ASSERT_TRUE(store->SaveLoginInfo());
    const QByteArray first = ReadStore();
    ASSERT_TRUE(store->EnableAutoLogin("SN-A", "short"));
    ASSERT_TRUE(store->SaveLoginInfo());
    const QByteArray second = ReadStore();
    ASSERT_EQ(second.size(), kHeader + kRecord);
    EXPECT_NE(first.mid(kHeader + 64, 7 + 9 + 64), second.mid(kHeader + 64, 7 + 9 + 64));
    EXPECT_EQ(Password(store, "SN-A"), "short");
}

// Each saving draws a new salt into the key: the same password saved twice
// never gives the same ciphertext, so equal passwords cannot be told apart.
TEST_F(LoginStoreTest, SamePasswordSavedTwiceGivesAnotherCiphertext)
{
    const auto cipherText = [&] {
        EXPECT_TRUE(store->EnableAutoLogin("SN-A", "alpha"));
        EXPECT_TRUE(store->SaveLoginInfo());
        return ReadStore().mid(kHeader + 80, 16);
    };
    const QByteArray first = cipherText();
    const QByteArray second = cipherText();
    ASSERT_EQ(first.size(), 16);
    EXPECT_NE(first, second);
    EXPECT_EQ(Password(NextRun(), "SN-A"), "alpha");
}

TEST_F(LoginStoreTest, PasswordLongerThanTheLoginFieldIsRefused)
{
    EXPECT_FALSE(store->EnableAutoLogin("SN-A", "seventeen-bytes!!"));
    EXPECT_FALSE(store->EnableAutoLogin(QStringLiteral("SN-A"), QString::fromUtf8("密码密码密码")));
    EXPECT_FALSE(store->IsEnableAutoLogin("SN-A"));
    EXPECT_FALSE(store->EnableAutoLogin(nullptr, "pw"));
    EXPECT_FALSE(store->IsEnableAutoLogin(nullptr));
    EXPECT_FALSE(store->DisableAutoLogin(nullptr));
}

TEST_F(LoginStoreTest, DamagedFilesAreRejectedAndLeaveTheStoreEmpty)
{
    ASSERT_TRUE(store->EnableAutoLogin("SN-A", "alpha"));
    ASSERT_TRUE(store->SaveLoginInfo());
    const QByteArray good = ReadStore();

    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char* logged;
    };
    const Case cases[] = {
        {"magic", [](QByteArray& b) { b[0] = 'x'; }, "Magic Number Error"},
        {"short file", [](QByteArray& b) { b.truncate(3); }, "Magic Number Error"},
        {"length field", [](QByteArray& b) { b.append(11, '\0'); }, "LOGIN INFO Total Size Error"},
        {"payload byte", [](QByteArray& b) { b[kHeader + 100] = b[kHeader + 100] ^ 1; }, "CRC Error"},
    };
    for (const Case& c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        WriteStore(bytes);
        LocalLoginInfo* next = NextRun();
        EXPECT_FALSE(next->IsEnableAutoLogin("SN-A")) << c.name;
        EXPECT_TRUE(log->All().contains(c.logged)) << c.name;
    }
}

TEST_F(LoginStoreTest, TrailingPartOfARecordIsIgnored)
{
    ASSERT_TRUE(store->EnableAutoLogin("SN-A", "alpha"));
    ASSERT_TRUE(store->SaveLoginInfo());
    QByteArray bytes = ReadStore() + QByteArray(10, 'z');
    qToLittleEndian<uint32_t>(kRecord + 10, bytes.data() + 8);
    Reseal(bytes);
    WriteStore(bytes);
    EXPECT_EQ(Password(NextRun(), "SN-A"), "alpha");
}

TEST_F(LoginStoreTest, BadStoredCipherLengthFailsCleanly)
{
    ASSERT_TRUE(store->EnableAutoLogin("SN-A", "alpha"));
    ASSERT_TRUE(store->SaveLoginInfo());
    for (uint32_t length : {0u, 15u, 80u, 0xFFFFFFFFu}) {
        QByteArray bytes = ReadStore();
        qToLittleEndian<uint32_t>(length, bytes.data() + kHeader + 144);
        Reseal(bytes);
        WriteStore(bytes);
        EXPECT_EQ(Password(NextRun(), "SN-A"), "<none>") << length;
    }
}

TEST_F(LoginStoreTest, StoreFileAloneDoesNotGiveThePasswordAway)
{
    ASSERT_TRUE(store->EnableAutoLogin("SN-A", "alpha"));
    ASSERT_TRUE(store->SaveLoginInfo());
    const QByteArray bytes = ReadStore();

    // A key built from the file alone (digest of serial and salt) does not open it.
    OXA_CRYPTO_HANDLE raw = nullptr;
    ASSERT_EQ(OXA_Crypto_CreateHandle(&raw), OXA_CRYPTO_OK);
    oxacrypto::Handle crypto(raw);
    ASSERT_EQ(OXA_Crypto_SetEngine(raw, OXA_CRYPTO_ENGINE_SOFTWARE), OXA_CRYPTO_OK);
    unsigned char block[16];
    std::memcpy(block, bytes.constData() + kHeader, 9);
    std::memcpy(block + 9, bytes.constData() + kHeader + 64, 7);
    OXA_CRYPTO_CIPHER_PARAM param{OXA_CRYPTO_CIPHER_AES128, OXA_CRYPTO_MODE_CBC_PKCS7, OXA_CRYPTO_DECRYPT, {}, {}};
    unsigned int digestLength = sizeof param.key;
    ASSERT_EQ(OXA_Crypto_Digest(raw, OXA_CRYPTO_DIGEST_MD5, block, sizeof block, param.key, &digestLength), OXA_CRYPTO_OK);
    std::memcpy(param.iv, param.key, sizeof param.iv);
    unsigned char plain[64];
    unsigned int plainLength = sizeof plain;
    const int code = OXA_Crypto_Cipher(raw, &param, reinterpret_cast<const unsigned char*>(bytes.constData()) + kHeader + 80,
                                       16, plain, &plainLength);
    EXPECT_FALSE(code == OXA_CRYPTO_OK && QByteArray(reinterpret_cast<char*>(plain), plainLength) == "alpha");

    // Another user (another secret) holding the file cannot read it either.
    lotqr::test::XdgRedirect otherUser;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(LocalLoginInfo::StorePath()).absolutePath()));
    WriteStore(bytes);
    LocalLoginInfo* theirs = NextRun();
    EXPECT_TRUE(theirs->IsEnableAutoLogin("SN-A"));
    EXPECT_EQ(Password(theirs, "SN-A"), "<none>");
}

} // namespace
