#include "lotqr/testsupport/LanguageScope.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ZEVCustom.h"
#include "ZevTools.h"

namespace lotqr::test {

LanguageScope::LanguageScope(bool chinese, const QString& translationFile)
{
    TQRInterface::setLanguage(chinese ? QStringLiteral("CH") : QStringLiteral("ENG"));
    if (chinese && !translationFile.isEmpty()) {
        const QString path = qEnvironmentVariable("LOTQR_APP_DIR") + QStringLiteral("/translation/") + translationFile;
        EXPECT_TRUE(m_translator.load(path)) << path.toStdString();
        QCoreApplication::installTranslator(&m_translator);
    }
    ZEVCustom::setLanguage(chinese ? 0 : 1);
}

LanguageScope::~LanguageScope()
{
    QCoreApplication::removeTranslator(&m_translator);
    ZEVCustom::setLanguage(1);
    TQRInterface::setLanguage(QStringLiteral("ENG"));
}

} // namespace lotqr::test
