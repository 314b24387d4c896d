#pragma once
// Remembered camera passwords, one enciphered record per camera serial
// number, kept in "LocalLoginInfo.bin" in the program data folder.
//
// Each password is enciphered with AES under a key derived from a random
// per-user secret (its own owner-only file beside the store) together with
// the record's serial number and a fresh salt, so the store file alone does
// not give the passwords away.
#include <QMap>
#include <QObject>
#include <QString>
#include <cstdint>

#include "OxaCrypto.h"

class LocalLoginInfo : public QObject {
    Q_OBJECT

public:
    static constexpr int kSerialFieldSize = 64;
    static constexpr int kPasswordFieldSize = 16; // the login field: longer passwords are refused
    // What GetLoginPassword writes: the password and its terminating zero.
    static constexpr int kPasswordBufferSize = kPasswordFieldSize + 1;

    static LocalLoginInfo* GetInstance();
    static void DestroyInstance();
    ~LocalLoginInfo() override;

    // Replaces the records by the file's; a rejected or missing file leaves none.
    bool LoadLoginInfo();
    // Writes every record, atomically and readable by the owner only.
    bool SaveLoginInfo();

    bool IsEnableAutoLogin(const char* serialNumber);
    // Remembers (or replaces) the password of a serial number under a new salt.
    bool EnableAutoLogin(const QString& serialNumber, const QString& password);
    bool EnableAutoLogin(const char* serialNumber, const char* password);
    bool DisableAutoLogin(const char* serialNumber);
    // Deciphers the password into `password` (kPasswordBufferSize bytes).
    bool GetLoginPassword(const char* serialNumber, char* password);

    // File of the store and of the per-user secret.
    static QString StorePath();
    static QString SecretPath();

private:
    // One record, the same in memory and in the file (integers little-endian).
    struct LoginRecord {
        char serialNumber[kSerialFieldSize];
        char salt[7];
        char zero0[9];
        unsigned char cipherText[64];
        uint32_t cipherLength;
        char zero1[12];
    };
    static_assert(sizeof(LoginRecord) == 160, "a login record is 160 bytes");

    using Key = unsigned char[16];

    LocalLoginInfo() = default;
    bool InitCrypto();
    bool DeriveKey(const LoginRecord& record, Key key, bool createSecret);
    bool AESEncode(const unsigned char* plain, unsigned int length, const Key key, LoginRecord& record);
    bool AESDecode(const LoginRecord& record, const Key key, char* password);

    QMap<QString, LoginRecord> m_records;
    oxacrypto::Handle m_crypto;
};
