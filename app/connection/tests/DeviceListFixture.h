#pragma once
// A camera list panel over the scripted camera network and the fake control
// plugin, with modal boxes answered by the widget library's hook.
#include <gtest/gtest.h>

#include <QPoint>
#include <memory>

#include "ConnectionTestSupport.h"
#include "TqLoDeviceOptWidget.h"
#include "ZEVCustomModalHook.h"
#include "lotqr/testsupport/FakeControlFactory.h"
#include "lotqr/testsupport/ScriptedCamera.h"

class QTreeWidgetItem;
class TqLoControlInterface;
class TqLoControlManager;

namespace lotqr::connection::test {

class DeviceList : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // 0 the login window's panel, 1 the multi-camera view's.
    virtual int Mode() const { return 0; }
    // The list the helpers below work on; by default a panel of its own.
    virtual TqLoDeviceOptWidget* CreateList();

    static lotqr::test::ScriptedCameraNetwork& network() { return lotqr::test::ScriptedCameraNetwork::Instance(); }
    static TqLoControlManager* Registry();
    // Puts a camera on the network, asks for a pass and returns its item.
    QTreeWidgetItem* Arrive(const char* serial, const char* ip);
    QTreeWidgetItem* ItemOf(const char* serial) const;
    // Remembers a password for the camera that `serial` and `ip` make.
    void Remember(const char* serial, const char* ip, const char* password);
    // The camera's control object, made through the registry as a login would.
    TqLoControlInterface* Control(QTreeWidgetItem* item);
    static int IdOf(QTreeWidgetItem* item);
    static int StateOf(QTreeWidgetItem* item);
    QPoint ItemCentre(QTreeWidgetItem* item) const;
    // Enumeration passes the scripted network has answered.
    static int Passes();
    // The last text of the application-wide loading dialog.
    static QString LoadingText();

    // No real ping ever leaves a test: the IP dialog's checks get the stub.
    PingStub ping;
    ZEVCustomModalHook hook;
    lotqr::test::FakeControlFactory& factory = lotqr::test::FakeControlFactory::Instance();
    std::unique_ptr<TqLoDeviceOptWidget> panel;
    TqLoDeviceOptWidget* list = nullptr;
    QList<QByteArray> m_remembered;
};

} // namespace lotqr::connection::test
