// The template row of a colour-recognition module: tiles, buttons and the
// bridge between the training dialog and the panel.
#include "TqLoTrainingEditors.h"

#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QVBoxLayout>

#include "TqLoParamAction.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoTemplateTrainDlg.h"
#include "ZEVCustom.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZevToolsDialogs.h"
#include "ZevToolsImages.h"

using namespace TqLoParseUIXml;

namespace {
const QString kTemplateRowPictures = QStringLiteral(":/Client/ParameterWidget/");
const QSize kTemplateTile(94, 95);
const QSize kTemplateTilePicture(94, 69);
constexpr int kTemplateListHeight = 115;

ZEVCustomPushButton* TemplateRowButton(QWidget* parent, const QString& picture)
{
    auto* button = new ZEVCustomPushButton(parent);
    button->setFixedSize(32, 32);
    button->cSetBackgroundImage(kTemplateRowPictures + picture + QStringLiteral(".png"), ZEVCustom::Normal);
    button->cSetBackgroundImage(kTemplateRowPictures + picture + QStringLiteral("_sel.png"), ZEVCustom::Pressed);
    button->cSetBackgroundImage(kTemplateRowPictures + picture + QStringLiteral("_sel.png"), ZEVCustom::Hover);
    return button;
}
} // namespace

TqLoTemplateTrainParamWidget::TqLoTemplateTrainParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    // One request at a time: the next click waits until this one's write is done.
    pNode->bWaitForFinish = true;
}

TqLoTemplateTrainParamWidget::~TqLoTemplateTrainParamWidget()
{
    // The dialog goes with the children; nothing it does on the way may
    // reach the value or this editor.
    if (pDialog) {
        pDialog->Detach();
        disconnect(pDialog, nullptr, this, nullptr);
    }
}

TqLoTemplateTrainDlg* TqLoTemplateTrainParamWidget::Dialog() const
{
    return pDialog;
}

TemplateTrainParamValue* TqLoTemplateTrainParamWidget::Value() const
{
    return pNode ? pNode->valueAs<TemplateTrainParamValue>() : nullptr;
}

int TqLoTemplateTrainParamWidget::CreateValueControl(QBoxLayout* row)
{
    pEditButton = TemplateRowButton(this, QStringLiteral("btn_edit"));
    pImportButton = TemplateRowButton(this, QStringLiteral("btn_import"));
    pExportButton = TemplateRowButton(this, QStringLiteral("btn_export"));
    pClearButton = TemplateRowButton(this, QStringLiteral("btn_delete"));
    connect(pEditButton, &QPushButton::clicked, this, &TqLoTemplateTrainParamWidget::OnEditBtnClicked);
    connect(pImportButton, &QPushButton::clicked, this, &TqLoTemplateTrainParamWidget::OnImportBtnClicked);
    connect(pExportButton, &QPushButton::clicked, this, &TqLoTemplateTrainParamWidget::OnExportBtnClicked);
    connect(pClearButton, &QPushButton::clicked, this, &TqLoTemplateTrainParamWidget::OnClearBtnClicked);
    row->addStretch();
    row->addWidget(pEditButton);
    row->addSpacing(12);
    row->addWidget(pImportButton);
    row->addSpacing(12);
    row->addWidget(pExportButton);
    row->addSpacing(12);
    row->addWidget(pClearButton);
    return RowHeight();
}

int TqLoTemplateTrainParamWidget::CreateExtraControls(QBoxLayout* column)
{
    pTemplateList = new ZEVCustomListWidget(this);
    pTemplateList->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    pTemplateList->setMinimumWidth(401);
    pTemplateList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pTemplateList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pTemplateList->setViewMode(QListView::IconMode);
    pTemplateList->setFlow(QListView::LeftToRight);
    pTemplateList->setSelectionMode(QAbstractItemView::NoSelection);
    pTemplateList->setFocusPolicy(Qt::NoFocus);
    pTemplateList->setSelectionRectVisible(false);
    pTemplateList->setIconSize(kTemplateTile);
    pTemplateList->setSpacing(5);
    pTemplateList->setStyleSheet(QStringLiteral("QListWidget{ background: transparent; border: none; }"));
    column->addSpacing(10);
    column->addWidget(pTemplateList);
    return kTemplateListHeight;
}

