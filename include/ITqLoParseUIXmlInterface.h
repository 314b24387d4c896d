#pragma once
// The UI-XML plugin: builds the parameter panel of one module of one camera
// from the module's UI XML. Hosts reach the panels only through this interface.
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QtPlugin>

#include "TqLoResultRecords.h"

class QWidget;
class ZEVCustomWidget;
class TqLoControlInterface;
class ROITypeData;
namespace TqLoParseUIXml {
class Node;
}

// The host's answer to a panel request; action codes are the panel's ParamAction values.
typedef void (*ParamActionCallback)(int action, TqLoParseUIXml::Node* node, void* user,
                                    TqLoControlInterface* device);

class ITqLoParseUIXmlInterface {
public:
    virtual ~ITqLoParseUIXmlInterface() = default;
    virtual ZEVCustomWidget* CreateParamWidget(TqLoControlInterface* device, int moduleId, bool darkStyle,
                                               QWidget* parent) = 0;
    virtual void SetFeatureTranslateMap(const QMap<QString, QStringList>& map) = 0;
    virtual void DestroyParamWidget(ZEVCustomWidget* panel) = 0;
    virtual void ApplyNodeValue(ZEVCustomWidget* panel, TqLoParseUIXml::Node* node) = 0;
    virtual bool ReloadNode(ZEVCustomWidget* panel, TqLoParseUIXml::Node* node) = 0;
    virtual TqLoParseUIXml::Node* FindNode(ZEVCustomWidget* panel, const QString& paramName) = 0;
    virtual void SetNodeRelation(ZEVCustomWidget* panel, const QString& paramName, QVariant value,
                                 QStringList targetParamNames) = 0;
    virtual void SetRunningState(ZEVCustomWidget* panel, bool running) = 0;
    // The caller owns the new record.
    virtual ROITypeData* CreateRoiTypeData(int roiType) = 0;
    virtual void ActivateDefaultRoi(ZEVCustomWidget* panel) = 0;
    virtual QWidget* GetCodeWindow(ZEVCustomWidget* panel) = 0;
    virtual void SetModuleResult(ZEVCustomWidget* panel, const QVector<DISPLAY_ITEM>& displayItems) = 0;
    virtual void SetActionCallback(ZEVCustomWidget* panel, ParamActionCallback fn, void* user) = 0;
};

#define ITqLoParseUIXmlInterface_iid "org.zevnautics.lotqr.ITqLoParseUIXmlInterface"
Q_DECLARE_INTERFACE(ITqLoParseUIXmlInterface, ITqLoParseUIXmlInterface_iid)
