// Registers the application's resources as the program does at start-up and
// starts every test in English.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QResource>

#include "ToolBoxTestSupport.h"
#include "TqLoToolBoxInfo.h"
#include "ZEVCustom.h"
#include "ZevTools.h"

namespace toolboxtest {

QString AppDir()
{
    return qEnvironmentVariable("LOTQR_APP_DIR");
}

TqLoControlInterface::ModuleAbility Ability(const QString& name, const QString& category, const QString& feature,
                                            const QString& displayName)
{
    TqLoControlInterface::ModuleAbility a;
    a.classfy = 2;
    a.moduleName = name;
    a.displayName = displayName.isEmpty() ? name + QStringLiteral(" tool") : displayName;
    a.displayNameCn = QStringLiteral("设备中文名");
    a.subClassName = category;
    a.subClassNameCn = category.isEmpty() ? QString() : category + QStringLiteral("-cn");
    a.subClassFeature = feature;
    a.subClassFeatureCn = feature.isEmpty() ? QString() : feature + QStringLiteral("-cn");
    a.description = name + QStringLiteral(" description");
    a.descriptionCn = name + QStringLiteral(" 说明");
    return a;
}

TqLoControlInterface::Module Module(int id, const QString& name, const QString& displayName,
                                    const QList<TqLoControlInterface::Module>& subModules)
{
    TqLoControlInterface::Module m;
    m.id = id;
    m.name = name;
    m.displayName = displayName.isEmpty() ? name + QStringLiteral(" tool") : displayName;
    m.displayNameCn = QStringLiteral("设备中文名");
    m.resultDrawEnable = 1;
    for (TqLoControlInterface::Module sub : subModules) {
        sub.parentId = id;
        m.subModules << sub;
    }
    return m;
}

namespace {

class ToolBoxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        for (const char* rcc : {"/rcc/ZevWidgets_Default.rcc", "/rcc/Client.rcc"})
            ASSERT_TRUE(QResource::registerResource(AppDir() + QLatin1String(rcc))) << rcc;
        ZEVCustom::addXmlPath(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml"));
        ZEVCustom::setLanguage(1);
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        qRegisterMetaType<TqLoToolBox::BaseToolInfo>();
    }
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ToolBoxEnvironment);

} // namespace
} // namespace toolboxtest
