#pragma once
// Editors of colour-template training and anomaly-detection models.
#include <QPointer>

#include "TqLoAbnModelEditors.h"
#include "TqLoOneParamWidget.h"
#include "TqLoTrainingValues.h"

class TqLoTemplateTrainDlg;
class ZEVCustomListWidget;
class ZEVCustomPushButton;

// The template row of a colour-recognition module: one tile per tag (its
// first sample and its name) and the buttons edit (the training dialog),
// import, export and clear. Its requests wait behind the loading dialog.
class TqLoTemplateTrainParamWidget : public TqLoOneParamWidget
{
    Q_OBJECT
public:
    TqLoTemplateTrainParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    ~TqLoTemplateTrainParamWidget() override;

    int CreateValueControl(QBoxLayout* row) override;
    int CreateExtraControls(QBoxLayout* column) override;
    void UpdateWidget() override;
    void RetranslateUi() override;
    // The panel is done with a request: the open dialog may send its next one.
    void OnNodeWritten() override;
    // Enables or disables the four training buttons, when all four exist.
    void SetButtonsEnabled(bool bEnable);

    ZEVCustomPushButton* EditButton() const { return pEditButton; }
    ZEVCustomPushButton* ImportButton() const { return pImportButton; }
    ZEVCustomPushButton* ExportButton() const { return pExportButton; }
    ZEVCustomPushButton* ClearButton() const { return pClearButton; }
    ZEVCustomListWidget* TemplateList() const { return pTemplateList; }
    // The open training dialog, or null.
    TqLoTemplateTrainDlg* Dialog() const;

signals:
    void SigNotifyParamUpdate();

public slots:
    void OnEditBtnClicked();
    void OnImportBtnClicked();
    void OnExportBtnClicked();
    void OnClearBtnClicked();
    void OnNotifyParamValueChanged();

private:
    TqLoParseUIXml::TemplateTrainParamValue* Value() const;
    void Request(int nOperation, const QString& strOperand);

    ZEVCustomPushButton* pEditButton = nullptr;
    ZEVCustomPushButton* pImportButton = nullptr;
    ZEVCustomPushButton* pExportButton = nullptr;
    ZEVCustomPushButton* pClearButton = nullptr;
    ZEVCustomListWidget* pTemplateList = nullptr;
    // A child while it runs; guarded, as a logout may take this editor first.
    QPointer<TqLoTemplateTrainDlg> pDialog;
};
