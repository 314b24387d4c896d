#pragma once
// The simulated camera logged in as the current camera through the
// registry's own control object, with the branch chain's application folder
// (the build's control, UI-XML and tool box plugins).
#include "ControlChainFixture.h"

#include <QResource>

#include "AppGlobals.h"
#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "ZevTools.h"

namespace lotqr::chain {

class ToolsChainFixture : public ControlChainFixture {
protected:
    ChainOptions firstChainOptions() override
    {
        ChainOptions o = chainOptions();
        o.login = false; // the registry's own object logs in
        return o;
    }

    void SetUp() override
    {
        static const bool resources =
            QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
        ASSERT_TRUE(resources);
        ControlChainFixture::SetUp();
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        lotqr::SetApplicationDirectory(QStringLiteral(LOTQR_BRANCH_CHAIN_APP_DIR));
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
