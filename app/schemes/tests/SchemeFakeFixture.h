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
#include "lotqr/testsupport/FakeCameraTest.h"

namespace lotqr::test {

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

class SchemeFakeTest : public FakeCameraTest {
protected:
    void ReleaseCamera()
    {
        TqLoControlManager::Instance()->ReleaseControlByID(kCameraId);
        camera = nullptr;
    }
};

} // namespace lotqr::test
