#pragma once
// The simulated camera logged in as the current camera through the
// registry's own control object, as the login window leaves it. The
// application folder (its plugins and resources) is the build's unless a
// suite names its own.
#include "ControlChainFixture.h"

#include <QResource>

#include "AppGlobals.h"
#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "ZevTools.h"

namespace lotqr::chain {

class RegistryChainFixture : public ControlChainFixture {
protected:
    ChainOptions firstChainOptions() override
    {
        ChainOptions o = chainOptions();
        o.login = false; // the registry's own object logs in
        return o;
    }
    virtual QString applicationDirectory() const { return QStringLiteral(LOTQR_TEST_APP_DIR); }

    void SetUp() override
    {
        static const bool resources =
            QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
        ASSERT_TRUE(resources);
        ControlChainFixture::SetUp();
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        lotqr::SetApplicationDirectory(applicationDirectory());
        TqLoControlManager::Instance()->LoadPlugin();
        cameraId = chain().device().nDeviceID;
        camera = TqLoControlManager::Instance()->GetOrCreateControl(&chain().device());
        ASSERT_NE(camera, nullptr);
        ASSERT_TRUE(camera->Login(kUser, kPassword)) << describeLastError(camera);
        SetCurrentCameraId(cameraId);
        ASSERT_TRUE(camera->RefreshModuleList());
    }

    void TearDown() override
    {
        if (camera)
            camera->Logout();
        TqLoControlManager::Instance()->ReleaseControlByID(cameraId);
        SetCurrentCameraId(-1);
        SetCurrentModuleId(-2);
        ControlChainFixture::TearDown();
    }

    int cameraId = -1;
    TqLoControlInterface* camera = nullptr;
};

} // namespace lotqr::chain
