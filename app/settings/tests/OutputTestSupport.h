#pragma once
// The output step's tests: one scripted camera logged in as the current
// camera (FakeCameraTest), the fake UI-XML plugin beside it, a recorder of the bus and a
// window with a host column for the output editors.
#include <gtest/gtest.h>

#include <QApplication>
#include <QResource>
#include <QVector>
#include <memory>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ITqLoListen.h"
#include "ListenRegistry.h"
#include "PluginLoader.h"
#include "ReleaseEveryControl.h"
#include "TqLoControlManager.h"
#include "TqLoResultRecords.h"
#include "ZEVCustom.h"
#include "ZEVCustomMainWindow.h"
#include "ZevTools.h"
#include "lotqr/testsupport/FakeCameraTest.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/FakeParseUIXml.h"

namespace output_test {

using lotqr::test::FakeControl;

// The bus messages broadcast while it lives, in order, and how many of the
// base-image runs were asked again (run even while one is under way).
class BusRecorder : public ITqLoListen {
public:
    BusRecorder() { ListenRegistry::GetInstance()->Register(this, 2); }
    ~BusRecorder() { ListenRegistry::GetInstance()->Unregister(this); }
    void notify(int msg, void* arg) override
    {
        messages << msg;
        if (msg == NOTIFY_RUN_BASE_IMAGE && arg && *static_cast<bool*>(arg))
            ++baseImageRunsAgain;
    }
    QVector<int> messages;
    int baseImageRunsAgain = 0;
};

// A scheme result with one module result per (name, status).
inline SOLUTION_RESULT ResultOf(const QVector<QPair<QString, int>>& modules)
{
    SOLUTION_RESULT result;
    for (const auto& [name, status] : modules) {
        MODULE_RESULT module;
        module.strModuleName = name;
        module.nResultStatus = status;
        result.vecModuleResult << module;
    }
    return result;
}

inline void BroadcastResult(const QVector<QPair<QString, int>>& modules)
{
    SOLUTION_RESULT result = ResultOf(modules);
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &result);
}

// One module's result with the status texts the camera gives a failure.
inline void BroadcastResult(const QString& module, int status, const QString& english, const QString& chinese)
{
    SOLUTION_RESULT result = ResultOf({{module, status}});
    result.vecModuleResult[0].resultData.strExistTextEn = english;
    result.vecModuleResult[0].resultData.strExistTextCn = chinese;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_LOHEME_RESULT, &result);
    QApplication::processEvents();
}

// The program's own style while it lives: its paddings and widths decide
// what fits, and its style sheet restyles on a language change.
struct ProgramStyle {
    ProgramStyle()
    {
        QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/ZevWidgets_Default.rcc"));
        EXPECT_TRUE(ZEVCustom::addXmlPath(QStringLiteral(":/Client/QSS/CustomStyleSheet_LO.xml")));
    }
    ~ProgramStyle() { ZEVCustom::clearXmlStyles(); }
};

class OutputFixture : public lotqr::test::FakeCameraTest {
protected:
    OutputFixture() : FakeCameraTest(lotqr::test::FakeUiXmlAppDir()) {}

    void SetUp() override
    {
        FakeCameraTest::SetUp();
        ASSERT_NE(GetParseUIXmlPlugin(), nullptr);
        uiXml = lotqr::test::FakeParseUIXml::Current();
        ASSERT_NE(uiXml, nullptr);
        uiXml->ClearCallLog();
        window = std::make_unique<ZEVCustomMainWindow>();
        window->resize(1200, 900);
        host = new QWidget(window.get());
        host->setGeometry(30, 40, 494, 700);
        page = new QWidget(new QWidget(host));
    }

    void TearDown() override
    {
        window.reset();
        FakeCameraTest::TearDown();
        SetCurrentModuleId(-1);
        TQRInterface::setLanguage(QStringLiteral("ENG"));
    }

    // No current camera for the rest of the test.
    void LogOut()
    {
        lotqr::test::ReleaseEveryControl();
        camera = nullptr;
    }

    // The calls that change something on the camera.
    QStringList SettingCalls() const
    {
        QStringList calls;
        for (const QString& call : camera->CallLog())
            if (call.startsWith(QLatin1String("Set")) || call.startsWith(QLatin1String("set")) ||
                call.startsWith(QLatin1String("AddModule")))
                calls << call;
        return calls;
    }

    void ScriptIntegrity(const QString& module, bool complete)
    {
        camera->SetEnumNode(FakeControl::ModuleNodeName(module, QStringLiteral("LoModuleIntegrityState")),
                            complete ? 0 : 1, {0, 1});
    }

    lotqr::test::FakeParseUIXml* uiXml = nullptr;
    std::unique_ptr<ZEVCustomMainWindow> window;
    QWidget* host = nullptr; // the editors' host: the page's parent's parent
    QWidget* page = nullptr; // what opens the editors
};

} // namespace output_test
