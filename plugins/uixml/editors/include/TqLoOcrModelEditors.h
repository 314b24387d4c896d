#pragma once
// The character-recognition model row: the models the camera holds, one
// line each with a choice of the active model and a delete button, under
// an upload button. Every operation is left in the value for the panel.
#include <QButtonGroup>

#include <memory>
#include <vector>

#include "TqLoOneParamWidget.h"
#include "TqLoTrainingValues.h"

class QVBoxLayout;
class ZEVCustomLabel;
class ZEVCustomPushButton;
class ZEVCustomRadioButton;

class TqLoOcrModelParamWidget : public TqLoOneParamWidget
{
    Q_OBJECT
public:
    // One model's line; its widget goes with it.
    struct ModelRow {
        TqLoParseUIXml::OCRModelParamValue::ModelInfo info;
        std::unique_ptr<ZEVCustomWidget> pRowWidget;
        ZEVCustomRadioButton* pRadioButton = nullptr;
        ZEVCustomLabel* pNameLabel = nullptr;
        ZEVCustomLabel* pTypeLabel = nullptr;
        ZEVCustomPushButton* pDeleteButton = nullptr;
    };

    TqLoOcrModelParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    ~TqLoOcrModelParamWidget() override;

    int CreateValueControl(QBoxLayout* row) override;
    int CreateExtraControls(QBoxLayout* column) override;
    // Locked when any of its parameters is.
    bool IsLocked() override;
    void RetranslateUi() override;
    // Brings the lines in line with the value's models.
    void RefreshRows();

    TqLoParseUIXml::OCRModelParamValue* Value() const { return pValue; }
    ZEVCustomPushButton* ImportButton() const { return pImportButton; }
    ZEVCustomLabel* TipLabel() const { return pTipLabel; }
    ZEVCustomWidget* ListWidget() const { return pListWidget; }
    int RowCount() const { return int(listRows.size()); }
    const ModelRow& Row(int i) const { return *listRows.at(size_t(i)); }

public slots:
    void OnImportBtnClicked();
    void OnDeleteBtnClicked(int nID);
    void OnRadioBtnClicked(int nID);

private:
    std::unique_ptr<ModelRow> MakeRow(int index);
    void SetOperation(int nOperation, const QString& argument, bool bShowFileProgress);

    TqLoParseUIXml::OCRModelParamValue* pValue = nullptr;
    QButtonGroup radioGroup;
    QButtonGroup deleteGroup;
    // After the groups: lines go first, then the groups.
    std::vector<std::unique_ptr<ModelRow>> listRows;
    QVBoxLayout* pListLayout = nullptr;
    ZEVCustomWidget* pListWidget = nullptr;
    ZEVCustomPushButton* pImportButton = nullptr;
    ZEVCustomLabel* pTipLabel = nullptr;
};
