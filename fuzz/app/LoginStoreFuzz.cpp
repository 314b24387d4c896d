// The remembered-login store file. An input whose first byte is even gets
// its header's check value and length made right first, so that the records
// behind it are read. Every serial the file names is asked for, the store
// written back and read again: it must still know each of them.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include "ScratchFolder.h"
#include <QtEndian>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include <zlib.h>

#include "LocalLoginInfo.h"

namespace {

constexpr int kHeaderSize = 12;
constexpr int kRecordSize = 160;

// The program's folders in a private place, with a per-user secret.
void PrepareFolders()
{
    static QTemporaryDir home(ScratchTemplate());
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QFile secret(LocalLoginInfo::SecretPath());
    if (secret.open(QIODevice::WriteOnly))
        secret.write(QByteArray(32, 'k'));
}

QByteArray WithRightHeader(QByteArray bytes)
{
    if (bytes.size() < kHeaderSize)
        return bytes;
    const auto length = uint32_t(bytes.size() - kHeaderSize);
    const auto* payload = reinterpret_cast<const Bytef*>(bytes.constData() + kHeaderSize);
    qToLittleEndian<uint32_t>(~uint32_t(crc32(0L, payload, length)), bytes.data() + 4);
    qToLittleEndian<uint32_t>(length, bytes.data() + 8);
    return bytes;
}

std::vector<std::string> SerialsIn(const QByteArray& bytes)
{
    std::vector<std::string> serials;
    for (int at = kHeaderSize; at + kRecordSize <= bytes.size(); at += kRecordSize)
        serials.emplace_back(bytes.constData() + at, qstrnlen(bytes.constData() + at, LocalLoginInfo::kSerialFieldSize));
    return serials;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = (PrepareFolders(), true);
    (void)prepared;
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    if (size > 0 && data[0] % 2 == 0)
        bytes = WithRightHeader(bytes);
    {
        QFile store(LocalLoginInfo::StorePath());
        if (!store.open(QIODevice::WriteOnly | QIODevice::Truncate) || store.write(bytes) != bytes.size())
            std::abort();
    }
    LocalLoginInfo* logins = LocalLoginInfo::GetInstance();
    if (logins->LoadLoginInfo()) {
        std::vector<std::string> known;
        for (const std::string& serial : SerialsIn(bytes)) {
            char password[LocalLoginInfo::kPasswordBufferSize];
            logins->GetLoginPassword(serial.c_str(), password);
            if (logins->IsEnableAutoLogin(serial.c_str()))
                known.push_back(serial);
        }
        logins->EnableAutoLogin("FUZZ0001", "secret");
        if (logins->SaveLoginInfo()) {
            if (!logins->LoadLoginInfo())
                std::abort(); // what the store wrote it must read
            for (const std::string& serial : known)
                if (!logins->IsEnableAutoLogin(serial.c_str()))
                    std::abort();
        }
    }
    LocalLoginInfo::DestroyInstance();
    return 0;
}
