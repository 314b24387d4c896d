#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QVariant>
#include <cstring>

#include "OxaDeviceInfoMetaType.h"

namespace {

TEST(DeviceInfoMetaType, RecordCrossesAQueuedCallByteForByte)
{
    RegisterDeviceInfoMetaTypes();
    EXPECT_EQ(QMetaType::type("OXA_STRUCT_DEVICE_INFO"), qMetaTypeId<OXA_STRUCT_DEVICE_INFO>());
    EXPECT_EQ(QMetaType::type("OXA_NETWORK"), qMetaTypeId<OXA_NETWORK>());

    OXA_STRUCT_DEVICE_INFO sent;
    std::memset(&sent, 0, sizeof sent);
    sent.nDeviceID = 10003;
    sent.nDeviceState = OXA_DEV_STATE_VS_FREE;
    sent.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
    std::strcpy(sent.stCameraInfo.chSerialNumber, "SN42");
    sent.stCameraInfo.SpecialInfo.stVsInfo.nNetExport = 0xC0A80105; // 192.168.1.5
    sent.stDeviceNetwork.nLinkSpeed = 1000;

    // Posted from another thread into this thread's event loop, as the
    // device tree hands a record to the login path.
    OXA_STRUCT_DEVICE_INFO received{};
    QObject receiver;
    QThread sender;
    QObject::connect(&sender, &QThread::started, &sender, [&] {
        const QVariant variant = QVariant::fromValue(sent);
        QMetaObject::invokeMethod(&receiver, [&received, variant] {
            received = variant.value<OXA_STRUCT_DEVICE_INFO>();
        }, Qt::QueuedConnection);
        sender.quit();
    }, Qt::DirectConnection);
    sender.start();
    sender.wait();
    QCoreApplication::processEvents();
    EXPECT_EQ(std::memcmp(&received, &sent, sizeof sent), 0);
}

} // namespace
