#include "SchemeManagerWidget.h"

#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"

SchemeManagerWidget::SchemeManagerWidget(int cameraId, int, QWidget* parent)
    : ZEVCustomMainWindow(parent), m_cameraId(cameraId)
{
    cTitleBar()->cSetTitleText(tr("Project Management"));
    cSetButtons(CancelButton);
}

void SchemeManagerWidget::StartRefreshThread()
{
    ++m_refreshCount;
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(m_cameraId) : nullptr;
    m_names.clear();
    if (control) {
        const QString current = control->GetCurrentSolutionName();
        if (!current.isEmpty())
            m_names << current;
    }
}
