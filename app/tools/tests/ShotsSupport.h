#pragma once
// What the picture programs of the tool pages share: the program's fonts,
// resources and style from the application folder named by LOTQR_APP_DIR,
// and letting shown widgets settle before they are grabbed.
#include <QApplication>
#include <QFont>
#include <QThread>

#include "LotqrStartup.h"
#include "PluginLoader.h"
#include "ZEVCustom.h"

// Returns the application folder ("" without LOTQR_APP_DIR).
inline QString StartShots()
{
    QFont::insertSubstitution(QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Micro Hei"));
    const QString appDir = QString::fromLocal8Bit(qgetenv("LOTQR_APP_DIR"));
    if (!appDir.isEmpty()) {
        lotqr::SetApplicationDirectory(appDir);
        LotqrStartup().RegisterResources();
        ZEVCustom::addXmlPath(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml"));
    }
    return appDir;
}

inline void Settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}
