#pragma once
// A main window over the fake control plugin: cameras are logged in
// through the registry as the login window would, modal boxes are answered
// by the widget library's hook, and bus messages are recorded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstring>
#include <memory>

#include "AppGlobals.h"
#include "ITqLoListen.h"
#include "ListenRegistry.h"
#include "OxaDeviceInfo.h"
#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "TqSmartCamClient.h"
#include "ZEVCustomModalHook.h"
#include "ZevTools.h"
#include "lotqr/testsupport/FakeControlFactory.h"

namespace lotqr::test {

class BusRecorder : public ITqLoListen {
public:
    BusRecorder() { ListenRegistry::GetInstance()->Register(this, 2); }
    ~BusRecorder() { ListenRegistry::GetInstance()->Unregister(this); }
    void notify(int msg, void*) override { messages << msg; }
    QList<int> messages;
};

inline void ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        FakeControlFactory::Instance().Reset();
        // No UI-XML plugin here: with the feature map readable a login
        // would stop before it is done.
        FakeControlFactory::Instance().SetScript([](FakeControl& camera) {
            camera.FailCall("GetFeatureTranslate");
            camera.SetResult("GetCurrentSolutionName", QStringLiteral("Inspect"));
        });
        lotqr::SetApplicationDirectory(FakeControlAppDir());
        TqLoControlManager::Instance()->LoadPlugin();
        window = std::make_unique<TqSmartCamClient>();
        ASSERT_TRUE(window->Init());
    }

    void TearDown() override
    {
        window.reset();
        // The registry outlives the test: no camera may reach the next one.
        for (int id : TqLoControlManager::Instance()->GetControlIDs())
            TqLoControlManager::Instance()->ReleaseControlByID(id);
        SetCurrentCameraId(-1);
        SetMultiCameraMode(0);
    }

    // Creates the camera's control object and reports its login.
    FakeControl* Login(int cameraId, const char* model = "SC2000")
    {
        OXA_STRUCT_DEVICE_INFO info{};
        info.nDeviceID = cameraId;
        info.stCameraInfo.nTLayerType = OXA_TLAYER_VS;
        std::strncpy(info.stCameraInfo.chModelName, model, sizeof info.stCameraInfo.chModelName - 1);
        std::snprintf(info.stCameraInfo.chSerialNumber, sizeof info.stCameraInfo.chSerialNumber, "SN%d", cameraId);
        TqLoControlManager::Instance()->GetOrCreateControl(&info);
        FakeControl* camera = nullptr;
        for (FakeControl* live : FakeControlFactory::Instance().Live())
            if (live->DeviceIndex() == cameraId)
                camera = live;
        window->OnSigLogin(cameraId);
        return camera;
    }

    ZEVCustomModalHook hook;
    std::unique_ptr<TqSmartCamClient> window;
};

} // namespace lotqr::test
