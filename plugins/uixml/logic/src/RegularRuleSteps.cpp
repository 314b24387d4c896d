#include "RegularRuleSteps.h"

#include <QtGlobal>

#include "OxaLog.h"
#include "ZEVCustomMainWindow.h"
#include "ZEVCustomTitleBar.h"

namespace RegularRuleSteps {

bool Run(const char* caller, Log log, std::initializer_list<Step> steps)
{
    for (const Step& step : steps) {
        if (step.run())
            continue;
        if (log == Log::QtCritical)
            qCritical("failed to %s", step.name);
        else
            OXA_LOG_Format(5, oxalog::kModule, "<%d>\t<%s>,failed to %s", __LINE__, caller, step.name);
        return false;
    }
    return true;
}

void SetUpDialogFrame(ZEVCustomMainWindow* dialog, const QSize& size)
{
    dialog->cSetBackgroundColor(QStringLiteral("#F2F3F5"));
    dialog->cSetEnableButtonBar(true);
    dialog->cSetButtons(ZEVCustomMainWindow::OkButton);
    dialog->cTitleBar()->cSetTitleControls(ZEVCustomTitleBar::CloseButton);
    dialog->setFixedSize(size);
}

} // namespace RegularRuleSteps
