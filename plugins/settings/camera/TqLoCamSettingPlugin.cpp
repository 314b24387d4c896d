#include "TqLoCamSettingPlugin.h"

void TqLoCamSettingPlugin::SetControl(TqLoControlInterface* controlObject)
{
    control = controlObject;
    if (CameraParamsWidget* page = CameraParamsWidget::Instance())
        page->RebuildPanel(control);
}

void TqLoCamSettingPlugin::CreateWidget(QWidget* parent)
{
    if (CameraParamsWidget::Instance())
        return;
    auto* page = new CameraParamsWidget(parent);
    page->RebuildPanel(control);
    page->SetCallbacks(callbacks);
}

QWidget* TqLoCamSettingPlugin::GetWidget()
{
    return CameraParamsWidget::Instance();
}

void TqLoCamSettingPlugin::ReleaseParamPanel()
{
    if (CameraParamsWidget* page = CameraParamsWidget::Instance())
        page->ReleasePanel();
}

QWidget* TqLoCamSettingPlugin::GetParamPanel()
{
    CameraParamsWidget* page = CameraParamsWidget::Instance();
    return page ? page->Panel() : nullptr;
}

void TqLoCamSettingPlugin::AddActionCallback(ToolBoxActionCallback fn, void* pUser)
{
    callbacks.append({fn, pUser});
    if (CameraParamsWidget* page = CameraParamsWidget::Instance())
        page->SetCallbacks(callbacks);
}

void TqLoCamSettingPlugin::RemoveActionCallback(ToolBoxActionCallback fn)
{
    for (int i = callbacks.size() - 1; i >= 0; --i)
        if (callbacks[i].fn == fn)
            callbacks.removeAt(i);
    if (CameraParamsWidget* page = CameraParamsWidget::Instance())
        page->SetCallbacks(callbacks);
}

void TqLoCamSettingPlugin::SyncTriggerDelay()
{
    if (CameraParamsWidget* page = CameraParamsWidget::Instance())
        page->SyncTriggerDelay();
}
