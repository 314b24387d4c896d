#include "LoginStoreKey.h"

#include "ZevTools.h"

namespace {

// The part of the serial number the client shows and keys cameras by.
constexpr int kSerialBytes = 16;

} // namespace

QByteArray LoginStoreKey(const OXA_STRUCT_CAMERA_INFO& camera)
{
    const OXA_STRUCT_VS_INFO& vs = camera.SpecialInfo.stVsInfo;
    const QString serial = TQRInterface::char2QString(camera.chSerialNumber, kSerialBytes, "UTF-8");
    const QString mac = TQRInterface::int2StringMacAddress(vs.nMacAddrHigh, vs.nMacAddrLow);
    return (serial + QLatin1Char('/') + mac).toUtf8();
}
