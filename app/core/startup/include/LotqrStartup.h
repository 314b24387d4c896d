#pragma once
// Start-up and shutdown of the main program, apart from main() so that tests
// can drive a whole cycle. The order is fixed: log configuration, resources,
// library path, style, language, crash handling, window icon, local
// settings, remembered logins, control plugin; then the main window, the
// event loop, and the teardown of the shared services.
#include <QString>
#include <functional>
#include <memory>

// What start-up needs of the single-camera main window.
class StartupMainWindow {
public:
    virtual ~StartupMainWindow() = default;
    // False stops the start: no event loop, nothing saved, and the process
    // ends with kInitFailedExitCode so that a failed start is not taken for a
    // normal end.
    virtual bool Init() = 0;
    // The multi-camera view at once; the main window stays hidden.
    virtual void OpenMultiCameraView() = 0;
    // The main window, with its login window opened modally over it.
    virtual void ShowWithLoginWindow() = 0;
};
using MainWindowFactory = std::function<std::unique_ptr<StartupMainWindow>()>;

class LotqrStartup {
public:
    static constexpr int kInitFailedExitCode = 1;

    // Everything is found from the application directory (lotqr::ApplicationDirectory).
    LotqrStartup();

    // Every step between creating the application object and the main window.
    void PrepareServices();
    // Builds and initialises the main window, runs the event loop and tears
    // the services down. Returns the event loop's exit code, or
    // kInitFailedExitCode when the main window's initialisation fails.
    int Run(const MainWindowFactory& makeWindow, const std::function<int()>& eventLoop);

    // Registers "<appDir>/rcc/ZevWidgets_Default.rcc" and "<appDir>/rcc/Client.rcc";
    // a file that fails is skipped (its icons and styles do not resolve).
    void RegisterResources();
    // The fonts the windows name stand for one that is installed
    // (fonts-wqy-microhei), so that Chinese texts never draw as boxes.
    static void SubstituteHouseFonts();

private:
    void ShutDownServices();

    const QString m_appDir;
};

// The whole program: application object, start-up, event loop, shutdown.
int RunLotqr(int argc, char** argv, const MainWindowFactory& makeWindow);
