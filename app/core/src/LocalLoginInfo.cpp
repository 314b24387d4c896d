#include "LocalLoginInfo.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <cstring>
#include <memory>
#include <random>
#include <zlib.h>

#include "OxaLog.h"
#include "ZevTools.h"

namespace {

constexpr uint32_t kMagic = 0x7A716C74; // "tlqz" in file order
constexpr int kHeaderSize = 12;
constexpr int kSecretSize = 32;
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

std::unique_ptr<LocalLoginInfo>& LoginInfoHolder()
{
    static auto* const holder = new std::unique_ptr<LocalLoginInfo>();
    return *holder;
}

// The complement of the usual CRC-32: initial value all ones, no final inversion.
uint32_t CheckValue(const char* data, size_t length)
{
    return ~static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(length)));
}

// Up to the first zero byte, at most `size` bytes.
size_t BoundedLength(const char* text, size_t size)
{
    return strnlen(text, size);
}

// The map key: the serial number up to its first zero byte, within the field.
QString KeyOf(const char* serialNumber)
{
    const size_t length = BoundedLength(serialNumber, LocalLoginInfo::kSerialFieldSize);
    return TQRInterface::uchar2QStringLocale(reinterpret_cast<const unsigned char*>(serialNumber),
                                             static_cast<int>(length));
}

// Overwrites a secret when it goes out of scope.
class Cleansed {
public:
    Cleansed(void* data, size_t size) : m_data(data), m_size(size) {}
    ~Cleansed() { OXA_Crypto_Cleanse(m_data, m_size); }
    Cleansed(const Cleansed&) = delete;
    Cleansed& operator=(const Cleansed&) = delete;

private:
    void* m_data;
    size_t m_size;
};

bool WriteOwnerOnly(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(kOwnerOnly))
        return false;
    return file.write(bytes) == bytes.size() && file.flush() && file.commit();
}

