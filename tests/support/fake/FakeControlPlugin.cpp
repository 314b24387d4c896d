// A device control plugin whose control objects are scripted fakes.
#include <QObject>
#include <QtPlugin>

#include "TqLoControlPluginInterface.h"
#include "lotqr/testsupport/FakeControlFactory.h"

class FakeControlPlugin : public QObject, public TqLoControlPluginInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TqLoControlPluginInterface_iid)
    Q_INTERFACES(TqLoControlPluginInterface)

public:
    bool CreateControl(TqLoControlInterface** out, int deviceId) override
    {
        if (!out)
            return false;
        if (TqLoControlInterface* control = lotqr::test::FakeControlFactory::Instance().Create(deviceId))
            *out = control;
        return true;
    }
    bool ReleaseControl(TqLoControlInterface* control) override
    {
        if (!control)
            return false;
        lotqr::test::FakeControlFactory::Instance().Release(control);
        return true;
    }
    void SetSaveImagePath(const QString& rootDir) override
    {
        lotqr::test::FakeControlFactory::Instance().SetSaveImagePath(rootDir);
    }
    void StopSaveImage(int deviceId, int keepQueued) override
    {
        lotqr::test::FakeControlFactory::Instance().StopSaveImage(deviceId, keepQueued);
    }
    void SetSaveImageCallback(SaveImageCallback, void*) override {}
    int GetSaveImageDeviceID() override { return lotqr::test::FakeControlFactory::Instance().SaveImageDeviceId(); }
    bool IsSaveImageBusy(int) override { return lotqr::test::FakeControlFactory::Instance().SaveImageBusy(); }
    void GetSaveImageProgress(int, int* converted, int* received) override
    {
        const QPair<int, int> progress = lotqr::test::FakeControlFactory::Instance().SaveImageProgress();
        if (converted)
            *converted = progress.first;
        if (received)
            *received = progress.second;
    }
};

#include "FakeControlPlugin.moc"
