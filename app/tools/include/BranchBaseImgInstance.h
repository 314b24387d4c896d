#pragma once
// The process-wide go-between of the branch position-correction dialog: it
// runs the dialog, hands it the preview's base-image action handler, and
// lets the preview find the open dialog's parameter panel so that regions
// edited on the preview are written back into it. GUI thread only.
#include <QObject>
#include <QPointer>

#include "ITqLoToolBoxInterface.h"

class BranchPosCorrectionWidget;
class QWidget;
class ZEVCustomWidget;

class BranchBaseImgInstance : public QObject
{
    Q_OBJECT
public:
    // Created on first use; lives until the process ends.
    static BranchBaseImgInstance* GetInstance();

    // For the dialogs opened from now on.
    void SetCallback(ToolBoxActionCallback fn, void* user);
    ToolBoxActionCallback GetCallback() const { return m_callback; }
    void* GetCallbackUser() const { return m_user; }
    // The open dialog's panel; null while none is open.
    ZEVCustomWidget* GetParamPanel() const { return m_panel; }
    BranchPosCorrectionWidget* GetDialog() const;

    // Runs one dialog for the branch module modally, then destroys it.
    void Open(int nModuleId, QWidget* parent);
    // Closes the open dialog, if any; its Open then returns.
    void CloseDialog();

private:
    BranchBaseImgInstance() = default;

    ToolBoxActionCallback m_callback = nullptr;
    ZEVCustomWidget* m_panel = nullptr;
    QPointer<BranchPosCorrectionWidget> m_dialog;
    void* m_user = nullptr;
};
