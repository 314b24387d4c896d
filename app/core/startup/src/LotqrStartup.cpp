#include "LotqrStartup.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QResource>

#include "CrashDumpFilter.h"
#include "LocalLoginInfo.h"
#include "LogConfiguration.h"
#include "OxaLog.h"
#include "PluginLoader.h"
#include "QLocalCfg.h"
#include "QtMessageLog.h"
#include "TqLoControlManager.h"
#include "TqLoControlPluginInterface.h"
#include "ZEVCustom.h"
#include "ZevTools.h"

namespace {

constexpr const char* kStyleDescription = ":/Client/QSS/CustomStyleSheet_LO.xml";
constexpr const char* kWindowIcon = ":/Client/AppIcon/TQR.ico";
constexpr int kWidgetLanguageChinese = 0;
constexpr int kWidgetLanguageEnglish = 1;
// The house fonts are not on this system; this one draws the same texts,
// Chinese ones included, in about the same room.
constexpr const char* kHouseFonts[] = {"Microsoft YaHei", "Microsoft YaHei UI"};
constexpr const char* kSubstituteFont = "WenQuanYi Micro Hei";

// Recording starts in the folder "Path Setting" chose in an earlier run,
// which that dialog shows, not in the recorder's own default.
void GiveRecorderTheSavedFolder(TqLoControlPluginInterface* plugin)
{
    QLocalCfg* settings = QLocalCfg::GetInstance();
    if (plugin && settings)
        plugin->SetSaveImagePath(settings->GetSaveImgPath());
}

} // namespace

LotqrStartup::LotqrStartup() : m_appDir(lotqr::ApplicationDirectory()) {}

void LotqrStartup::RegisterResources()
{
    for (const char* file : {"/rcc/ZevWidgets_Default.rcc", "/rcc/Client.rcc"}) {
        const QString path = m_appDir + QLatin1String(file);
        if (!QResource::registerResource(path))
            LOTQR_LOG(oxalog::Warn, "Resource file %s not registered", path.toLocal8Bit().constData());
    }
}

void LotqrStartup::SubstituteHouseFonts()
{
    for (const char* family : kHouseFonts)
        QFont::insertSubstitution(QLatin1String(family), QLatin1String(kSubstituteFont));
}

void LotqrStartup::PrepareServices()
{
    lotqr::startup::WriteLogConfiguration(m_appDir);
    lotqr::startup::InstallQtMessageLog();
    RegisterResources();
    SubstituteHouseFonts();
    QCoreApplication::addLibraryPath(m_appDir + QStringLiteral("/plugins"));
    ZEVCustom::addXmlPath(QLatin1String(kStyleDescription));
    ZEVCustom::setLanguage(TQRInterface::language(false) == QLatin1String("CH") ? kWidgetLanguageChinese
                                                                               : kWidgetLanguageEnglish);
    QCoreApplication::setAttribute(Qt::AA_NativeWindows, false);
    lotqr::startup::InstallCrashDumpFilter();
    QApplication::setWindowIcon(QIcon(QLatin1String(kWindowIcon)));
    QLocalCfg::GetInstance();
    if (LocalLoginInfo* logins = LocalLoginInfo::GetInstance())
        logins->LoadLoginInfo();
    if (TqLoControlManager* registry = TqLoControlManager::Instance()) {
        registry->LoadPlugin();
        GiveRecorderTheSavedFolder(registry->GetPlugin());
    }
}

int LotqrStartup::Run(const MainWindowFactory& makeWindow, const std::function<int()>& eventLoop)
{
    std::unique_ptr<StartupMainWindow> window = makeWindow();
    if (!window || !window->Init()) {
        LOTQR_LOG(oxalog::Error, "Main window initialisation failed; the program ends");
        return kInitFailedExitCode;
    }
    QLocalCfg* settings = QLocalCfg::GetInstance();
    if (settings && settings->IsRunMonitor())
        window->OpenMultiCameraView();
    else
        window->ShowWithLoginWindow();
    const int exitCode = eventLoop();
    // The window's teardown still reads the registry and the settings: it
    // goes before the services it uses.
    window.reset();
    ShutDownServices();
    return exitCode;
}

void LotqrStartup::ShutDownServices()
{
    if (LocalLoginInfo* logins = LocalLoginInfo::GetInstance())
        logins->SaveLoginInfo();
    LocalLoginInfo::DestroyInstance();
    TqLoControlManager::DestroyInstance();
    QLocalCfg::DestroyInstance();
    lotqr::startup::RemoveQtMessageLog();
}

int RunLotqr(int argc, char** argv, const MainWindowFactory& makeWindow)
{
    QApplication application(argc, argv);
    LotqrStartup startup;
    startup.PrepareServices();
    return startup.Run(makeWindow, [] { return QApplication::exec(); });
}
