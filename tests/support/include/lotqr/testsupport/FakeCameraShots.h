#pragma once
// The main of a picture program over one scripted fake camera: the program's
// resources, the camera logged in as the current camera, the pictures taken
// in English and then in Chinese into the folder given as the first argument.
#include <QApplication>
#include <QDir>
#include <functional>

#include "AppGlobals.h"
#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/Shots.h"

namespace lotqr::test {

// shootAll(out, suffix) takes one language's pictures; false ends the run.
// Returns the program's exit code.
inline int RunFakeCameraShots(int argc, char** argv, std::function<void(FakeControl&)> script,
                              const std::function<bool(const QString&, const QString&)>& shootAll)
{
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    const QString appDir = StartShots();
    FakeControlFactory::Instance().SetScript(std::move(script));
    lotqr::SetApplicationDirectory(FakeControlAppDir());
    TqLoControlManager::Instance()->LoadPlugin();
    OXA_STRUCT_DEVICE_INFO info{};
    info.nDeviceID = 1;
    TqLoControlManager::Instance()->GetOrCreateControl(&info);
    SetCurrentCameraId(1);

    ShotsInEnglish();
    bool shot = shootAll(out, QStringLiteral("en"));
    ShotsInChinese(appDir, FakeControlAppDir());
    shot = shot && shootAll(out, QStringLiteral("zh"));
    TqLoControlManager::Instance()->ReleaseControlByID(1);
    return shot ? 0 : 1;
}

} // namespace lotqr::test
