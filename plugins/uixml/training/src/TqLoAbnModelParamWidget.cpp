// The anomaly-detection model editor and the train button. Requests go out
// as an operation code in the value and action 1; the panel performs them
// and brings the editor back through UpdateWidget.
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "TqLoAbnModelEditors.h"
#include "TqLoImageFileDialog.h"
#include "TqLoParamAction.h"
#include "TqLoParamEditorFactory.h"
#include "TqLoParseUIXmlNode.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"
#include "ZevToolsDialogs.h"

using namespace TqLoParseUIXml;

namespace {
const QString kAbnEditorPictures = QStringLiteral(":/Client/ParameterWidget/AbnormalDetect/");
constexpr int kAbnSetCardHeight = 80;
constexpr int kAbnRowGap = 12;
// Below the shown card or area: the editor's own row and its margins.
constexpr int kAbnFrameHeight = 32 + 24;
const char* const kAbnSetPictures[4] = {"cur_camera", "camera_import", "pc_import", "delete"};
} // namespace

// --- TqLoAbnModelParamWidget ----------------------------------------------------------------

TqLoAbnModelParamWidget::TqLoAbnModelParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pValue(pNode->valueAs<AbnormalDetectParamValue>())
{
    if (pValue)
        pValue->strImageTypeNode = QStringLiteral("AnomalyDetectGetNowTarinImgType");
    pNode->bWaitForFinish = true;
}

TqLoAbnModelParamWidget::~TqLoAbnModelParamWidget()
{
    // Cards (and their viewers) go with the children; nothing they say on
    // the way may reach this editor.
    for (TqLoAbnThumbLabel* card : {pOkCard, pNgCard})
        if (card)
            disconnect(card, nullptr, this, nullptr);
}

ZEVCustomPushButton* TqLoAbnModelParamWidget::IconButton(const QString& picture)
{
    auto* button = new ZEVCustomPushButton(this, 0);
    button->setFixedSize(24, 24);
    button->cSetBackgroundImage(kAbnEditorPictures + picture + QStringLiteral(".png"), 0);
    button->cSetBackgroundImage(kAbnEditorPictures + picture + QStringLiteral("_sel.png"), 1);
    return button;
}

ZEVCustomPushButton* TqLoAbnModelParamWidget::SetButton(bool bOK, int index) const
{
    return index >= 0 && index < 4 ? pSetButtons[bOK ? 0 : 1][index] : nullptr;
}

int TqLoAbnModelParamWidget::CreateValueControl(QBoxLayout* row)
{
    pImportButton = IconButton(QStringLiteral("model_import"));
    pExportButton = IconButton(QStringLiteral("model_export"));
    row->addStretch();
    row->addWidget(pImportButton);
    row->addSpacing(12);
    row->addWidget(pExportButton);
    connect(pImportButton, &QPushButton::clicked, this, &TqLoAbnModelParamWidget::OnModelImport);
    connect(pExportButton, &QPushButton::clicked, this, &TqLoAbnModelParamWidget::OnModelExport);
    return RowHeight();
}

int TqLoAbnModelParamWidget::CreateExtraControls(QBoxLayout* column)
{
    pTitleLabel = CreateNameLabel(this, bDarkStyle);
    pOkLabel = CreateNameLabel(this, bDarkStyle);
    pNgLabel = CreateNameLabel(this, bDarkStyle);
    pOkCard = new TqLoAbnThumbLabel(true, this);
    pNgCard = new TqLoAbnThumbLabel(false, this);
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < 4; ++i)
            pSetButtons[set][i] = IconButton(QLatin1String(kAbnSetPictures[i]));
    pModelCard = new TqLoAbnModelDisplayWidget(this);
    pRegisterArea = new ZEVCustomWidget(this);

    pOkCard->SetValue(pValue);
    pNgCard->SetValue(pValue);
    pModelCard->SetValue(pValue);
    pModelCard->hide();
    pRegisterArea->setFixedHeight(kAbnSetCardHeight + 2 * RowHeight() + 24);

    auto* area = new QVBoxLayout(pRegisterArea);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    auto* cards = new QHBoxLayout;
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(0);
    auto* title = new QVBoxLayout;
    title->addWidget(pTitleLabel);
    title->addStretch();
    cards->addLayout(title);
    cards->addStretch();
    cards->addWidget(pOkCard);
    cards->addSpacing(12);
    cards->addWidget(pNgCard);
    cards->addSpacing(8);
    area->addLayout(cards);
    for (int set = 0; set < 2; ++set) {
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(0);
        buttons->addWidget(set == 0 ? pOkLabel : pNgLabel);
        buttons->addStretch();
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                buttons->addSpacing(12);
            buttons->addWidget(pSetButtons[set][i]);
        }
        area->addSpacing(kAbnRowGap);
        area->addLayout(buttons);
    }
    column->addSpacing(kAbnRowGap);
    column->addWidget(pModelCard);
    column->addWidget(pRegisterArea);

    connect(pModelCard->DeleteButton(), &QPushButton::clicked, this, &TqLoAbnModelParamWidget::OnModelDelete);
    const QList<void (TqLoAbnModelParamWidget::*)()> handlers[2] = {
        {&TqLoAbnModelParamWidget::OnOKCurImport, &TqLoAbnModelParamWidget::OnOKCameraImport,
         &TqLoAbnModelParamWidget::OnOKPCImport, &TqLoAbnModelParamWidget::OnOKClear},
        {&TqLoAbnModelParamWidget::OnNGCurImport, &TqLoAbnModelParamWidget::OnNGCameraImport,
         &TqLoAbnModelParamWidget::OnNGPCImport, &TqLoAbnModelParamWidget::OnNGClear}};
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < 4; ++i)
            connect(pSetButtons[set][i], &QPushButton::clicked, this, handlers[set].at(i));
    for (TqLoAbnThumbLabel* card : {pOkCard, pNgCard}) {
        connect(card, &TqLoAbnThumbLabel::SigDeleteImage, this, &TqLoAbnModelParamWidget::OnImageDelete);
        connect(card, &TqLoAbnThumbLabel::SigRunImage, this, &TqLoAbnModelParamWidget::OnImageRun);
        connect(card, &TqLoAbnThumbLabel::SigRunBaseImgMode, this, &TqLoAbnModelParamWidget::OnRunBaseImgMode);
    }
    return pRegisterArea->height() + kAbnRowGap;
}

void TqLoAbnModelParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    if (!pValue || !pModelCard || !pRegisterArea || pValue->nResult == 0)
        return;
    if (pValue->nResult == 2) {
        // A run's box: the cards repaint, the request stays.
        pOkCard->Refresh();
        pNgCard->Refresh();
        return;
    }
    pValue->nResult = 0;
    pModelCard->setVisible(pValue->bModelBuilt);
    pRegisterArea->setVisible(!pValue->bModelBuilt);
    QWidget* shown = pValue->bModelBuilt ? static_cast<QWidget*>(pModelCard) : pRegisterArea;
    setFixedHeight(shown->height() + kAbnFrameHeight);
    if (!pValue->bModelBuilt) {
        pOkCard->RefreshImages();
        pNgCard->RefreshImages();
    }
}

void TqLoAbnModelParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pModelCard || !pOkCard || !pNgCard)
        return;
    pModelCard->update();
    pOkCard->RetranslateUi();
    pNgCard->RetranslateUi();
    pTitleLabel->setText(tr("Model Learning"));
    pOkLabel->setText(tr("OK Register Image"));
    pNgLabel->setText(tr("NG Register Image"));
    pImportButton->setToolTip(tr("Import Model"));
    pExportButton->setToolTip(tr("Export Model"));
    const QString tips[4] = {tr("Current Image"), tr("Import from Camera"), tr("Import from PC"), tr("Clear")};
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < 4; ++i)
            pSetButtons[set][i]->setToolTip(tips[i]);
}

void TqLoAbnModelParamWidget::UpdateLoadingText()
{
    pNode->bWaitForFinish = true;
    const int op = pValue->nPendingOp;
    if (op == kLeaveRunMode) {
        pNode->bWaitForFinish = false;
        return;
    }
    if (op < kImportPcImages || op > kLeaveRunMode)
        return;
    switch (op) {
    case kDeleteImage:
    case kDeleteImage + kNgOffset:
        pNode->strLoadingText = tr("Deleting the image...");
        break;
    case kClearImages:
    case kClearImages + kNgOffset:
        pNode->strLoadingText = tr("Clearing all images...");
        break;
    case kRunImage:
    case kRunImage + kNgOffset:
        pNode->strLoadingText = tr("Detecting the image...");
        break;
    case kImportModel:
        pNode->strLoadingText = tr("Importing the model...");
        break;
    case kExportModel:
        pNode->strLoadingText = tr("Exporting the model...");
        break;
    default: // the imports, and the model's deletion as well
        pNode->strLoadingText = tr("Importing the image...");
        break;
    }
}

void TqLoAbnModelParamWidget::Request(int nOperation, const QString& strOperand)
{
    pValue->nPendingOp = nOperation;
    pValue->strOperand = strOperand;
    UpdateLoadingText();
    emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}

void TqLoAbnModelParamWidget::OnModelExport()
{
    if (!pValue)
        return;
    QPointer<TqLoAbnModelParamWidget> alive(this);
    const QString path = TQRInterface::getSaveFileName(nullptr, tr("Select model file."), QString(),
                                                       QStringLiteral("AbnormalDetectModel.bin"),
                                                       QStringLiteral("file(%1)").arg(QStringLiteral("*.bin")));
    if (path.isEmpty() || !alive)
        return;
    Request(kExportModel, path);
}

