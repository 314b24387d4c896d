#pragma once
// Page suites over the fake control plugin: the program's resources in
// English, one scripted camera logged in as the current camera, and modal
// boxes answered by the widget library's hook.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QResource>
#include <QString>
#include <utility>

#include "AppGlobals.h"
#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "ZEVCustomModalHook.h"
#include "ZevTools.h"
#include "lotqr/testsupport/FakeControlFactory.h"

namespace lotqr::test {

// Deletes what deleteLater left, as the event loop would.
inline void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FakeCameraTest : public ::testing::Test {
protected:
    static constexpr int kCameraId = 7;

    // `appDir`: the application folder whose plugins the suite loads (the
    // fake control plugin's by default; FakeUiXmlAppDir() adds the UI-XML one).
    explicit FakeCameraTest(QString appDir = FakeControlAppDir()) : m_appDir(std::move(appDir)) {}

    void SetUp() override
    {
        // The program's pictures (no-picture images, icons).
        static const bool resources = QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
        ASSERT_TRUE(resources);
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        FakeControlFactory::Instance().Reset();
        lotqr::SetApplicationDirectory(m_appDir);
        TqLoControlManager::Instance()->LoadPlugin();
        OXA_STRUCT_DEVICE_INFO info{};
        info.nDeviceID = kCameraId;
        ASSERT_NE(TqLoControlManager::Instance()->GetOrCreateControl(&info), nullptr);
        camera = FakeControlFactory::Instance().Live().value(0);
        ASSERT_NE(camera, nullptr);
        SetCurrentCameraId(kCameraId);
    }

    void TearDown() override
    {
        for (int id : TqLoControlManager::Instance()->GetControlIDs())
            TqLoControlManager::Instance()->ReleaseControlByID(id);
        SetCurrentCameraId(-1);
        FlushDeletes();
    }

    ZEVCustomModalHook hook;
    FakeControl* camera = nullptr;

private:
    const QString m_appDir;
};

} // namespace lotqr::test
