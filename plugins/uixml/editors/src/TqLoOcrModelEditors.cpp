#include "TqLoOcrModelEditors.h"

#include <QFileInfo>
#include <QPointer>
#include <QVBoxLayout>

#include "TqLoCalibPointText.h"
#include "TqLoParamAction.h"
#include "TqLoParamEditorFactory.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomRadioButton.h"
#include "ZevToolsDialogs.h"

using namespace TqLoParseUIXml;

namespace {
constexpr int kModelRowHeight = 44;
constexpr int kModelRowGap = 12;
constexpr int kModelTipHeight = 16;
// Everything but the lines: the editor's margin, the button row, the tip
// line and the gaps around it.
constexpr int kModelFrameHeight = 84;
constexpr int kModelDeleteSize = 30;

ZEVCustomLabel* SmallLabel(QWidget* parent, bool dark, const char* color)
{
    ZEVCustomLabel* label = CreateNameLabel(parent, dark);
    label->cSetFontSize(13, 0);
    label->cSetFontColor(QString::fromLatin1(color), 0);
    return label;
}
} // namespace

TqLoOcrModelParamWidget::TqLoOcrModelParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pValue(pNode->valueAs<OCRModelParamValue>())
{
    connect(&radioGroup, &QButtonGroup::idClicked, this, &TqLoOcrModelParamWidget::OnRadioBtnClicked);
    connect(&deleteGroup, &QButtonGroup::idClicked, this, &TqLoOcrModelParamWidget::OnDeleteBtnClicked);
    // The select, delete and list-file parameters the panel's write uses.
    if (pValue && pNode->listChildren.size() == 3)
        for (int i = 0; i < 3; ++i)
            pValue->strParamNames[i] = pNode->listChildren.at(i)->strParamName;
}

TqLoOcrModelParamWidget::~TqLoOcrModelParamWidget()
{
    listRows.clear();
}

int TqLoOcrModelParamWidget::CreateValueControl(QBoxLayout* row)
{
    pImportButton = new ZEVCustomPushButton(this, 0);
    pImportButton->cSetStyleSelector(QStringLiteral("LO_Btn_Gray_Main"));
    pImportButton->setFixedHeight(28);
    pImportButton->setText(tr("Import"));
    pImportButton->setFixedWidth(pImportButton->sizeHint().width() + 20);
    connect(pImportButton, &QPushButton::clicked, this, &TqLoOcrModelParamWidget::OnImportBtnClicked);
    row->addStretch();
    row->addWidget(pImportButton);
    return RowHeight();
}

int TqLoOcrModelParamWidget::CreateExtraControls(QBoxLayout* column)
{
    pTipLabel = SmallLabel(this, bDarkStyle, "#CCCCCC");
    pTipLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pTipLabel->setFixedHeight(kModelTipHeight);
    pListWidget = new ZEVCustomWidget(this);
    pListLayout = new QVBoxLayout(pListWidget);
    pListLayout->setContentsMargins(12, 0, 0, 0);
    pListLayout->setSpacing(0);
    pListWidget->setFixedHeight(0);
    auto* tipRow = new QHBoxLayout;
    tipRow->setContentsMargins(12, 0, 0, 0);
    tipRow->addWidget(pTipLabel);
    column->addSpacing(kModelRowGap);
    column->addLayout(tipRow);
    column->addSpacing(kModelRowGap);
    column->addWidget(pListWidget);
    return 54;
}

bool TqLoOcrModelParamWidget::IsLocked()
{
    for (Node* sub : pNode->listChildren)
        if (sub->pValue && sub->pValue->bLocked)
            return true;
    return false;
}

void TqLoOcrModelParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pListWidget || !pValue || !pListLayout || !pImportButton || !pTipLabel)
        return;
    pImportButton->setText(tr("Import"));
    pImportButton->setFixedWidth(pImportButton->sizeHint().width() + 20);
    pImportButton->setEnabled(pValue->listModels.size() < pValue->nMaxModelNum);
    const QString tip = IsChinese() ? pValue->strListTipCn : pValue->strListTipEn;
    pTipLabel->setText(tip.isEmpty() ? tr("Please enable a model.") : tip);
    RefreshRows();
    setFixedHeight(pListWidget->height() + kModelFrameHeight);
}

