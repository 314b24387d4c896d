#pragma once
// The base-image settings plugin: the parameter page of the scheme's
// "baseimage" module, built by the UI-XML plugin.
#include <QtPlugin>

#include "ITqLoToolBoxInterface.h"

class QWidget;
class TqLoControlInterface;

class TqLoBaseImageInterface {
public:
    virtual ~TqLoBaseImageInterface() = default;
    // null detaches the page from the camera.
    virtual void SetControl(TqLoControlInterface* control) = 0;
    virtual void CreateWidget(QWidget* parent) = 0;
    virtual QWidget* GetWidget() = 0;
    virtual void SetActionCallback(ToolBoxActionCallback fn, void* pUser) = 0;
    virtual QWidget* GetParamPanel() = 0;
    virtual void ReleaseParamPanel() = 0;
};

#define TqLoBaseImageInterface_iid "org.zevnautics.lotqr.TqLoBaseImageInterface"
Q_DECLARE_INTERFACE(TqLoBaseImageInterface, TqLoBaseImageInterface_iid)
