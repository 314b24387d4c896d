#pragma once
// Camera tiles over the fake control plugin: two cameras logged in through
// the registry as the multi-camera login leaves them, in multi-camera mode,
// with helpers for frames, results and the shared run indicator.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QVariant>
#include <cstring>
#include <functional>

#include "AppGlobals.h"
#include "PluginLoader.h"
#include "SolutionResultVariant.h"
#include "TqLoControlManager.h"
#include "TqLoMultiOneRender.h"
#include "ZEVCustom.h"
#include "ZEVCustomLoadingDialog.h"
#include "ZevTools.h"
#include "lotqr/testsupport/FakeControlFactory.h"

namespace lotqr::multirender::test {

using lotqr::test::FakeControl;
using lotqr::test::FakeControlFactory;

inline constexpr unsigned kJpegFrame = 0x80180001u;

// A small JPEG of one colour.
inline QByteArray JpegBytes(int width = 32, int height = 24)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

inline SOLUTION_RESULT Result(int total, int ng, int runResult, int timeCost)
{
    SOLUTION_RESULT result;
    result.strSolutionName = QStringLiteral("Inspect");
    result.nTotalNum = total;
    result.nNgNum = ng;
    result.nRunningResult = runResult;
    result.nProcessTime = timeCost;
    return result;
}

inline QVariant ResultVariant(int total, int ng, int runResult, int timeCost)
{
    QVariant variant;
    FromSolutionResult(variant, Result(total, ng, runResult, timeCost));
    return variant;
}

// A frame as the control object hands it to the image callback.
struct FrameBytes {
    QByteArray bytes;
    TqLoControlInterface::ImageFrame frame{};
    explicit FrameBytes(QByteArray data, unsigned pixelType = kJpegFrame) : bytes(std::move(data))
    {
        frame.data = bytes.data();
        frame.length = unsigned(bytes.size());
        frame.width = 32;
        frame.height = 24;
        frame.pixelType = pixelType;
        frame.reserved = 270;
    }
};

inline void SetState(int cameraId, bool testImageMode, bool running)
{
    CameraRunState state;
    state.testImageMode = testImageMode ? 1 : 0;
    state.running = running ? 1 : 0;
    const quint16 packed = ToCameraState(state);
    SetCameraState(cameraId, &packed);
}

inline CameraRunState State(int cameraId)
{
    return FromCameraState(GetCameraState(cameraId));
}

inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    return QTest::qWaitFor(done, timeoutMs);
}

class MultiRenderTest : public ::testing::Test {
public:
    static constexpr int kCameraA = 11;
    static constexpr int kCameraB = 12;

protected:
    void SetUp() override
    {
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        ZEVCustom::setLanguage(1);
        factory.Reset();
        factory.SetScript([](FakeControl& c) { c.SetResult("GetCurrentSolutionName", QStringLiteral("Inspect")); });
        lotqr::SetApplicationDirectory(lotqr::test::FakeControlAppDir());
        registry->LoadPlugin();
        SetMultiCameraMode(1);
        SetMultiFrameCount(4);
        cameraA = Login(kCameraA, "SIM0011");
        cameraB = Login(kCameraB, "SIM0012");
        ASSERT_NE(cameraA, nullptr);
        ASSERT_NE(cameraB, nullptr);
        SetState(kCameraA, false, false);
        SetState(kCameraB, false, false);
    }
    void TearDown() override
    {
        ZEVCustomLoadingDialog::hideLoading(TqLoMultiOneRender::kRunLoadingId);
        for (int id : registry->GetControlIDs())
            registry->ReleaseControlByID(id);
        factory.Reset();
        SetState(kCameraA, false, false);
        SetState(kCameraB, false, false);
        SetMultiCameraMode(0);
        SetMultiFrameCount(0);
    }

    FakeControl* Login(int id, const char* serial)
    {
        OXA_STRUCT_DEVICE_INFO info{};
        info.nDeviceID = id;
        info.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
        std::strncpy(info.stCameraInfo.chSerialNumber, serial, sizeof info.stCameraInfo.chSerialNumber - 1);
        std::strncpy(info.stCameraInfo.chModelName, "SC-Sim", sizeof info.stCameraInfo.chModelName - 1);
        registry->GetOrCreateControl(&info);
        for (FakeControl* live : factory.Live())
            if (live->DeviceIndex() == id)
                return live;
        return nullptr;
    }

    // Waits until the tile's run operation has ended on the GUI thread.
    static bool FinishRun(TqLoMultiOneRender& tile)
    {
        tile.WaitForRunOperations();
        return WaitUntil([] { return !ZEVCustomLoadingDialog::isLoading(TqLoMultiOneRender::kRunLoadingId); });
    }

    FakeControlFactory& factory = FakeControlFactory::Instance();
    TqLoControlManager* registry = TqLoControlManager::Instance();
    FakeControl* cameraA = nullptr;
    FakeControl* cameraB = nullptr;
};

} // namespace lotqr::multirender::test