// The per-user secret; made on first need when `create` is set.
bool ReadSecret(QByteArray& secret, bool create)
{
    QFile file(LocalLoginInfo::SecretPath());
    if (file.open(QIODevice::ReadOnly)) {
        secret = file.read(kSecretSize + 1);
        if (secret.size() == kSecretSize)
            return true;
        OXA_Crypto_Cleanse(secret.data(), secret.size());
        LOTQR_LOG(oxalog::Error, "Login secret damaged. %s", qPrintable(file.fileName()));
        return false;
    }
    if (!create)
        return false;
    secret.resize(kSecretSize);
    if (OXA_Crypto_RandomBytes(reinterpret_cast<unsigned char*>(secret.data()), kSecretSize) != OXA_CRYPTO_OK ||
        !WriteOwnerOnly(file.fileName(), secret)) {
        OXA_Crypto_Cleanse(secret.data(), secret.size());
        LOTQR_LOG(oxalog::Error, "Login secret not created. %s", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

} // namespace

LocalLoginInfo* LocalLoginInfo::GetInstance()
{
    std::unique_ptr<LocalLoginInfo>& instance = LoginInfoHolder();
    if (!instance)
        instance.reset(new LocalLoginInfo());
    return instance.get();
}

void LocalLoginInfo::DestroyInstance()
{
    LoginInfoHolder().reset();
}

LocalLoginInfo::~LocalLoginInfo()
{
    for (LoginRecord& record : m_records)
        OXA_Crypto_Cleanse(&record, sizeof record);
}

QString LocalLoginInfo::StorePath()
{
    return TQRInterface::programDataPath() + QStringLiteral("/LocalLoginInfo.bin");
}

QString LocalLoginInfo::SecretPath()
{
    return TQRInterface::programDataPath() + QStringLiteral("/LocalLoginKey.bin");
}

bool LocalLoginInfo::InitCrypto()
{
    if (m_crypto)
        return true;
    OXA_CRYPTO_HANDLE handle = nullptr;
    if (OXA_Crypto_CreateHandle(&handle) != OXA_CRYPTO_OK || !handle)
        return false;
    oxacrypto::Handle owned(handle);
    const int code = OXA_Crypto_SetEngine(handle, OXA_CRYPTO_ENGINE_SOFTWARE);
    if (code != OXA_CRYPTO_OK) {
        LOTQR_LOG(oxalog::Error, "LOTQR OXA_Crypto_SetEngine Failed %0x", code);
        return false;
    }
    m_crypto = std::move(owned);
    return true;
}

// Key = first 16 bytes of HMAC-SHA-256 under the per-user secret of the
// block of serial-number bytes 0 to 8 and the 7 salt digits.
bool LocalLoginInfo::DeriveKey(const LoginRecord& record, Key key, bool createSecret)
{
    if (!InitCrypto())
        return false;
    QByteArray secret;
    if (!ReadSecret(secret, createSecret))
        return false;
    Cleansed secretGuard(secret.data(), secret.size());
    unsigned char block[16];
    std::memcpy(block, record.serialNumber, 9);
    std::memcpy(block + 9, record.salt, sizeof record.salt);
    unsigned char digest[OXA_CRYPTO_SHA256_SIZE];
    Cleansed digestGuard(digest, sizeof digest);
    unsigned int digestLength = sizeof digest;
    if (OXA_Crypto_Hmac(m_crypto.get(), OXA_CRYPTO_DIGEST_SHA256, reinterpret_cast<const unsigned char*>(secret.constData()),
                        kSecretSize, block, sizeof block, digest, &digestLength) != OXA_CRYPTO_OK) {
        LOTQR_LOG(oxalog::Error, "LOTQR OXA_Crypto_Hmac Failed");
        return false;
    }
    std::memcpy(key, digest, sizeof(Key));
    return true;
}

bool LocalLoginInfo::AESEncode(const unsigned char* plain, unsigned int length, const Key key, LoginRecord& record)
{
    OXA_CRYPTO_CIPHER_PARAM param{OXA_CRYPTO_CIPHER_AES128, OXA_CRYPTO_MODE_CBC_PKCS7, OXA_CRYPTO_ENCRYPT, {}, {}};
    Cleansed paramGuard(&param, sizeof param);
    std::memcpy(param.key, key, sizeof param.key);
    std::memcpy(param.iv, key, sizeof param.iv);
    unsigned int outLength = sizeof record.cipherText;
    if (OXA_Crypto_Cipher(m_crypto.get(), &param, plain, length, record.cipherText, &outLength) != OXA_CRYPTO_OK) {
        LOTQR_LOG(oxalog::Error, "LOTQR OXA_Crypto_Cipher Failed");
        return false;
    }
    LOTQR_LOG(oxalog::Trace, "OXA_Crypto_Cipher Ouput Len %d", static_cast<int>(outLength));
    record.cipherLength = qToLittleEndian<uint32_t>(outLength);
    return true;
}

bool LocalLoginInfo::AESDecode(const LoginRecord& record, const Key key, char* password)
{
    const uint32_t length = qFromLittleEndian(record.cipherLength);
    LOTQR_LOG(oxalog::Trace, "OXA_Crypto_Cipher Input Len %d", static_cast<int>(length));
    if (length == 0 || length > sizeof record.cipherText || length % OXA_CRYPTO_AES_BLOCK != 0) {
        LOTQR_LOG(oxalog::Error, "Stored cipher length %u invalid", length);
        return false;
    }
    OXA_CRYPTO_CIPHER_PARAM param{OXA_CRYPTO_CIPHER_AES128, OXA_CRYPTO_MODE_CBC_PKCS7, OXA_CRYPTO_DECRYPT, {}, {}};
    Cleansed paramGuard(&param, sizeof param);
    std::memcpy(param.key, key, sizeof param.key);
    std::memcpy(param.iv, key, sizeof param.iv);
    unsigned int outLength = kPasswordFieldSize;
    if (OXA_Crypto_Cipher(m_crypto.get(), &param, record.cipherText, length,
                          reinterpret_cast<unsigned char*>(password), &outLength) != OXA_CRYPTO_OK) {
        LOTQR_LOG(oxalog::Error, "LOTQR OXA_Crypto_Cipher Failed");
        return false;
    }
    password[outLength] = 0;
    return true;
}

bool LocalLoginInfo::IsEnableAutoLogin(const char* serialNumber)
{
    if (!serialNumber) {
        LOTQR_LOG(oxalog::Error, "Invalid Input Params");
        return false;
    }
    return m_records.contains(KeyOf(serialNumber));
}

bool LocalLoginInfo::EnableAutoLogin(const QString& serialNumber, const QString& password)
{
    const QByteArray passwordBytes = password.toUtf8();
    if (passwordBytes.size() > kPasswordFieldSize) {
        LOTQR_LOG(oxalog::Error, "Password longer than the login field");
        return false;
    }
    char serialBuffer[kSerialFieldSize + 1] = {};
    char passwordBuffer[kPasswordBufferSize] = {};
    Cleansed guard(passwordBuffer, sizeof passwordBuffer);
    TQRInterface::string2Char(serialNumber, serialBuffer, sizeof serialBuffer, "UTF-8");
    TQRInterface::string2Char(password, passwordBuffer, sizeof passwordBuffer, "UTF-8");
    return EnableAutoLogin(serialBuffer, passwordBuffer);
}

bool LocalLoginInfo::EnableAutoLogin(const char* serialNumber, const char* password)
{
    if (!serialNumber || !password)
        return false;
    const size_t passwordLength = BoundedLength(password, kPasswordFieldSize + 1);
    if (passwordLength > static_cast<size_t>(kPasswordFieldSize)) {
        LOTQR_LOG(oxalog::Error, "Password longer than the login field");
        return false;
    }
    const QString key = KeyOf(serialNumber);
    LoginRecord record = m_records.value(key, LoginRecord{});
    Cleansed recordGuard(&record, sizeof record);
    if (!m_records.contains(key))
        std::memcpy(record.serialNumber, serialNumber, BoundedLength(serialNumber, kSerialFieldSize));

    std::random_device source;
    std::mt19937 generator(source());
    std::uniform_int_distribution<int> digit(0, 9);
    for (char& c : record.salt)
        c = static_cast<char>('0' + digit(generator));

    Key cipherKey;
    Cleansed keyGuard(cipherKey, sizeof cipherKey);
    if (!DeriveKey(record, cipherKey, true))
        return false;
    std::memset(record.cipherText, 0, sizeof record.cipherText);
    if (!AESEncode(reinterpret_cast<const unsigned char*>(password), static_cast<unsigned int>(passwordLength),
                   cipherKey, record))
        return false;
    m_records.insert(key, record);
    return true;
}

bool LocalLoginInfo::DisableAutoLogin(const char* serialNumber)
{
    if (!serialNumber)
        return false;
    auto it = m_records.find(KeyOf(serialNumber));
    if (it != m_records.end()) {
        OXA_Crypto_Cleanse(&*it, sizeof(LoginRecord));
        m_records.erase(it);
    }
    return true;
}

bool LocalLoginInfo::GetLoginPassword(const char* serialNumber, char* password)
{
    if (!serialNumber || !password) {
        LOTQR_LOG(oxalog::Error, "Invalid Input Params");
        return false;
    }
    auto it = m_records.constFind(KeyOf(serialNumber));
    if (it == m_records.constEnd())
        return false;
    const LoginRecord& record = *it;
    const uint32_t stored = qFromLittleEndian(record.cipherLength);
    const size_t byZero = BoundedLength(reinterpret_cast<const char*>(record.cipherText), sizeof record.cipherText);
    if (stored != byZero)
        LOTQR_LOG(oxalog::Warn, "InputTicketLen %d InputTicketLenByStrLen %d", static_cast<int>(stored),
                  static_cast<int>(byZero));
    Key cipherKey;
    Cleansed keyGuard(cipherKey, sizeof cipherKey);
    return DeriveKey(record, cipherKey, false) && AESDecode(record, cipherKey, password);
}

bool LocalLoginInfo::LoadLoginInfo()
{
    m_records.clear();
    QFile file(StorePath());
    if (!file.open(QIODevice::ReadOnly)) {
        LOTQR_LOG(oxalog::Error, "LocalLoginInfo Open Failed. %s", qPrintable(file.fileName()));
        return false;
    }
    const qint64 size = file.size();
    const QByteArray bytes = file.readAll();
    if (bytes.size() != size) {
        LOTQR_LOG(oxalog::Error, "RealReadSize not match FileSize");
        return false;
    }
    if (size < kHeaderSize || qFromLittleEndian<uint32_t>(bytes.constData()) != kMagic) {
        LOTQR_LOG(oxalog::Error, "Magic Number Error");
        return false;
    }
    const uint32_t check = qFromLittleEndian<uint32_t>(bytes.constData() + 4);
    const uint32_t length = qFromLittleEndian<uint32_t>(bytes.constData() + 8);
    if (length != static_cast<uint64_t>(size - kHeaderSize)) {
        LOTQR_LOG(oxalog::Error, "LOGIN INFO Total Size Error");
        return false;
    }
    if (length < sizeof(LoginRecord))
        return true;
    const char* payload = bytes.constData() + kHeaderSize;
    if (check != CheckValue(payload, length)) {
        LOTQR_LOG(oxalog::Error, "CRC Error");
        return false;
    }
    for (uint32_t i = 0; i < length / sizeof(LoginRecord); ++i) {
        LoginRecord record;
        std::memcpy(&record, payload + i * sizeof(LoginRecord), sizeof record);
        m_records.insert(KeyOf(record.serialNumber), record);
    }
    return true;
}

bool LocalLoginInfo::SaveLoginInfo()
{
    QByteArray bytes(kHeaderSize, 0);
    for (const LoginRecord& record : m_records)
        bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
    const uint32_t length = static_cast<uint32_t>(bytes.size() - kHeaderSize);
    qToLittleEndian<uint32_t>(kMagic, bytes.data());
    qToLittleEndian<uint32_t>(length ? CheckValue(bytes.constData() + kHeaderSize, length) : 0, bytes.data() + 4);
    qToLittleEndian<uint32_t>(length, bytes.data() + 8);
    if (!WriteOwnerOnly(StorePath(), bytes)) {
        LOTQR_LOG(oxalog::Error, "LocalLoginInfo Open Failed. %s", qPrintable(StorePath()));
        return false;
    }
    return true;
}
