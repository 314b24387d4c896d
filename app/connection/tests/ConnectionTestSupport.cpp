#include "ConnectionTestSupport.h"

#include <QFile>
#include <cstring>

namespace lotqr::connection::test {

namespace {

constexpr const char* kScript = R"SH(#!/bin/sh
# Test stand-in for ping: the address is the last argument.
dir=$(dirname "$0")
for address; do :; done
echo "$address" >> "$dir/pinged"
[ -f "$dir/delay" ] && sleep "$(cat "$dir/delay")"
grep -qxF -- "$address" "$dir/answering" 2>/dev/null
)SH";

} // namespace

PingStub::PingStub() : m_oldPath(qgetenv("PATH"))
{
    QFile script(m_dir.write(QStringLiteral("ping"), kScript));
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_oldPath);
}

PingStub::~PingStub()
{
    qputenv("PATH", m_oldPath);
}

void PingStub::Answer(const QString& address)
{
    QFile answering(m_dir.filePath(QStringLiteral("answering")));
    if (answering.open(QIODevice::Append))
        answering.write(address.toLatin1() + '\n');
}

void PingStub::SetDelaySeconds(double seconds)
{
    m_dir.write(QStringLiteral("delay"), QByteArray::number(seconds));
}

QStringList PingStub::Pinged() const
{
    QFile pinged(m_dir.filePath(QStringLiteral("pinged")));
    if (!pinged.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(pinged.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString MarkingTranslator::translate(const char* context, const char* source, const char*, int) const
{
    if (!context || m_context != context)
        return QString();
    return QStringLiteral("[zh] ") + QString::fromUtf8(source);
}

OXA_STRUCT_DEVICE_INFO CameraRecord(int deviceId, const char* serial, const char* userName, const char* model)
{
    OXA_STRUCT_DEVICE_INFO info{};
    info.nDeviceID = deviceId;
    info.nDeviceState = OXA_DEV_STATE_VS_FREE;
    info.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    std::strncpy(info.stCameraInfo.chSerialNumber, serial, sizeof info.stCameraInfo.chSerialNumber - 1);
    std::strncpy(info.stCameraInfo.chModelName, model, sizeof info.stCameraInfo.chModelName - 1);
    std::strncpy(info.stCameraInfo.SpecialInfo.stVsInfo.chUserDefinedName, userName,
                 sizeof info.stCameraInfo.SpecialInfo.stVsInfo.chUserDefinedName - 1);
    info.stCameraInfo.SpecialInfo.stVsInfo.nMacAddrHigh = 0x0011;
    info.stCameraInfo.SpecialInfo.stVsInfo.nMacAddrLow = 0x22334455;
    return info;
}

} // namespace lotqr::connection::test
