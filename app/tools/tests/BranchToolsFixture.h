#pragma once
// The branch dialogs over one scripted camera, logged in as the current
// camera through the registry, with the fake UI-XML plugin in the same
// application folder and the scheme page the dialogs cover.
#include <gtest/gtest.h>

#include <QApplication>
#include <QResource>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ITqLoListen.h"
#include "ListenRegistry.h"
#include "PluginLoader.h"
#include "ReleaseEveryControl.h"
#include "TqLoControlManager.h"
#include "ZEVCustomMainWindow.h"
#include "ZevTools.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/FakeParseUIXml.h"

// Stands for the run page: the dialogs look for a page of this class name.
class SchemeRunWidget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
};

namespace branchtest {

// Bus messages with what their argument said when they were sent.
class BusRecorder : public ITqLoListen {
public:
    BusRecorder() { ListenRegistry::GetInstance()->Register(this, 2); }
    ~BusRecorder() { ListenRegistry::GetInstance()->Unregister(this); }
    void notify(int msg, void* arg) override
    {
        QString entry = QString::number(msg);
        if (msg == NOTIFY_RUN_BASE_IMAGE)
            entry += arg ? (*static_cast<bool*>(arg) ? "(true)" : "(false)") : "(null)";
        messages << entry;
        if (onMessage)
            onMessage(msg);
    }
    QStringList messages;
    std::function<void(int)> onMessage;
};

class BranchToolsTest : public ::testing::Test {
protected:
    static constexpr int kCameraId = 4;

    void SetUp() override
    {
        static const bool resources =
            QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
        ASSERT_TRUE(resources);
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        lotqr::test::FakeControlFactory::Instance().Reset();
        lotqr::SetApplicationDirectory(lotqr::test::FakeUiXmlAppDir());
        TqLoControlManager::Instance()->LoadPlugin();
        OXA_STRUCT_DEVICE_INFO info{};
        info.nDeviceID = kCameraId;
        ASSERT_NE(TqLoControlManager::Instance()->GetOrCreateControl(&info), nullptr);
        camera = lotqr::test::FakeControlFactory::Instance().Live().value(0);
        ASSERT_NE(camera, nullptr);
        SetCurrentCameraId(kCameraId);
        ASSERT_NE(GetParseUIXmlPlugin(), nullptr);
        uiXml = lotqr::test::FakeParseUIXml::Current();
        ASSERT_NE(uiXml, nullptr);
        uiXml->ClearCallLog();

        window.resize(1000, 700);
        page = new SchemeRunWidget(&window);
        page->setGeometry(30, 50, 700, 600);
        host = new QWidget(page);
        window.show();
    }

    void TearDown() override
    {
        SetCurrentModuleId(-2);
        lotqr::test::ReleaseEveryControl();
        SetCurrentCameraId(-1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    lotqr::test::FakeControl* camera = nullptr;
    lotqr::test::FakeParseUIXml* uiXml = nullptr;
    ZEVCustomMainWindow window;
    SchemeRunWidget* page = nullptr;
    QWidget* host = nullptr; // a widget on the page, as a card is
};

} // namespace branchtest
