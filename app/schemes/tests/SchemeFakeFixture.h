#pragma once
// The scheme pages over the fake control plugin: one scripted camera logged
// in as the current camera, modal boxes answered by the widget library's
// hook, and the project list written as the camera writes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QResource>
#include <QThread>

#include "AppGlobals.h"
#include "ITqLoListen.h"
#include "ListenRegistry.h"
#include "PageDialogAnswers.h"
#include "PluginLoader.h"
#include "TqLoControlManager.h"
#include "ZEVCustomModalHook.h"
#include "ZevTools.h"
#include "lotqr/testsupport/FakeControlFactory.h"

namespace lotqr::test {

// Deletes what deleteLater left, as the event loop would.
inline void FlushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The bus messages of a test, with the camera id of a switch start.
class BusRecorder : public ITqLoListen {
public:
    BusRecorder() { ListenRegistry::GetInstance()->Register(this, 2); }
    ~BusRecorder() { ListenRegistry::GetInstance()->Unregister(this); }
    void notify(int msg, void* arg) override
    {
        messages << msg;
        if (msg == NOTIFY_LOHEME_SWITCH_STARTED && arg)
            cameraIds << *static_cast<int*>(arg);
    }
    QList<int> messages;
    QList<int> cameraIds;
};

// One scheme of the camera's "ProjectList".
struct ListedScheme {
    ListedScheme(QString n, QString base = QString()) : name(std::move(n)), baseImage(std::move(base)) {}
    QString name;
    QString baseImage;
    QString commFlag = QStringLiteral("False");
    QString diFlag = QStringLiteral("False");
    QString line;
    QString string;
};

inline QByteArray ProjectList(const QList<ListedScheme>& schemes)
{
    QJsonArray data;
    for (const ListedScheme& s : schemes)
        data.append(QJsonObject{{"Name", s.name},
                                {"CreateDateTime", "2026-12-01 08:00:00"},
                                {"BaseImageName", s.baseImage},
                                {"SwitchString", s.string},
                                {"SwitchLineCfg", s.line},
                                {"SwitchRetVal", ""},
                                {"SwitchCommFlag", s.commFlag},
                                {"SwitchDiFlag", s.diFlag}});
    return QJsonDocument(QJsonObject{{"status", "Success"}, {"data", data}}).toJson(QJsonDocument::Compact);
}

class SchemeFakeTest : public ::testing::Test {
protected:
    static constexpr int kCameraId = 7;

    void SetUp() override
    {
        // The program's pictures (the cards' no-picture image, icons).
        static const bool resources = QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
        ASSERT_TRUE(resources);
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        FakeControlFactory::Instance().Reset();
        lotqr::SetApplicationDirectory(FakeControlAppDir());
        TqLoControlManager::Instance()->LoadPlugin();
        OXA_STRUCT_DEVICE_INFO info{};
        info.nDeviceID = kCameraId;
        ASSERT_NE(TqLoControlManager::Instance()->GetOrCreateControl(&info), nullptr);
        camera = FakeControlFactory::Instance().Live().value(0);
        ASSERT_NE(camera, nullptr);
        SetCurrentCameraId(kCameraId);
    }

    void TearDown() override
    {
        for (int id : TqLoControlManager::Instance()->GetControlIDs())
            TqLoControlManager::Instance()->ReleaseControlByID(id);
        SetCurrentCameraId(-1);
        FlushDeletes();
    }

    void ReleaseCamera()
    {
        TqLoControlManager::Instance()->ReleaseControlByID(kCameraId);
        camera = nullptr;
    }

    ZEVCustomModalHook hook;
    FakeControl* camera = nullptr;
};

} // namespace lotqr::test
