// A UI-XML plugin that builds no panels: enough for the main window to
// finish a login to a camera whose feature texts it reads.
#include <QObject>

#include "ITqLoParseUIXmlInterface.h"

class StubParseUIXmlPlugin : public QObject, public ITqLoParseUIXmlInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ITqLoParseUIXmlInterface_iid)
    Q_INTERFACES(ITqLoParseUIXmlInterface)

public:
    ZEVCustomWidget* CreateParamWidget(TqLoControlInterface*, int, bool, QWidget*) override { return nullptr; }
    void SetFeatureTranslateMap(const QMap<QString, QStringList>&) override {}
    void DestroyParamWidget(ZEVCustomWidget*) override {}
    void ApplyNodeValue(ZEVCustomWidget*, TqLoParseUIXml::Node*) override {}
    bool ReloadNode(ZEVCustomWidget*, TqLoParseUIXml::Node*) override { return false; }
    TqLoParseUIXml::Node* FindNode(ZEVCustomWidget*, const QString&) override { return nullptr; }
    void SetNodeRelation(ZEVCustomWidget*, const QString&, QVariant, QStringList) override {}
    void SetRunningState(ZEVCustomWidget*, bool) override {}
    ROITypeData* CreateRoiTypeData(int) override { return nullptr; }
    void ActivateDefaultRoi(ZEVCustomWidget*) override {}
    QWidget* GetCodeWindow(ZEVCustomWidget*) override { return nullptr; }
    void SetModuleResult(ZEVCustomWidget*, const QVector<DISPLAY_ITEM>&) override {}
    void SetActionCallback(ZEVCustomWidget*, ParamActionCallback, void*) override {}
};

#include "StubParseUIXmlPlugin.moc"
