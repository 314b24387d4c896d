#include "TqLoBaseImagePlugin.h"

void TqLoBaseImagePlugin::SetControl(TqLoControlInterface* controlObject)
{
    control = controlObject;
    if (page)
        page->RebuildPanel(control);
}

void TqLoBaseImagePlugin::CreateWidget(QWidget* parent)
{
    if (page)
        return;
    page = new TqLoBaseImageParamWidget(parent);
    page->RebuildPanel(control);
    page->SetActionCallback(actionCallback, callbackUser);
}

void TqLoBaseImagePlugin::SetActionCallback(ToolBoxActionCallback fn, void* pUser)
{
    actionCallback = fn;
    callbackUser = pUser;
    if (page)
        page->SetActionCallback(fn, pUser);
}

QWidget* TqLoBaseImagePlugin::GetParamPanel()
{
    return page ? page->Panel() : nullptr;
}

void TqLoBaseImagePlugin::ReleaseParamPanel()
{
    if (page)
        page->ReleasePanel();
}
