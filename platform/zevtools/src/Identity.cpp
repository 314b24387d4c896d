// Language choice, application name, versions and the branding switch.
#include "ZevTools.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>

#include <cstdlib>
#include <cstring>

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

// The file to read, made again only when what it is made from changed: the
// config home, the home folder and Qt's test mode (tests move the folders
// between cases). Making it costs several allocations, and a panel asks for
// the language once per editor. The variables are read in place so that an
// unchanged folder costs no copy.
class SettingsPathToRead {
public:
    const QString& Get()
    {
        const char* config = std::getenv("XDG_CONFIG_HOME");
        const char* home = std::getenv("HOME");
        const bool testMode = QStandardPaths::isTestModeEnabled();
        if (m_path.isNull() || testMode != m_testMode || !Same(m_config, config) || !Same(m_home, home)) {
            m_config = QByteArray(config);
            m_home = QByteArray(home);
            m_testMode = testMode;
            m_path = SettingsFileToRead();
        }
        return m_path;
    }

private:
    static bool Same(const QByteArray& kept, const char* now)
    {
        return now ? !kept.isNull() && std::strcmp(kept.constData(), now) == 0 : kept.isNull();
    }

    QByteArray m_config; // null while the variable is unset
    QByteArray m_home;
    bool m_testMode = false;
    QString m_path;
};

// The stored choice, cached per settings file: language() is asked on every
// repaint, and tests move the folders between cases.
class LanguageStore {
public:
    QString Get(bool reload)
    {
        QMutexLocker lock(&m_mutex);
        const QString& file = m_toRead.Get();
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
    SettingsPathToRead m_toRead;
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
