#include "OutputEditTool.h"

#include <QEvent>

#include "OutputState.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"

OutputEditTool::OutputEditTool(QWidget* parent) : OutputBaseWidget(parent, QStringLiteral("format"))
{
    // Without a host the editor stays empty and keeps the library's title bar to be closed by.
    cSetTitleVisible(!HasHost());
    SetContentWidget(new QWidget(this));
    RetranslateUi();
    cSetBackgroundColor(QStringLiteral("#393b45"));
}

int OutputEditTool::GetOutputState()
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(-1) : nullptr;
    if (!control)
        return OUTPUT_STATE_UNFINISHED;
    if (GetTestState() > 1)
        return GetTestState();
    bool complete = false;
    return control->GetModuleIntegrity(QStringLiteral("format"), &complete) && complete ? OUTPUT_STATE_FINISHED
                                                                                        : OUTPUT_STATE_UNFINISHED;
}

void OutputEditTool::changeEvent(QEvent* event)
{
    OutputBaseWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void OutputEditTool::RetranslateUi()
{
    SetTitleText(tr("Tool Results"));
}