void TqLoTemplateTrainParamWidget::UpdateWidget()
{
    TqLoOneParamWidget::UpdateWidget();
    QPointer<TqLoTemplateTrainParamWidget> alive(this);
    emit SigNotifyParamUpdate();
    const TemplateTrainParamValue* value = Value();
    if (!alive || !value || !pTemplateList)
        return;
    while (pTemplateList->count() > 0) {
        QListWidgetItem* item = pTemplateList->item(pTemplateList->count() - 1);
        delete pTemplateList->itemWidget(item);
        delete pTemplateList->takeItem(pTemplateList->count() - 1);
    }
    for (const TemplateTrainParamValue::LabelData& label : value->listLabels) {
        const QImage picture = label.listSamples.isEmpty() ? QImage() : label.listSamples.first().image;
        auto* item = new QListWidgetItem(pTemplateList);
        item->setIcon(QIcon(TQRInterface::pixmapFromImage(
            picture.isNull() ? picture : picture.scaled(kTemplateTilePicture, Qt::IgnoreAspectRatio))));
        item->setText(label.strLabelName);
        item->setToolTip(label.strLabelName);
        item->setSizeHint(kTemplateTile);
        item->setForeground(Qt::white);
        item->setTextAlignment(Qt::AlignBottom | Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsEnabled);
    }
}

void TqLoTemplateTrainParamWidget::RetranslateUi()
{
    TqLoOneParamWidget::RetranslateUi();
    if (!pEditButton)
        return;
    pEditButton->setToolTip(tr("Edit"));
    pImportButton->setToolTip(tr("Import"));
    pExportButton->setToolTip(tr("Export"));
    pClearButton->setToolTip(tr("Clear"));
}

void TqLoTemplateTrainParamWidget::OnNodeWritten()
{
    if (pDialog)
        pDialog->OnParamWriteDone();
}

void TqLoTemplateTrainParamWidget::SetButtonsEnabled(bool bEnable)
{
    if (!pEditButton || !pImportButton || !pExportButton || !pClearButton)
        return;
    for (ZEVCustomPushButton* button : {pEditButton, pImportButton, pExportButton, pClearButton})
        button->setEnabled(bEnable);
}

void TqLoTemplateTrainParamWidget::Request(int nOperation, const QString& strOperand)
{
    TemplateTrainParamValue* value = Value();
    if (!value)
        return;
    value->nPendingOp = nOperation;
    value->strOperand = strOperand;
    emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}

void TqLoTemplateTrainParamWidget::OnEditBtnClicked()
{
    TemplateTrainParamValue* value = Value();
    if (!value || pDialog)
        return;
    value->nPendingOp = TEMPLATE_OP_RELOAD;
    // On the heap under a guard: a logout may destroy this editor, and the
    // dialog with it, while the dialog runs.
    QPointer<TqLoTemplateTrainParamWidget> alive(this);
    QPointer<TqLoTemplateTrainDlg> dialog = new TqLoTemplateTrainDlg(value, this);
    pDialog = dialog;
    const bool connected =
        connect(dialog, &TqLoTemplateTrainDlg::SigNotifyParamValueChange, this,
                &TqLoTemplateTrainParamWidget::OnNotifyParamValueChanged) &&
        connect(this, &TqLoTemplateTrainParamWidget::SigNotifyParamUpdate, dialog,
                &TqLoTemplateTrainDlg::OnNotifyParamUpdate) &&
        connect(dialog, &TqLoTemplateTrainDlg::sigAction, this, &TqLoOneParamWidget::sigAction);
    if (!connected) {
        delete dialog;
        return;
    }
    emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
    if (dialog && alive)
        dialog->exec();
    delete dialog; // null when it went with this editor
}

void TqLoTemplateTrainParamWidget::OnImportBtnClicked()
{
    QPointer<TqLoTemplateTrainParamWidget> alive(this);
    const QString path = TQRInterface::getOpenFileName(nullptr, tr("Import Model File"), QString(),
                                                       tr("File") + QStringLiteral("(*.bin)"));
    if (!alive || path.isEmpty() || !Value())
        return;
    Request(TEMPLATE_OP_IMPORT_MODEL, path);
}

void TqLoTemplateTrainParamWidget::OnExportBtnClicked()
{
    QPointer<TqLoTemplateTrainParamWidget> alive(this);
    const QString path = ZEVCustom::getSaveFileName(nullptr, tr("Export Model File"), QString(),
                                                    QStringLiteral("Model.bin"), tr("File") + QStringLiteral("(*.bin)"),
                                                    QStringLiteral("bin"));
    if (!alive || path.isEmpty() || !Value())
        return;
    Request(TEMPLATE_OP_EXPORT_MODEL, path);
}

void TqLoTemplateTrainParamWidget::OnClearBtnClicked()
{
    QPointer<TqLoTemplateTrainParamWidget> alive(this);
    const int answer = ZEVCustomMessageBox::ask(this, tr("Delete all templates?"), tr("Prompt"));
    const TemplateTrainParamValue* value = alive ? Value() : nullptr;
    if (answer != 1 || !value)
        return;
    Request(TEMPLATE_OP_DELETE_MODEL, value->strModelName);
}

void TqLoTemplateTrainParamWidget::OnNotifyParamValueChanged()
{
    emit sigAction(PARAM_ACTION_VALUE_CHANGED, pNode);
}
