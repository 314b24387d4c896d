#pragma once
// The window in which a script's code is edited, imported, exported and
// saved. The script editor owns it and connects its save button; the tool
// dialog shows it beside the panel. An import saves at once.
#include "ZEVCustomMainWindow.h"

class ZEVCustomPushButton;
class ZEVCustomTextEdit;

class TqLoScriptCodeWindows : public ZEVCustomMainWindow
{
public:
    explicit TqLoScriptCodeWindows(QWidget* parent);

    QString GetCode() const;
    // Plain text; no markup is read.
    void SetCode(const QString& code);
    void RetranslateUi();

    ZEVCustomTextEdit* CodeEdit() const { return pCodeEdit; }
    ZEVCustomPushButton* ImportButton() const { return pImportButton; }
    ZEVCustomPushButton* ExportButton() const { return pExportButton; }
    ZEVCustomPushButton* SaveButton() const { return pSaveButton; }

    void OnImportClicked();
    void OnExportClicked();

private:
    void InitUi();

    ZEVCustomTextEdit* pCodeEdit = nullptr;
    ZEVCustomPushButton* pImportButton = nullptr;
    ZEVCustomPushButton* pExportButton = nullptr;
    ZEVCustomPushButton* pSaveButton = nullptr;
};
