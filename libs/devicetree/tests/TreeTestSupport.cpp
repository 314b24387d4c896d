#include "TreeTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QResource>
#include <QThread>
#include <cstdio>

#include "OxaDeviceInfoMetaType.h"

namespace devicetree::test {

void RegisterClientResources()
{
    static const bool registered =
        QResource::registerResource(qEnvironmentVariable("LOTQR_APP_DIR") + QStringLiteral("/rcc/Client.rcc"));
    Q_UNUSED(registered);
    RegisterDeviceInfoMetaTypes();
}

OXA_STRUCT_DEVICE_INFO CameraRecord(int id, const char* serial, int state, const char* userName, const char* model)
{
    OXA_STRUCT_DEVICE_INFO record{};
    record.nDeviceID = id;
    record.nDeviceState = state;
    record.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    std::snprintf(record.stCameraInfo.chSerialNumber, sizeof record.stCameraInfo.chSerialNumber, "%s", serial);
    std::snprintf(record.stCameraInfo.chModelName, sizeof record.stCameraInfo.chModelName, "%s", model);
    std::snprintf(record.stCameraInfo.SpecialInfo.stVsInfo.chUserDefinedName,
                  sizeof record.stCameraInfo.SpecialInfo.stVsInfo.chUserDefinedName, "%s", userName);
    return record;
}

QVariant Var(const OXA_STRUCT_DEVICE_INFO& record)
{
    return QVariant::fromValue(record);
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

void Settle(int milliseconds)
{
    WaitFor([] { return false; }, milliseconds);
}

QImage IconImage(const QIcon& icon)
{
    return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool ShowsIcon(const QIcon& icon, const char* resource)
{
    const QImage shown = IconImage(icon);
    return !shown.isNull() && shown == IconImage(QIcon(QString::fromLatin1(resource)));
}

} // namespace devicetree::test
