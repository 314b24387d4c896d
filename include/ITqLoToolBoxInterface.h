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

// What the plugin's dialogs report through ToolBoxActionCallback.
enum ToolBoxAction {
    TOOLBOX_ACTION_ROI_EDIT_BEGIN = 1,
    TOOLBOX_ACTION_ROI_SHOW = 2,
    TOOLBOX_ACTION_ROI_UPDATED = 3,
    TOOLBOX_ACTION_ROI_SHAPE_SELECTED = 4,
    TOOLBOX_ACTION_ROI_EDIT_END = 5,        // also after the edit dialog dropped its panel
    TOOLBOX_ACTION_SAVE_MODE_CLOSED = 6,
    TOOLBOX_ACTION_TEST_RUN_START = 7,
    TOOLBOX_ACTION_TEST_RUN_STOP = 8,
    TOOLBOX_ACTION_HISTOGRAM_UPDATED = 9,
    TOOLBOX_ACTION_HISTOGRAM_HIDE = 10,     // also after the panel was dropped and after 7
    TOOLBOX_ACTION_PANEL_26 = 11,
    TOOLBOX_ACTION_ROI_DRAW_CHILD = 12,
    TOOLBOX_ACTION_ROI_RESYNC = 13,         // also when the edit dialog closes
    TOOLBOX_ACTION_EDIT_CLOSED = 14,        // the edit dialog's last word
    TOOLBOX_ACTION_SHOW_FEATURE_SELECTOR = 15,
    TOOLBOX_ACTION_SHOW_TOOL_LIST = 16,
    TOOLBOX_ACTION_IMAGE_FROM_HISTORY = 17,
    TOOLBOX_ACTION_EXECUTE = 18,
    TOOLBOX_ACTION_SAVE = 19,
    TOOLBOX_ACTION_IMAGE_FOR_TRAIN = 20,
};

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
