#pragma once
// The base-image plugin object: keeps the control object and the host
// callback and hands them to its page, which belongs to its Qt parent.
#include <QObject>
#include <QPointer>

#include "TqLoBaseImageInterface.h"
#include "TqLoBaseImageParamWidget.h"

class TqLoBaseImagePlugin : public QObject, public TqLoBaseImageInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TqLoBaseImageInterface_iid FILE "TqLoBaseImageSetting.json")
    Q_INTERFACES(TqLoBaseImageInterface)
public:
    void SetControl(TqLoControlInterface* control) override;
    void CreateWidget(QWidget* parent) override;
    QWidget* GetWidget() override { return page; }
    void SetActionCallback(ToolBoxActionCallback fn, void* pUser) override;
    QWidget* GetParamPanel() override;
    void ReleaseParamPanel() override;

private:
    // The page belongs to its Qt parent and may go before the plugin.
    QPointer<TqLoBaseImageParamWidget> page;
    TqLoControlInterface* control = nullptr;
    ToolBoxActionCallback actionCallback = nullptr;
    void* callbackUser = nullptr;
};