std::unique_ptr<TqLoOcrModelParamWidget::ModelRow> TqLoOcrModelParamWidget::MakeRow(int index)
{
    auto row = std::make_unique<ModelRow>();
    row->pRowWidget = std::make_unique<ZEVCustomWidget>(pListWidget);
    ZEVCustomWidget* w = row->pRowWidget.get();
    w->setFixedHeight(kModelRowHeight);
    row->pRadioButton = new ZEVCustomRadioButton(w, 2);
    row->pRadioButton->setFixedHeight(RowHeight());
    row->pNameLabel = CreateNameLabel(w, bDarkStyle);
    row->pTypeLabel = SmallLabel(w, bDarkStyle, "#999999");
    row->pDeleteButton = new ZEVCustomPushButton(w, 0);
    const QString picture = QStringLiteral(":/Client/ParameterWidget/tool_delete");
    row->pDeleteButton->cSetBackgroundImage(picture + QStringLiteral(".png"), 0);
    row->pDeleteButton->cSetBackgroundImage(picture + QStringLiteral("_sel.png"), 1);
    row->pDeleteButton->cSetBackgroundImage(picture + QStringLiteral(".png"), 2);
    row->pDeleteButton->cSetBackgroundImage(picture + QStringLiteral("_dis.png"), 3);
    row->pDeleteButton->setFixedSize(kModelDeleteSize, kModelDeleteSize);
    auto* layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, kModelRowGap);
    layout->setSpacing(0);
    layout->addWidget(row->pRadioButton);
    layout->addSpacing(8);
    layout->addWidget(row->pNameLabel);
    layout->addStretch();
    layout->addWidget(row->pTypeLabel);
    layout->addWidget(row->pDeleteButton);
    pListLayout->addWidget(w);
    radioGroup.addButton(row->pRadioButton, index);
    deleteGroup.addButton(row->pDeleteButton, index);
    return row;
}

void TqLoOcrModelParamWidget::RefreshRows()
{
    if (!pValue || !pListLayout || !pTipLabel)
        return;
    const QList<OCRModelParamValue::ModelInfo>& models = pValue->listModels;
    while (int(listRows.size()) < models.size())
        listRows.push_back(MakeRow(int(listRows.size())));
    while (int(listRows.size()) > models.size()) {
        ModelRow& last = *listRows.back();
        pListLayout->removeWidget(last.pRowWidget.get());
        radioGroup.removeButton(last.pRadioButton);
        deleteGroup.removeButton(last.pDeleteButton);
        listRows.pop_back();
    }
    pTipLabel->setVisible(!listRows.empty());
    if (models.size() == 1)
        pValue->strCurrentModel = models.first().model_name;

    const bool chinese = IsChinese();
    // An exclusive group keeps one button checked; the current model may be
    // none of them.
    radioGroup.setExclusive(false);
    for (size_t i = 0; i < listRows.size(); ++i) {
        ModelRow& row = *listRows[i];
        row.info = models.at(int(i));
        const bool current = row.info.model_name == pValue->strCurrentModel;
        const QString type = chinese ? row.info.model_cn_name : row.info.model_en_name;
        row.pNameLabel->setText(row.info.model_name);
        row.pTypeLabel->setText(type.isEmpty() ? tr("System Model") : type);
        row.pTypeLabel->setVisible(!row.info.is_deletable);
        row.pDeleteButton->setVisible(row.info.is_deletable && listRows.size() != 1);
        row.pDeleteButton->setEnabled(!current);
        row.pRadioButton->setChecked(current);
    }
    radioGroup.setExclusive(true);
    pListWidget->setFixedHeight(kModelRowHeight * int(listRows.size()));
}

void TqLoOcrModelParamWidget::SetOperation(int nOperation, const QString& argument, bool bShowFileProgress)
{
    pValue->nOperation = nOperation;
    pValue->strOperationArg = argument;
    pNode->bShowFileProgress = bShowFileProgress;
    emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}

void TqLoOcrModelParamWidget::OnImportBtnClicked()
{
    if (!pValue)
        return;
    const QString patterns = pValue->strUploadFileType.isEmpty() ? QStringLiteral("*.bin") : pValue->strUploadFileType;
    const QString filter = QStringLiteral("file(%1)").arg(patterns.split(QLatin1Char(',')).join(QLatin1Char(' ')));
    const QString path = TQRInterface::getOpenFileName(nullptr, tr("Select model file."), QString(), filter, nullptr, {});
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    if (!IsPlainFileName(path)) {
        ZEVCustomMessageBox::error(pMainWindow,
                                   tr("The file name can only contain a combination of uppercase letters, lowercase "
                                      "letters, numbers and underscores."),
                                   tr("Prompt"), 1);
        return;
    }
    for (const auto& row : listRows)
        if (row->info.model_name == file.fileName()) {
            ZEVCustomMessageBox::warning(this, tr("Exist the same model name."), QString(), 1);
            return;
        }
    SetOperation(OCRModelParamValue::kUpload, path, true);
}

void TqLoOcrModelParamWidget::OnRadioBtnClicked(int nID)
{
    if (nID < 0 || nID >= RowCount())
        return;
    SetOperation(OCRModelParamValue::kSelect, Row(nID).info.model_name, false);
}

void TqLoOcrModelParamWidget::OnDeleteBtnClicked(int nID)
{
    // The question runs its own event loop; the panel may go meanwhile.
    QPointer<TqLoOcrModelParamWidget> alive(this);
    const int answer = ZEVCustomMessageBox::ask(this, tr("Delete model file?"), tr("Prompt"), 3, QString(), false);
    if (answer != 1 || !alive || nID < 0 || nID >= RowCount())
        return;
    SetOperation(OCRModelParamValue::kDelete, Row(nID).info.model_name, false);
}
