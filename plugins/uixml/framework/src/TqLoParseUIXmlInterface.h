#pragma once
// The plugin object: hosts create, drive and destroy parameter panels
// through it. Operations on a widget that is not one of its panels do nothing.
#include <QObject>

#include "ITqLoParseUIXmlInterface.h"

class TqLoParseUIXmlInterface : public QObject, public ITqLoParseUIXmlInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ITqLoParseUIXmlInterface_iid FILE "TqLoParseUIXml.json")
    Q_INTERFACES(ITqLoParseUIXmlInterface)

public:
    ZEVCustomWidget* CreateParamWidget(TqLoControlInterface* device, int moduleId, bool darkStyle,
                                       QWidget* parent) override;
    void SetFeatureTranslateMap(const QMap<QString, QStringList>& map) override;
    void DestroyParamWidget(ZEVCustomWidget* panel) override;
    void ApplyNodeValue(ZEVCustomWidget* panel, TqLoParseUIXml::Node* node) override;
    bool ReloadNode(ZEVCustomWidget* panel, TqLoParseUIXml::Node* node) override;
    TqLoParseUIXml::Node* FindNode(ZEVCustomWidget* panel, const QString& paramName) override;
    void SetNodeRelation(ZEVCustomWidget* panel, const QString& paramName, QVariant value,
                         QStringList targetParamNames) override;
    void SetRunningState(ZEVCustomWidget* panel, bool running) override;
    ROITypeData* CreateRoiTypeData(int roiType) override;
    void ActivateDefaultRoi(ZEVCustomWidget* panel) override;
    QWidget* GetCodeWindow(ZEVCustomWidget* panel) override;
    void SetModuleResult(ZEVCustomWidget* panel, const QVector<DISPLAY_ITEM>& displayItems) override;
    void SetActionCallback(ZEVCustomWidget* panel, ParamActionCallback fn, void* user) override;
};
