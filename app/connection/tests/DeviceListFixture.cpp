#include "DeviceListFixture.h"

#include <QResource>
#include <QTest>
#include <QTreeWidgetItem>

#include "LocalLoginInfo.h"
#include "LoginStoreKey.h"
#include "OxaDeviceInfoMetaType.h"
#include "PluginLoader.h"
#include "ReleaseEveryControl.h"
#include "TqLoControlManager.h"
#include "TqLoDeviceTree.h"
#include "ZEVCustomLoadingDialog.h"

namespace lotqr::connection::test {

void DeviceList::SetUp()
{
    // The state icons.
    static const bool icons = QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
    (void)icons;
    network().Reset();
    factory.Reset();
    lotqr::SetApplicationDirectory(lotqr::test::FakeControlAppDir());
    Registry()->LoadPlugin();
    list = CreateList();
}

TqLoDeviceOptWidget* DeviceList::CreateList()
{
    panel = std::make_unique<TqLoDeviceOptWidget>(Mode());
    panel->resize(392, 604);
    panel->show();
    return panel.get();
}

void DeviceList::TearDown()
{
    panel.reset();
    lotqr::test::ReleaseEveryControl();
    for (const QByteArray& key : m_remembered)
        LocalLoginInfo::GetInstance()->DisableAutoLogin(key.constData());
    factory.Reset();
}

TqLoControlManager* DeviceList::Registry()
{
    return TqLoControlManager::Instance();
}

QTreeWidgetItem* DeviceList::Arrive(const char* serial, const char* ip)
{
    lotqr::test::ScriptedDevice device;
    device.info = lotqr::test::VisionSensorInfo(serial, ip, "192.168.1.5");
    network().AddDevice(device);
    list->DeviceTree()->updateDeviceTypes(OXA_TLAYER_VS, false);
    if (!QTest::qWaitFor([&] { return ItemOf(serial) != nullptr; }, 10000))
        return nullptr;
    return ItemOf(serial);
}

QTreeWidgetItem* DeviceList::ItemOf(const char* serial) const
{
    TqLoDeviceTree* tree = list->DeviceTree();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->getCameraSerial(tree->topLevelItem(i)) == QLatin1String(serial))
            return tree->topLevelItem(i);
    }
    return nullptr;
}

void DeviceList::Remember(const char* serial, const char* ip, const char* password)
{
    const QByteArray key = LoginStoreKey(lotqr::test::VisionSensorInfo(serial, ip, "192.168.1.5"));
    ASSERT_TRUE(LocalLoginInfo::GetInstance()->EnableAutoLogin(key.constData(), password));
    m_remembered << key;
}

TqLoControlInterface* DeviceList::Control(QTreeWidgetItem* item)
{
    OXA_STRUCT_DEVICE_INFO record{};
    EXPECT_TRUE(list->GetCameraLoginRequest(IdOf(item), &record));
    return Registry()->GetOrCreateControl(&record);
}

int DeviceList::IdOf(QTreeWidgetItem* item)
{
    return item->data(0, DEVICE_TREE_ROLE_ID).toInt();
}

int DeviceList::StateOf(QTreeWidgetItem* item)
{
    return item->data(0, DEVICE_TREE_ROLE_PAYLOAD).value<OXA_STRUCT_DEVICE_INFO>().nDeviceState;
}

QPoint DeviceList::ItemCentre(QTreeWidgetItem* item) const
{
    return list->DeviceTree()->visualItemRect(item).center();
}

int DeviceList::Passes()
{
    return network().CountCalls("EnumDevices");
}

QString DeviceList::LoadingText()
{
    ZEVCustomLoadingDialog* loading = ZEVCustomLoadingDialog::loadingDialog(0);
    return loading ? loading->labelText() : QString();
}

} // namespace lotqr::connection::test
