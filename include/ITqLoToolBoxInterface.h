#pragma once
// The tool box plugin: the tool catalogue and the module tool list of the
// current scheme, the add-tool dialog and the tool edit dialog.
#include <QList>
#include <QMap>
#include <QtGlobal>
#include <QtPlugin>

#include "TqLoToolBoxInfo.h"

class QWidget;
class TqLoControlInterface;
namespace TqLoParseUIXml {
class Node;
}

// The host's handler of ToolBoxAction codes sent by the plugin's dialogs
// (also used by the camera-setting and base-image plugins).
typedef void (*ToolBoxActionCallback)(int action, TqLoParseUIXml::Node* node, void* user);

class ITqLoToolBoxInterface {
public:
    virtual ~ITqLoToolBoxInterface() = default;
    virtual void SetControl(TqLoControlInterface* control) = 0;
    virtual const QList<TqLoToolBox::BaseToolInfo>& GetModuleToolList(bool refresh) = 0;
    virtual bool SetModuleResultDrawEnable(QMap<int, bool> enable) = 0;
    virtual TqLoToolBox::BaseToolInfo ExecAddToolDialog(int page, QWidget* parent, int parentModuleId) = 0;
    virtual void DeleteAddToolDialog() = 0;
    virtual TqLoToolBox::BaseToolInfo DuplicateModule(qint16 moduleId) = 0;
    virtual void DeleteModule(qint16 moduleId, bool refresh) = 0;
    virtual QWidget* OpenToolEditDialog(qint16 moduleId, bool saveMode, bool activateRoi, QWidget* parent) = 0;
    virtual int GetEditModuleID() = 0;
    virtual void CloseToolEditDialog() = 0;
    virtual void SetActionCallback(ToolBoxActionCallback fn, void* user) = 0;
    virtual QWidget* GetEditParamWidget() = 0;
};

#define ITqLoToolBoxInterface_iid "org.zevnautics.lotqr.ITqLoToolBoxInterface"
Q_DECLARE_INTERFACE(ITqLoToolBoxInterface, ITqLoToolBoxInterface_iid)