void TqLoAbnModelParamWidget::OnModelImport()
{
    if (!pValue)
        return;
    QPointer<TqLoAbnModelParamWidget> alive(this);
    const QString path = TQRInterface::getOpenFileName(nullptr, tr("Select model file."), QString(),
                                                       QStringLiteral("file(%1)").arg(QStringLiteral("*.bin")));
    if (path.isEmpty() || !alive)
        return;
    Request(kImportModel, path);
}

void TqLoAbnModelParamWidget::OnModelDelete()
{
    if (pValue)
        Request(kDeleteModel);
}

void TqLoAbnModelParamWidget::ImportPcImages(bool bOK)
{
    if (!pValue)
        return;
    QPointer<TqLoAbnModelParamWidget> alive(this);
    const QStringList paths = TqLoTraining::GetOpenFileNames(
        tr("Select image file."), tr("Image(%1)").arg(QStringLiteral("*.jpg , *.bmp")));
    if (paths.isEmpty() || !alive)
        return;
    pValue->listLocalImages = paths;
    Request(bOK ? kImportPcImages : kImportPcImages + kNgOffset);
}

void TqLoAbnModelParamWidget::ImportCameraImages(bool bOK)
{
    if (!pValue)
        return;
    pValue->strOperand.clear();
    QPointer<TqLoAbnModelParamWidget> alive(this);
    // The host's picker fills listDeviceImages before the emit returns.
    emit sigAction(PARAM_ACTION_IMAGE_FROM_HISTORY, pNode);
    if (!alive || pValue->listDeviceImages.isEmpty())
        return;
    Request(bOK ? kImportCameraImages : kImportCameraImages + kNgOffset);
}

void TqLoAbnModelParamWidget::ImportCurrentImage(bool bOK)
{
    if (!pValue)
        return;
    pValue->nCurImageType = bOK ? 0 : 1;
    emit sigAction(PARAM_ACTION_IMAGE_FROM_CURRENT_FOR_TRAIN, pNode);
}

void TqLoAbnModelParamWidget::OnOKPCImport() { ImportPcImages(true); }
void TqLoAbnModelParamWidget::OnOKCameraImport() { ImportCameraImages(true); }
void TqLoAbnModelParamWidget::OnOKCurImport() { ImportCurrentImage(true); }
void TqLoAbnModelParamWidget::OnNGPCImport() { ImportPcImages(false); }
void TqLoAbnModelParamWidget::OnNGCameraImport() { ImportCameraImages(false); }
void TqLoAbnModelParamWidget::OnNGCurImport() { ImportCurrentImage(false); }

void TqLoAbnModelParamWidget::OnOKClear()
{
    if (pValue)
        Request(kClearImages);
}

void TqLoAbnModelParamWidget::OnNGClear()
{
    if (pValue)
        Request(kClearImages + kNgOffset);
}

void TqLoAbnModelParamWidget::OnImageDelete(bool bOK, QString strImageName)
{
    if (pValue)
        Request(bOK ? kDeleteImage : kDeleteImage + kNgOffset, strImageName);
}

void TqLoAbnModelParamWidget::OnImageRun(bool bOK, QString strImageName)
{
    if (pValue)
        Request(bOK ? kRunImage : kRunImage + kNgOffset, strImageName);
}

void TqLoAbnModelParamWidget::OnRunBaseImgMode()
{
    if (pValue)
        Request(kLeaveRunMode);
}

// --- TqLoAbnTrainButtonWidget ------------------------------------------------------------------

TqLoAbnTrainButtonWidget::TqLoAbnTrainButtonWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    // The model editor's translations hold the button's texts.
    pNode->strLoadingText = QCoreApplication::translate("TqLoAbnModelParamWidget", "Training Model...");
}

int TqLoAbnTrainButtonWidget::CreateValueControl(QBoxLayout* row)
{
    pTrainButton = new ZEVCustomPushButton(this, 0);
    pTrainButton->cSetStyleSelector(bDarkStyle ? QStringLiteral("LO_Btn_Gray_Main")
                                               : QStringLiteral("LO_Btn_Orangle_Main"));
    pTrainButton->setFixedHeight(28);
    connect(pTrainButton, &QPushButton::clicked, this, [this] { emit sigAction(PARAM_ACTION_TRAIN, pNode); });
    row->addStretch();
    row->addWidget(pTrainButton);
    return RowHeight();
}

void TqLoAbnTrainButtonWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    const QString key = IsChinese() ? QStringLiteral("ui_param_button_cn_name")
                                                                            : QStringLiteral("ui_param_button_name");
    if (!pTrainButton || !pNode->mapAttributes.contains(key))
        return;
    pTrainButton->setText(pNode->mapAttributes.value(key));
    pTrainButton->setFixedWidth(pTrainButton->sizeHint().width() + 20);
}
