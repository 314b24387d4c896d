#pragma once
// What the picture programs share: the program's fonts, resources and style
// from its application folder, the language switch between the English and
// the Chinese pictures, and letting shown widgets settle before a grab.
#include <QApplication>
#include <QString>
#include <QThread>

#include "AppPlugins.h"
#include "LotqrStartup.h"
#include "PluginLoader.h"
#include "ZEVCustom.h"
#include "ZevTools.h"

namespace lotqr::test {

// The application folder the picture programs take their resources from:
// LOTQR_APP_DIR, "" when unset.
inline QString ShotsAppDir()
{
    return QString::fromLocal8Bit(qgetenv("LOTQR_APP_DIR"));
}

// Makes APPDIR the application folder and installs its resources and the
// program's style; "" changes nothing but the fonts. Returns APPDIR.
inline QString StartShots(const QString& appDir = ShotsAppDir())
{
    LotqrStartup::SubstituteHouseFonts();
    if (!appDir.isEmpty()) {
        lotqr::SetApplicationDirectory(appDir);
        LotqrStartup().RegisterResources();
        ZEVCustom::addXmlPath(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml"));
    }
    return appDir;
}

inline void ShotsInEnglish()
{
    TQRInterface::setLanguage(QStringLiteral("ENG"));
    ZEVCustom::setLanguage(1);
}

// Loads the program's translations from APPDIR, then makes PLUGINDIR the
// application folder again, where the program looks for its plugins. The
// language is set first: shown widgets retranslate as the translations come.
inline void ShotsInChinese(const QString& appDir, const QString& pluginDir)
{
    TQRInterface::setLanguage(QStringLiteral("CH"));
    ZEVCustom::setLanguage(0);
    lotqr::SetApplicationDirectory(appDir);
    LoadTranslators();
    lotqr::SetApplicationDirectory(pluginDir);
}

inline void Settle(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

} // namespace lotqr::test
