#include "BranchBaseImgInstance.h"

#include <memory>

#include "BranchPosCorrectionWidget.h"

BranchBaseImgInstance* BranchBaseImgInstance::GetInstance()
{
    static BranchBaseImgInstance instance;
    return &instance;
}

void BranchBaseImgInstance::SetCallback(ToolBoxActionCallback fn, void* user)
{
    m_callback = fn;
    m_user = user;
}

BranchPosCorrectionWidget* BranchBaseImgInstance::GetDialog() const
{
    return m_dialog;
}

void BranchBaseImgInstance::Open(int nModuleId, QWidget* parent)
{
    QPointer<BranchPosCorrectionWidget> dialog = new BranchPosCorrectionWidget(nModuleId, parent);
    m_dialog = dialog;
    dialog->SetCallback(m_callback, m_user);
    m_panel = dialog->GetParamPanel();
    dialog->exec();
    // The parent may have taken the dialog with it while it ran.
    m_panel = nullptr;
    m_dialog = nullptr;
    delete dialog.data();
}

void BranchBaseImgInstance::CloseDialog()
{
    if (m_dialog)
        m_dialog->close();
}
