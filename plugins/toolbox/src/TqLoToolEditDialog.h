#pragma once
// The dialog in which the operator edits one tool of the scheme: the
// module's parameter panel from the UI-XML plugin under an editable title,
// with a test run, Close or Save, and Execute for the calibration tool. It
// lies over the host's widget inside the host's window, is not modal, and
// deletes itself when closed. Everything it reports goes through the tool
// box's action callback. GUI thread only.
#include <QScopedPointer>

#include "ITqLoToolBoxInterface.h"
#include "TqLoToolBoxInfo.h"
#include "ZEVCustomMainWindow.h"

class TqLoControlInterface;
class TqLoLabelEdit;
class TqLoToolEditDialogPrivate;
class ZEVCustomWidget;

class TqLoToolEditDialog : public ZEVCustomMainWindow {
    Q_OBJECT
public:
    TqLoToolEditDialog(TqLoControlInterface* control, bool bSaveMode, bool bActivateRoi,
                       const TqLoToolBox::BaseToolInfo& tool, QWidget* parent);
    ~TqLoToolEditDialog() override;

    // The dialog opened last and not yet destroyed, or null.
    static TqLoToolEditDialog* Current();

    void SetActionCallback(ToolBoxActionCallback fn, void* pUser);
    int GetModuleID() const;
    QWidget* GetParamWidget() const;
    // Drops the panel without the closing notifications except 10 and 5.
    void DestroyParamPanel();

    // The parts, for the host's tests.
    TqLoLabelEdit* NameLabel() const;
    ZEVCustomPushButton* TestRunButton() const;
    ZEVCustomPushButton* ExecuteButton() const;
    ZEVCustomPushButton* CloseButton() const;
    ZEVCustomPushButton* SaveButton() const;
    ZEVCustomPushButton* TitleCloseButton() const;
    QWidget* CodeWindow() const;
    bool IsTestRunning() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QScopedPointer<TqLoToolEditDialogPrivate> d;
    friend class TqLoToolEditDialogPrivate;
};
