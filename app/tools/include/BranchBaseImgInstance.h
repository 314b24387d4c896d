#pragma once
// The go-between of the branch position-correction dialog, in its least
// form: it keeps the preview's action handler for the dialog and answers
// that no dialog (and so no parameter panel) is open.
#include <QObject>

#include "ITqLoToolBoxInterface.h"

class ZEVCustomWidget;

class BranchBaseImgInstance : public QObject
{
    Q_OBJECT
public:
    // Created on first use; lives until the process ends.
    static BranchBaseImgInstance* GetInstance();

    void SetCallback(ToolBoxActionCallback fn, void* user);
    ToolBoxActionCallback GetCallback() const { return m_callback; }
    void* GetCallbackUser() const { return m_user; }
    // The open dialog's panel; null while none is open.
    ZEVCustomWidget* GetParamPanel() const { return nullptr; }

private:
    BranchBaseImgInstance() = default;

    ToolBoxActionCallback m_callback = nullptr;
    void* m_user = nullptr;
};
