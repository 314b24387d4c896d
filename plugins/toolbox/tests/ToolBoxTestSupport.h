#pragma once
// Shared pieces of the tool box tests: records as a camera reports them and
// a language scope for the widget library, the tools library and the
// plugin's translation at once.
#include <QString>

#include "TqLoControlInterface.h"
#include "lotqr/testsupport/LanguageScope.h"

namespace toolboxtest {

// Where the build's application folder is (resources, plugins, translations).
QString AppDir();

TqLoControlInterface::ModuleAbility Ability(const QString& name, const QString& category, const QString& feature,
                                            const QString& displayName = QString());
TqLoControlInterface::Module Module(int id, const QString& name, const QString& displayName = QString(),
                                    const QList<TqLoControlInterface::Module>& subModules = {});

// Chinese (true) or English everywhere, with the plugin's translation.
class LanguageScope : public lotqr::test::LanguageScope {
public:
    explicit LanguageScope(bool chinese) : lotqr::test::LanguageScope(chinese, QStringLiteral("tqlotoolbox_zh.qm")) {}
};

} // namespace toolboxtest
