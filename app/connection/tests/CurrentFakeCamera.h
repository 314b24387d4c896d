#pragma once
// Fixture of the maintenance dialog suites: the fake control plugin loaded,
// one camera logged in as the current camera with a known password, and a
// modal hook that answers every box.
#include <gtest/gtest.h>

#include "AppGlobals.h"
#include "ConnectionTestSupport.h"
#include "PluginLoader.h"
#include "ReleaseEveryControl.h"
#include "TqLoControlManager.h"
#include "ZEVCustomModalHook.h"
#include "lotqr/testsupport/FakeControlFactory.h"

namespace lotqr::connection::test {

class CurrentFakeCamera : public ::testing::Test {
protected:
    static constexpr int kCameraId = 10025;
    static constexpr const char* kLoginPassword = "Login-Pass1";

    void SetUp() override
    {
        lotqr::test::FakeControlFactory::Instance().Reset();
        lotqr::SetApplicationDirectory(lotqr::test::FakeControlAppDir());
        TqLoControlManager::Instance()->LoadPlugin();
        const OXA_STRUCT_DEVICE_INFO record = Record();
        ASSERT_NE(TqLoControlManager::Instance()->GetOrCreateControl(&record), nullptr);
        camera = lotqr::test::FakeControlFactory::Instance().Live().first();
        ASSERT_TRUE(camera->Login("", kLoginPassword));
        camera->ClearCallLog();
        SetCurrentCameraId(kCameraId);
    }
    void TearDown() override
    {
        SetCurrentCameraId(-1);
        lotqr::test::ReleaseEveryControl(); // the dialogs may have opened others
    }
    virtual OXA_STRUCT_DEVICE_INFO Record() const { return CameraRecord(kCameraId, "SN-MAINT-1"); }
    // Without a current camera, the dialogs find no control object.
    void ForgetCamera() { SetCurrentCameraId(-1); }

    ZEVCustomModalHook hook;
    lotqr::test::FakeControl* camera = nullptr;
};

} // namespace lotqr::connection::test
