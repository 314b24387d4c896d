// A tool box plugin that does nothing, for the plugin getter's tests.
#include <QObject>
#include <QWidget>

#include "ITqLoToolBoxInterface.h"

class FakeToolBoxPlugin : public QObject, public ITqLoToolBoxInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ITqLoToolBoxInterface_iid)
    Q_INTERFACES(ITqLoToolBoxInterface)

public:
    void SetControl(TqLoControlInterface*) override {}
    const QList<TqLoToolBox::BaseToolInfo>& GetModuleToolList(bool) override { return m_tools; }
    bool SetModuleResultDrawEnable(QMap<int, bool>) override { return false; }
    TqLoToolBox::BaseToolInfo ExecAddToolDialog(int, QWidget*, int) override { return {}; }
    void DeleteAddToolDialog() override {}
    TqLoToolBox::BaseToolInfo DuplicateModule(qint16) override { return {}; }
    void DeleteModule(qint16, bool) override {}
    QWidget* OpenToolEditDialog(qint16, bool, bool, QWidget*) override { return nullptr; }
    int GetEditModuleID() override { return -1; }
    void CloseToolEditDialog() override {}
    void SetActionCallback(ToolBoxActionCallback, void*) override {}
    QWidget* GetEditParamWidget() override { return nullptr; }

private:
    QList<TqLoToolBox::BaseToolInfo> m_tools;
};

#include "FakeToolBoxPlugin.moc"
