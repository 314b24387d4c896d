#pragma once
// Chinese or English everywhere while it lives: the tools library's
// language, the widget library's, and one translation file of the
// application folder's "translation" (given by name, loaded for Chinese).
// English afterwards. Needs LOTQR_APP_DIR (the test mains set it).
#include <QString>
#include <QTranslator>

namespace lotqr::test {

class LanguageScope {
public:
    explicit LanguageScope(bool chinese, const QString& translationFile = QString());
    ~LanguageScope();
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    QTranslator m_translator;
};

} // namespace lotqr::test
