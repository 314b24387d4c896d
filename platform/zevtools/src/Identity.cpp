// Language choice, application name, versions and the branding switch.
#include "ZevTools.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>

namespace TQRInterface {
namespace {

const QString kChinese = QStringLiteral("CH");
const QString kEnglish = QStringLiteral("ENG");
const QString kLanguageKey = QStringLiteral("Language");

QString SettingsFile() { return programDataPath() + QStringLiteral("/ZevTools.ini"); }

// The same file for reading: its folder need not exist (nothing stored yet),
// and looking the folder up on disk with every question cost a file-system
// call each time an editor asked for the language.
QString SettingsFileToRead()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + appName() +
           QStringLiteral("/ZevTools.ini");
}

QString SystemLanguage()
{
    return QLocale::system().language() == QLocale::Chinese ? kChinese : kEnglish;
}

// The stored choice, cached per settings file: language() is asked on every
// repaint, and tests move the folders between cases.
class LanguageStore {
public:
    QString Get(bool reload)
    {
        QMutexLocker lock(&m_mutex);
        const QString file = SettingsFileToRead();
        if (reload || file != m_file) {
            QSettings settings(file, QSettings::IniFormat);
            const QString stored = settings.value(kLanguageKey).toString();
            m_value = (stored == kChinese || stored == kEnglish) ? stored : SystemLanguage();
            m_file = file;
        }
        return m_value;
    }

    bool Set(const QString& value)
    {
        if (value != kChinese && value != kEnglish)
            return false;
        QMutexLocker lock(&m_mutex);
        const QString file = SettingsFile();
        QSettings settings(file, QSettings::IniFormat);
        settings.setValue(kLanguageKey, value);
        settings.sync();
        m_file = file;
        m_value = value;
        return settings.status() == QSettings::NoError;
    }

private:
    QMutex m_mutex;
    QString m_file;
    QString m_value;
};

LanguageStore& Languages()
{
    static LanguageStore store;
    return store;
}

} // namespace

QString language(bool reload) { return Languages().Get(reload); }

bool setLanguage(const QString& value) { return Languages().Set(value); }

QString appName() { return QStringLiteral(LOTQR_APP_NAME); }

QString softwareVersion() { return QStringLiteral(LOTQR_SOFTWARE_VERSION); }

QString curExeVersion()
{
    const QString declared = QCoreApplication::applicationVersion();
    return declared.isEmpty() ? softwareVersion() : declared;
}

bool isNeutralVision()
{
    const QByteArray overridden = qgetenv("LOTQR_NEUTRAL_BRANDING");
    if (overridden == "1")
        return true;
    if (overridden == "0")
        return false;
    return LOTQR_NEUTRAL_BRANDING != 0;
}

} // namespace TQRInterface
