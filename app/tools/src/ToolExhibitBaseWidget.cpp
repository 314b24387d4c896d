#include "ToolExhibitBaseWidget.h"

#include <QEvent>

#include "AppGlobals.h"
#include "AppPlugins.h"
#include "ITqLoToolBoxInterface.h"
#include "ListenRegistry.h"
#include "ToolListSupport.h"

ToolExhibitBaseWidget::ToolExhibitBaseWidget(TqLoToolBox::BaseToolInfo info, QWidget* parent)
    : ZEVCustomWidget(parent), toolInfo(std::move(info))
{
    ListenRegistry::GetInstance()->Register(this, 1);
}

ToolExhibitBaseWidget::~ToolExhibitBaseWidget()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

bool ToolExhibitBaseWidget::Init()
{
    if (InitUi() && InitLayout() && InitConnect() && InitData()) {
        UpdateView();
        return true;
    }
    OnInitFailed();
    return false;
}

void ToolExhibitBaseWidget::SetSelected(bool selected)
{
    if (selected == bSelected)
        return;
    bSelected = selected;
    update();
}

QString ToolExhibitBaseWidget::TitleText() const
{
    return ToolTitleText(toolInfo);
}

void ToolExhibitBaseWidget::changeEvent(QEvent* event)
{
    ZEVCustomWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        SetRunResult(lastResult, toolInfo.nModuleID);
        UpdateView();
    }
}

void ToolExhibitBaseWidget::notify(int msg, void* arg)
{
    Q_UNUSED(arg);
    if (msg != NOTIFY_MODULE_INFO_CHANGED || GetCurrentModuleId() != toolInfo.nModuleID)
        return;
    ITqLoToolBoxInterface* toolBox = GetToolBoxPlugin();
    if (!toolBox)
        return;
    toolInfo.strCustomName = ListedCustomName(toolBox->GetModuleToolList(false), toolInfo, toolInfo.strCustomName);
    UpdateView();
}
