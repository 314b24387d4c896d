// Child process of the start-up tests: one whole start-up and shutdown
// with a stand-in main window that reports what start-up asked of it and
// ends the event loop at once with exit code 3; its end says whether the
// shared services were still up. "recorder" only prepares
// the services, over the fake control plugin, and prints the folders the
// recorder was given.
//   lotqr_startup_probe cycle|init-fails|recorder <appDir>
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "LotqrStartup.h"
#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "lotqr/testsupport/FakeControlFactory.h"

namespace {

class ProbeWindow : public StartupMainWindow {
public:
    explicit ProbeWindow(bool initSucceeds) : m_initSucceeds(initSucceeds) {}
    // The real window's teardown reads the registry: it must still be there.
    ~ProbeWindow() override
    {
        std::printf("window-end:registry %s\n", TqLoControlManager::Instance() ? "up" : "gone");
        std::fflush(stdout);
    }
    bool Init() override
    {
        std::puts("init");
        return m_initSucceeds;
    }
    void OpenMultiCameraView() override { Shown("multicamera"); }
    void ShowWithLoginWindow() override { Shown("login"); }

private:
    static void Shown(const char* how)
    {
        std::printf("shown:%s\n", how);
        std::fflush(stdout);
        QTimer::singleShot(0, [] { QApplication::exit(3); });
    }
    bool m_initSucceeds;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const bool initSucceeds = std::strcmp(argv[1], "init-fails") != 0;
    QApplication application(argc, argv);
    lotqr::SetApplicationDirectory(QString::fromLocal8Bit(argv[2]));
    LotqrStartup startup;
    startup.PrepareServices();
    if (std::strcmp(argv[1], "recorder") == 0) {
        for (const QString& folder : lotqr::test::FakeControlFactory::Instance().SaveImagePaths())
            std::printf("save-folder:%s\n", folder.toUtf8().constData());
        std::fflush(stdout);
        return 0;
    }
    const int code = startup.Run([initSucceeds] { return std::make_unique<ProbeWindow>(initSucceeds); },
                                 [] { return QApplication::exec(); });
    std::fflush(stdout);
    return code;
}
