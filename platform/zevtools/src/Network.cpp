// IPv4 address and mask texts, MAC texts and flag tests.
#include "ZevTools.h"

#include <QStringList>
#include <optional>

namespace TQRInterface {
namespace {

// Four decimal octets, each 0..255 without leading zeros (an octet such as
// "010" would read as octal elsewhere).
std::optional<quint32> ParseDotted(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    quint32 value = 0;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3 || (part.size() > 1 && part.startsWith(QLatin1Char('0'))))
            return std::nullopt;
        unsigned int octet = 0;
        for (QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            octet = octet * 10 + static_cast<unsigned int>(c.unicode() - '0');
        }
        if (octet > 255)
            return std::nullopt;
        value = (value << 8) | octet;
    }
    return value;
}

} // namespace

bool CheckIpAble(const QString& address)
{
    const std::optional<quint32> value = ParseDotted(address);
    if (!value)
        return false;
    const quint32 first = *value >> 24;
    return first != 0 && first < 224; // 0/8 is "this network"; 224 and up multicast or reserved
}

bool CheckSubnetMask(const QString& mask)
{
    const std::optional<quint32> value = ParseDotted(mask);
    if (!value)
        return false;
    const quint32 hostBits = ~*value;
    return (hostBits & (hostBits + 1)) == 0; // the host part is a run of low ones
}

quint32 strIP2IntIP(const QString& address) { return ParseDotted(address).value_or(0); }

QString numIP2StrIP(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

QString int2StringMacAddress(quint32 high, quint32 low)
{
    const quint8 bytes[6] = {quint8(high >> 8), quint8(high), quint8(low >> 24),
                             quint8(low >> 16), quint8(low >> 8), quint8(low)};
    QStringList parts;
    for (quint8 byte : bytes)
        parts << QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char('-'));
}

bool testFlag(unsigned int flag, unsigned int mask) { return flag != 0 && (flag & mask) == flag; }

} // namespace TQRInterface
