#pragma once
// Fixture of the camera settings dialog suites: the current fake camera with
// an identity, an "image" module and the clock features, and a dialog
// opened on demand (it reads the camera when it is made).
#include <memory>

#include "CameraSettings.h"
#include "CurrentFakeCamera.h"
#include "MaintenanceTestSupport.h"
#include "OxaCamDefine.h"
#include "ZevTools.h"

namespace lotqr::connection::test {

class CameraSettingsFixture : public CurrentFakeCamera {
protected:
    static constexpr const char* kDeviceTime = "2026-12-14 09:00:00";

    OXA_STRUCT_DEVICE_INFO Record() const override
    {
        OXA_STRUCT_DEVICE_INFO record = CameraRecord(kCameraId, "SIM0002", "Line 1", "SC-2000");
        auto& vs = record.stCameraInfo.SpecialInfo.stVsInfo;
        vs.nIpCfgCurrent = 0x5;
        vs.nCurrentIp = TQRInterface::strIP2IntIP(QStringLiteral("127.0.0.2"));
        vs.nCurrentSubNetMask = TQRInterface::strIP2IntIP(QStringLiteral("255.0.0.0"));
        vs.nDefaultGateWay = TQRInterface::strIP2IntIP(QStringLiteral("127.0.0.1"));
        qstrncpy(vs.chManufacturerName, "LOTQR Simulation", sizeof vs.chManufacturerName);
        return record;
    }
    void SetUp() override
    {
        CurrentFakeCamera::SetUp();
        lotqr::test::FakeControl::Module image;
        image.id = 1;
        image.name = QStringLiteral("image");
        camera->SetModules({image});
        camera->SetStringNode(QStringLiteral("DeviceFirmwareVersion"), QStringLiteral("V2.1.0 build 261201"));
        camera->SetEnumNode(QStringLiteral("LoDeviceCalibrationType"), 1, {1, 2});
        camera->SetIntNode(QStringLiteral("LoDeviceNTPServerIP"), 0x7F000001, 0, 0xFFFFFFFFLL);
        camera->SetIntNode(QStringLiteral("LoDeviceNTPPort"), 123, 1, 65535);
        camera->SetIntNode(QStringLiteral("LoDeviceNTPInterval"), 24, 1, 720);
        camera->SetStringNode(QStringLiteral("LoDeviceTime"), QString::fromLatin1(kDeviceTime));
        camera->SetStringNode(QStringLiteral("LoDeviceSettingTime"), QString::fromLatin1(kDeviceTime));
    }
    void TearDown() override
    {
        dialog.reset();
        CurrentFakeCamera::TearDown();
    }
    CameraSettings& Open(QWidget* ioWidget = nullptr, QWidget* parent = nullptr)
    {
        dialog = std::make_unique<CameraSettings>(ioWidget, parent);
        camera->ClearCallLog();
        return *dialog;
    }
    // The writes and commands the camera saw, in order.
    QStringList Writes() const
    {
        QStringList writes;
        for (const QString& call : camera->CallLog())
            if (call.startsWith(QLatin1String("Set")) && !call.startsWith(QLatin1String("SetCurrentModule")))
                writes << call;
        return writes;
    }

    std::unique_ptr<CameraSettings> dialog;
};

} // namespace lotqr::connection::test
