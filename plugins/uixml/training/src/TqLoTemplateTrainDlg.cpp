// The colour-template training dialog: tool bar, image view, tags, samples
// and the template's further parameters. Requests go out through the value;
// results come back through OnNotifyParamUpdate.
#include "TqLoTemplateTrainDlg.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "TqLoEnumerationEditors.h"
#include "TqLoImageFileDialog.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoSwitchEditors.h"
#include "TqLoTemplateTrainItems.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomTitleBar.h"
#include "ZevToolsImages.h"

using namespace TqLoParseUIXml;
using LabelData = TemplateTrainParamValue::LabelData;

namespace {
const QString kTrainDlgPictures = QStringLiteral(":/Client/ParameterWidget/ColorRecognitionEditDlg/");
const char* const kThumbnailIndex = "Thumbnail_Index";
const QString kListQss = QStringLiteral(":/Client/QSS/CustomScrollBar_GrayWhite_LO.qss");
constexpr int kTrainDlgWidth = 985;
constexpr int kTrainDlgHeight = 640;
constexpr int kTrainDlgTitleControls = 4;
constexpr int kTrainDlgButtons = 3;
constexpr int kParamEditorHeight = 45;

ZEVCustomPushButton* ToolBarButton(QWidget* parent, const QString& picture)
{
    auto* button = new ZEVCustomPushButton(parent);
    button->setFixedHeight(32);
    button->setIconSize(QSize(24, 24));
    button->cSetStyleSelector(QStringLiteral("LO_Btn_With_Icon"));
    KeepFromKeyboard(button);
    button->cSetControlClickEvent(true);
    button->cSetIcon(kTrainDlgPictures + picture + QStringLiteral(".png"), ZEVCustom::Normal);
    button->cSetIcon(kTrainDlgPictures + picture + QStringLiteral("_sel.png"), ZEVCustom::Pressed);
    button->cSetIcon(kTrainDlgPictures + picture + QStringLiteral("_sel.png"), ZEVCustom::Hover);
    button->cSetIcon(kTrainDlgPictures + picture + QStringLiteral("_dis.png"), ZEVCustom::Disabled);
    return button;
}

ZEVCustomWidget* ToolBarSeparator(QWidget* parent)
{
    auto* line = new ZEVCustomWidget(parent);
    line->setFixedSize(1, 24);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background:#D4D4D4"));
    return line;
}

ZEVCustomLabel* SectionLabel(QWidget* parent)
{
    auto* label = new ZEVCustomLabel(parent);
    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(18);
    font.setBold(true);
    label->setFont(font);
    label->cSetFontColor(QStringLiteral("#464B57"));
    label->setFixedHeight(32);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

void FitButtonWidth(ZEVCustomPushButton* button)
{
    button->setFixedWidth(button->sizeHint().width() + 15);
}
} // namespace

TqLoTemplateTrainDlg::TqLoTemplateTrainDlg(TemplateTrainParamValue* pValue, QWidget* parent)
    : ZEVCustomMainWindow(parent), pValue(pValue)
{
    CreateWidgets();
    RetranslateUi();
}

TqLoTemplateTrainDlg::~TqLoTemplateTrainDlg() = default;

void TqLoTemplateTrainDlg::CreateWidgets()
{
    setFixedSize(kTrainDlgWidth, kTrainDlgHeight);
    cSetButtons(kTrainDlgButtons);
    for (int edge : {ZEVCustom::EdgeLeft, ZEVCustom::EdgeTop, ZEVCustom::EdgeBottom})
        cSetBorderWidth(0, edge);
    cTitleBar()->cSetTitleControls(kTrainDlgTitleControls);
    cTitleBar()->cSetBackgroundColor(QStringLiteral("#4A4F5C"));
    cTitleBar()->cSetAttributeValue(QStringLiteral("LeftIconMargin"), QStringLiteral("20"));
    cTitleBar()->cSetAttributeValue(QStringLiteral("RightIconMargin"), QStringLiteral("20"));
    cTitleBar()->cSetTitleHeight(40);
    cTitleBar()->cSetTitleFontSize(14);

    auto* central = new ZEVCustomWidget(this);
    // A light page under the dark labels, whatever the panel's style.
    central->setAttribute(Qt::WA_StyledBackground);
    central->cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    // Tool bar and image view.
    auto* toolBar = new ZEVCustomWidget(central);
    toolBar->setFixedSize(629, 64);
    toolBar->setAttribute(Qt::WA_StyledBackground);
    toolBar->cSetBackgroundColor(QStringLiteral("#F2F3F5"));
    pAddImageButton = ToolBarButton(toolBar, QStringLiteral("btn_img_add"));
    pRectangleButton = ToolBarButton(toolBar, QStringLiteral("btn_juxing"));
    pDeleteRectButton = ToolBarButton(toolBar, QStringLiteral("btn_delete"));
    pAddToTagButton = ToolBarButton(toolBar, QStringLiteral("btn_biaoqian"));
    for (ZEVCustomPushButton* button : {pRectangleButton, pDeleteRectButton}) {
        button->setCheckable(true);
        button->setChecked(false);
    }
    pAddToTagButton->setEnabled(false);
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(29, 0, 0, 0);
    tools->setSpacing(8);
    tools->addWidget(pAddImageButton);
    tools->addWidget(ToolBarSeparator(toolBar));
    tools->addWidget(pRectangleButton);
    tools->addWidget(pDeleteRectButton);
    tools->addWidget(ToolBarSeparator(toolBar));
    tools->addWidget(pAddToTagButton);
    tools->addStretch();
    pImageView = new CImgSwitchRenderWidget(central);
    pImageView->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(toolBar);
    left->addWidget(pImageView);

    // Tags, samples and parameters.
    pTagListLabel = SectionLabel(central);
    pAddTagButton = new ZEVCustomPushButton(central);
    pAddTagButton->setFixedSize(32, 32);
    KeepFromKeyboard(pAddTagButton);
    pAddTagButton->cSetBackgroundImage(kTrainDlgPictures + QStringLiteral("btn_tag_add.png"), ZEVCustom::Normal);
    pAddTagButton->cSetBackgroundImage(kTrainDlgPictures + QStringLiteral("btn_tag_add_sel.png"), ZEVCustom::Pressed);
    pAddTagButton->cSetBackgroundImage(kTrainDlgPictures + QStringLiteral("btn_tag_add_sel.png"), ZEVCustom::Hover);
    pAddTagButton->cSetBackgroundImage(kTrainDlgPictures + QStringLiteral("btn_tag_add_dis.png"),
                                       ZEVCustom::Disabled);
    pAddTagButton->cSetControlClickEvent(true);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 24, 0);
    header->addWidget(pTagListLabel);
    header->addStretch();
    header->addWidget(pAddTagButton);

    pTagList = new ZEVCustomListWidget(central);
    pTagList->setFixedHeight(90);
    pTagList->setMaximumWidth(326);
    pTagList->setContentsMargins(5, 0, 0, 0);
    pTagList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The chosen tag on a light tint, under the rows' dark texts.
    pTagList->setStyleSheet(QStringLiteral("QListWidget{ background: #FFFFFF; border: 1px solid #E1E3E8; }"
                                           "QListWidget::item:selected{ background: #FDE7D4; }"
                                           "QListWidget::item:hover:!selected{ background: #F5F6F8; }") +
                            ZEVCustom::readFileContent(kListQss));
    pSampleTitle = SectionLabel(central);
    pSampleTitle->setFixedWidth(300);
    pThumbnailList = new ZEVCustomListWidget(central);
    pThumbnailList->setViewMode(QListView::IconMode);
    pThumbnailList->setFlow(QListView::LeftToRight);
    pThumbnailList->setSelectionMode(QAbstractItemView::NoSelection);
    pThumbnailList->setFocusPolicy(Qt::NoFocus);
    pThumbnailList->setSelectionRectVisible(false);
    pThumbnailList->setIconSize(QSize(56, 43));
    pThumbnailList->setSpacing(4);
    pThumbnailList->setFixedHeight(98);
    pThumbnailList->setMaximumWidth(335);
    pThumbnailList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pThumbnailList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pThumbnailList->setStyleSheet(QStringLiteral("QListWidget{ background: transparent; border: none; }") +
                                  ZEVCustom::readFileContent(kListQss));
    pSetParamLabel = SectionLabel(central);
    // The camera decides how many settings the template has and the
    // language how long their names are: what does not fit scrolls.
    pParamArea = new QScrollArea(central);
    pParamArea->setFrameShape(QFrame::NoFrame);
    pParamArea->setWidgetResizable(true);
    pParamArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pParamArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pParamArea->setStyleSheet(ZEVCustom::readFileContent(kListQss));
    auto* params = new ZEVCustomWidget(pParamArea);
    params->setAttribute(Qt::WA_StyledBackground);
    params->cSetBackgroundColor(QStringLiteral("#FFFFFF"));
    pParamLayout = new QVBoxLayout(params);
    pParamLayout->setContentsMargins(0, 0, 20, 0);
    pParamLayout->setSpacing(0);
    pParamLayout->addStretch();
    pParamArea->setWidget(params);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(24, 24, 4, 5);
    right->setSpacing(0);
    right->addLayout(header);
    right->addSpacing(8);
    right->addWidget(pTagList);
    right->addSpacing(30);
    right->addWidget(pSampleTitle);
    right->addSpacing(5);
    right->addWidget(pThumbnailList);
    // The camera's three settings fit below without scrolling.
    right->addSpacing(4);
    right->addWidget(pSetParamLabel);
    right->addWidget(pParamArea, 1);

    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addLayout(left);
    columns->addLayout(right);
    cSetCentralWidget(central);

    connect(pAddImageButton, &QPushButton::clicked, this, &TqLoTemplateTrainDlg::OnAddImageBtnClicked);
    connect(pRectangleButton, &QPushButton::clicked, pImageView, &CImgSwitchRenderWidget::OnDrawRectangle);
    connect(pDeleteRectButton, &QPushButton::clicked, pImageView, &CImgSwitchRenderWidget::OnClearRectangle);
    connect(pAddToTagButton, &QPushButton::clicked, this, &TqLoTemplateTrainDlg::OnAddSampleToTagBtnClicked);
    connect(pImageView, &CImgSwitchRenderWidget::SigDrawRectangleDone, this, &TqLoTemplateTrainDlg::OnDrawRectangleDone);
    connect(pImageView, &CImgSwitchRenderWidget::SigClearRectangle, this, &TqLoTemplateTrainDlg::OnClearRectangle);
    connect(pImageView, &CImgSwitchRenderWidget::SigDeleteImage, this, &TqLoTemplateTrainDlg::OnDeleteImg);
    connect(pAddTagButton, &QPushButton::clicked, this, &TqLoTemplateTrainDlg::OnAddTagBtnClicked);
    connect(pTagList, &QListWidget::itemClicked, this, &TqLoTemplateTrainDlg::OnTagListItemClicked);
}

void TqLoTemplateTrainDlg::RetranslateUi()
{
    cTitleBar()->cSetTitleText(tr("Template Training"));
    pAddImageButton->setText(tr("Add Image"));
    pRectangleButton->setText(tr("Rectangle"));
    pDeleteRectButton->setText(tr("Delete"));
    pAddToTagButton->setText(tr("Add to Tag"));
    for (ZEVCustomPushButton* button : {pAddImageButton, pRectangleButton, pDeleteRectButton, pAddToTagButton})
        FitButtonWidth(button);
    pImageView->RetranslateUi();
    pTagListLabel->setText(tr("Tag List"));
    for (int row = 0; row < pTagList->count(); ++row)
        if (CTagItemWidget* tag = TagRow(row))
            tag->RetranslateUi();
    pAddTagButton->setToolTip(tr("Add"));
    pSetParamLabel->setText(tr("Set Parameter"));
    for (int i = 0; i < pThumbnailList->count(); ++i)
        if (auto* thumb = dynamic_cast<CThumbnailItemWidget*>(pThumbnailList->itemWidget(pThumbnailList->item(i))))
            thumb->DeleteButton()->setToolTip(tr("Delete"));
    for (TqLoOneParamWidget* editor : qAsConst(listParamEditors))
        editor->UpdateWidget();
}

void TqLoTemplateTrainDlg::changeEvent(QEvent* event)
{
    ZEVCustomMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void TqLoTemplateTrainDlg::Detach()
{
    pValue = nullptr;
}

void TqLoTemplateTrainDlg::Request(int nOperation, const QString& strOperand)
{
    if (!pValue)
        return;
    if (bInUpdate) {
        // Sent once the write that brought the update is done
        // (OnParamWriteDone): the panel still works on the value until then.
        deferred = {true, nOperation, strOperand, pendingRoiText};
        return;
    }
    pValue->nPendingOp = nOperation;
    pValue->strOperand = strOperand;
    if (nOperation == TEMPLATE_OP_SET_ROI || nOperation == TEMPLATE_OP_CLEAR_ROI)
        pValue->strRoiText = pendingRoiText;
    emit SigNotifyParamValueChange();
}

CTagItemWidget* TqLoTemplateTrainDlg::TagRow(int row) const
{
    QListWidgetItem* item = pTagList->item(row);
    return item ? dynamic_cast<CTagItemWidget*>(pTagList->itemWidget(item)) : nullptr;
}

// --- Requests ------------------------------------------------------------------------------

void TqLoTemplateTrainDlg::done(int nResultCode)
{
    if (nResultCode == QDialog::Accepted)
        Request(TEMPLATE_OP_GENERATE_MODEL, QStringLiteral("1"));
    else if (nResultCode == QDialog::Rejected)
        Request(TEMPLATE_OP_CANCEL_MODEL, QStringLiteral("1"));
    ZEVCustomMainWindow::done(nResultCode);
}

void TqLoTemplateTrainDlg::OnAddImageBtnClicked()
{
    if (!pValue)
        return;
    QPointer<TqLoTemplateTrainDlg> alive(this);
    const QStringList paths = TqLoTraining::GetOpenFileNames(tr("Add Image"), QStringLiteral("Images(*.png *.jpg *.bmp)"));
    if (!alive || !pValue || paths.isEmpty())
        return;
    pValue->listUploadPaths = paths;
    Request(TEMPLATE_OP_ADD_IMAGES);
}

void TqLoTemplateTrainDlg::OnDrawRectangleDone(QString strROIJson)
{
    pendingRoiText = strROIJson;
    Request(TEMPLATE_OP_SET_ROI);
}

void TqLoTemplateTrainDlg::OnClearRectangle()
{
    pendingRoiText = QStringLiteral("{}");
    Request(TEMPLATE_OP_CLEAR_ROI);
}

void TqLoTemplateTrainDlg::OnAddSampleToTagBtnClicked()
{
    pAddToTagButton->setEnabled(false);
    AddSampleToCurrentTag(true);
}

void TqLoTemplateTrainDlg::AddSampleToCurrentTag(bool bCreate)
{
    const QString image = pImageView->CurrentImageName();
    if (!pValue || image.isEmpty()) {
        pAddToTagButton->setEnabled(pRectangleButton->isChecked());
        return;
    }
    const int row = pTagList->currentRow();
    if (CTagItemWidget* tag = TagRow(row)) {
        const int id = tag->TagData().nLabelId;
        const auto found = std::find_if(pValue->listLabels.cbegin(), pValue->listLabels.cend(),
                                        [id](const LabelData& l) { return l.nLabelId == id; });
        if (found != pValue->listLabels.cend() && found->listSamples.size() >= pValue->nMaxSampleNum) {
            ZEVCustomMessageBox::warning(this, tr("The maximum number of samples is %1.").arg(pValue->nMaxSampleNum),
                                         tr("Alarm"));
            pAddToTagButton->setEnabled(true);
            return;
        }
        Request(TEMPLATE_OP_ADD_SAMPLE, QStringLiteral("*addsample_%1_%2").arg(id).arg(image));
    } else if (bCreate && !SendNewTag(TEMPLATE_OP_ADD_LABEL_WITH_SAMPLE)) {
        pAddToTagButton->setEnabled(true);
    }
}

bool TqLoTemplateTrainDlg::SendNewTag(int nOperation)
{
    if (!pValue)
        return false;
    if (pValue->listLabels.size() >= pValue->nMaxLabelNum) {
        ZEVCustomMessageBox::warning(this, tr("The maximum number of tags is %1.").arg(pValue->nMaxLabelNum),
                                     tr("Alarm"));
        return false;
    }
    int largest = 0;
    for (const LabelData& label : qAsConst(pValue->listLabels))
        largest = std::max(largest, label.nLabelId);
    const QString name = tr("Tag") + QString::number(NextTagNumber());
    Request(nOperation, QStringLiteral("*addlabel_%1_%2").arg(largest + 1).arg(name));
    return true;
}

int TqLoTemplateTrainDlg::NextTagNumber() const
{
    // The translated word as it stands: a translation is a plain word.
    const QRegularExpression pattern(QStringLiteral("^") + tr("Tag") + QStringLiteral("(\\d+)$"));
    QList<int> numbers;
    for (int row = 0; row < pTagList->count(); ++row) {
        const CTagItemWidget* tag = TagRow(row);
        const QRegularExpressionMatch match = tag ? pattern.match(tag->TagData().strName) : QRegularExpressionMatch();
        if (match.hasMatch())
            numbers << match.captured(1).toInt();
    }
    std::sort(numbers.begin(), numbers.end());
    for (int k = 1; k <= numbers.size(); ++k)
        if (numbers.at(k - 1) != k)
            return k;
    return numbers.size() + 1;
}

void TqLoTemplateTrainDlg::OnDeleteImg(QString strImgName)
{
    Request(TEMPLATE_OP_DELETE_IMAGE, strImgName);
}

void TqLoTemplateTrainDlg::OnAddTagBtnClicked()
{
    pAddTagButton->setEnabled(false);
    if (!SendNewTag(TEMPLATE_OP_ADD_LABEL))
        pAddTagButton->setEnabled(true);
}

void TqLoTemplateTrainDlg::OnDeleteTagBtnClicked()
{
    for (int row = 0; row < pTagList->count(); ++row) {
        CTagItemWidget* tag = TagRow(row);
        if (!tag || tag != sender())
            continue;
        tag->DeleteButton()->setEnabled(false);
        Request(TEMPLATE_OP_DELETE_LABEL, QString::number(tag->TagData().nLabelId));
        return;
    }
}

void TqLoTemplateTrainDlg::OnTagListItemClicked(QListWidgetItem* item)
{
    ShowSamples(LabelOfRow(pTagList->row(item)));
}

void TqLoTemplateTrainDlg::OnEditTagNameComplete(QString strName)
{
    const CTagItemWidget* edited = dynamic_cast<CTagItemWidget*>(sender());
    if (!edited)
        return;
    for (int row = 0; row < pTagList->count(); ++row) {
        const CTagItemWidget* other = TagRow(row);
        if (other && other != edited && other->TagData().strName == strName) {
            ZEVCustomMessageBox::error(this, tr("The tag name already exists."), tr("Prompt"));
            return;
        }
    }
    Request(TEMPLATE_OP_RENAME_LABEL, QStringLiteral("*editlabel_%1_%2").arg(edited->TagData().nLabelId).arg(strName));
}

void TqLoTemplateTrainDlg::OnDeleteThumbnailItem()
{
    const QObject* thumb = sender();
    const QVariant index = thumb ? thumb->property(kThumbnailIndex) : QVariant();
    if (index.isValid())
        Request(TEMPLATE_OP_DELETE_SAMPLE, QString::number(index.toInt()));
}

// --- Updates -------------------------------------------------------------------------------

void TqLoTemplateTrainDlg::OnNotifyParamUpdate()
{
    for (TqLoOneParamWidget* editor : qAsConst(listParamEditors))
        editor->UpdateWidget();
    if (!pValue)
        return;
    const int op = pValue->nPendingOp;
    bInUpdate = true;
    SetControlsBackAfter(op);
    if (pValue->bLastResult || op == TEMPLATE_OP_ADD_IMAGES)
        ApplyResult(op);
    bInUpdate = false;
}

void TqLoTemplateTrainDlg::OnParamWriteDone()
{
    if (!deferred.bSet)
        return;
    const Deferred next = deferred;
    deferred = Deferred();
    pendingRoiText = next.strRoiText;
    Request(next.nOperation, next.strOperand);
}

void TqLoTemplateTrainDlg::SetControlsBackAfter(int nOperation)
{
    if (nOperation == TEMPLATE_OP_ADD_LABEL)
        pAddTagButton->setEnabled(true);
    if (nOperation == TEMPLATE_OP_DELETE_LABEL)
        for (int row = 0; row < pTagList->count(); ++row)
            if (CTagItemWidget* tag = TagRow(row))
                tag->DeleteButton()->setEnabled(true);
    // A refused sample leaves the drawn box: it may be added again.
    if (!pValue->bLastResult && (nOperation == TEMPLATE_OP_ADD_SAMPLE || nOperation == TEMPLATE_OP_ADD_LABEL_WITH_SAMPLE))
        pAddToTagButton->setEnabled(true);
}

void TqLoTemplateTrainDlg::ApplyResult(int nOperation)
{
    const QVariant result = pValue->varResult;
    switch (nOperation) {
    case TEMPLATE_OP_ADD_IMAGES:
        for (const TemplateTrainParamValue::TrainImage& image : qAsConst(pValue->listUploadedImages)) {
            pImageView->AddImage(image);
            // A failed upload re-read the camera's list, which may hold it already.
            const bool known = std::any_of(pValue->listImages.cbegin(), pValue->listImages.cend(),
                                           [&image](const auto& i) { return i.strImageName == image.strImageName; });
            if (!known)
                pValue->listImages << image;
        }
        pImageView->OnClearRectangle();
        pValue->listUploadedImages.clear();
        break;
    case TEMPLATE_OP_DELETE_IMAGE:
        if (result.type() == QVariant::String) {
            const QString name = result.toString();
            for (int i = 0; i < pValue->listImages.size(); ++i)
                if (pValue->listImages.at(i).strImageName == name) {
                    pValue->listImages.removeAt(i);
                    break;
                }
            pImageView->RemoveImage(name);
            pImageView->OnClearRectangle();
        }
        break;
    case TEMPLATE_OP_SET_ROI:
        pRectangleButton->setChecked(true);
        pDeleteRectButton->setChecked(false);
        pAddToTagButton->setEnabled(true);
        break;
    case TEMPLATE_OP_CLEAR_ROI:
        pRectangleButton->setChecked(false);
        // Nothing to delete on an empty view: no button stands out then.
        pDeleteRectButton->setChecked(pImageView->ImageCount() > 0);
        pAddToTagButton->setEnabled(false);
        break;
    case TEMPLATE_OP_ADD_SAMPLE:
        if (result.canConvert<LabelData>()) {
            const LabelData label = result.value<LabelData>();
            if (label.listSamples.isEmpty())
                break;
            for (LabelData& l : pValue->listLabels)
                if (l.nLabelId == label.nLabelId) {
                    l.listSamples << label.listSamples.first();
                    break;
                }
            SyncTagRows();
            SyncThumbnails();
            pImageView->OnClearRectangle();
        }
        break;
    case TEMPLATE_OP_ADD_LABEL_WITH_SAMPLE:
    case TEMPLATE_OP_ADD_LABEL:
        if (result.canConvert<LabelData>()) {
            const LabelData label = result.value<LabelData>();
            pValue->listLabels << label;
            AddTagRow(label);
            pTagList->scrollToBottom();
            SelectCurrentTag();
            if (nOperation == TEMPLATE_OP_ADD_LABEL_WITH_SAMPLE)
                AddSampleToCurrentTag(false);
        }
        break;
    case TEMPLATE_OP_RENAME_LABEL:
        if (result.canConvert<LabelData>()) {
            const LabelData label = result.value<LabelData>();
            for (LabelData& l : pValue->listLabels)
                if (l.nLabelId == label.nLabelId)
                    l.strLabelName = label.strLabelName;
            SyncTagRows();
        }
        break;
    case TEMPLATE_OP_DELETE_LABEL:
        if (result.canConvert<int>()) {
            const int id = result.toInt();
            for (int i = 0; i < pValue->listLabels.size(); ++i)
                if (pValue->listLabels.at(i).nLabelId == id) {
                    pValue->listLabels.removeAt(i);
                    break;
                }
            SyncTagRows();
            SyncThumbnails();
        }
        break;
    case TEMPLATE_OP_DELETE_SAMPLE:
        if (result.canConvert<int>()) {
            const int id = result.toInt();
            for (int i = 0; i < pThumbnailList->count(); ++i) {
                QWidget* thumb = pThumbnailList->itemWidget(pThumbnailList->item(i));
                if (thumb && thumb->property(kThumbnailIndex).toInt() == id) {
                    delete pThumbnailList->takeItem(i);
                    break;
                }
            }
            const int row = pTagList->currentRow();
            if (LabelData* label = LabelOfRow(row)) {
                for (int i = 0; i < label->listSamples.size(); ++i)
                    if (label->listSamples.at(i).nSampleId == id) {
                        label->listSamples.removeAt(i);
                        break;
                    }
                SetTagRow(row, *label);
            }
        }
        break;
    case TEMPLATE_OP_RELOAD:
        FullReload();
        break;
    default:
        break;
    }
}

// --- Lists ---------------------------------------------------------------------------------

TemplateTrainParamValue::LabelData* TqLoTemplateTrainDlg::LabelOfRow(int row) const
{
    const CTagItemWidget* tag = TagRow(row);
    if (!tag || !pValue)
        return nullptr;
    for (int i = pValue->listLabels.size() - 1; i >= 0; --i)
        if (pValue->listLabels.at(i).nLabelId == tag->TagData().nLabelId)
            return &pValue->listLabels[i];
    return nullptr;
}

void TqLoTemplateTrainDlg::AddTagRow(const LabelData& label)
{
    auto* item = new QListWidgetItem(pTagList);
    item->setSizeHint(QSize(311, 30));
    auto* tag = new CTagItemWidget(pTagList);
    pTagList->setItemWidget(item, tag);
    connect(tag, &CTagItemWidget::SigDeleteTagBtnClicked, this, &TqLoTemplateTrainDlg::OnDeleteTagBtnClicked);
    connect(tag, &CTagItemWidget::SigEditTagNameComplete, this, &TqLoTemplateTrainDlg::OnEditTagNameComplete);
    SetTagRow(pTagList->count() - 1, label);
}

void TqLoTemplateTrainDlg::SetTagRow(int row, const LabelData& label)
{
    if (CTagItemWidget* tag = TagRow(row))
        tag->SetTagData(TagItemData{label.nLabelId, int(label.listSamples.size()), label.strLabelName});
}

void TqLoTemplateTrainDlg::SyncTagRows()
{
    while (pTagList->count() < pValue->listLabels.size())
        AddTagRow(LabelData());
    while (pTagList->count() > pValue->listLabels.size())
        delete pTagList->takeItem(pTagList->count() - 1);
    for (int row = 0; row < pValue->listLabels.size(); ++row)
        SetTagRow(row, pValue->listLabels.at(row));
    SelectCurrentTag();
}

void TqLoTemplateTrainDlg::SyncThumbnails()
{
    pThumbnailList->clear();
    pSampleTitle->clear();
    pSampleTitle->setToolTip(QString());
    if (const LabelData* label = LabelOfRow(pTagList->currentRow()))
        ShowSamples(label);
}

void TqLoTemplateTrainDlg::SelectCurrentTag()
{
    if (pTagList->count() > 0 && pTagList->currentRow() < 0)
        pTagList->setCurrentRow(0);
    ShowSamples(LabelOfRow(pTagList->currentRow()));
}

void TqLoTemplateTrainDlg::ShowSamples(const LabelData* label)
{
    if (!label)
        return;
    pSampleTitle->setText(
        pSampleTitle->fontMetrics().elidedText(label->strLabelName, Qt::ElideRight, pSampleTitle->width()));
    pSampleTitle->setToolTip(label->strLabelName);
    pThumbnailList->clear();
    for (const TemplateTrainParamValue::SampleData& sample : label->listSamples) {
        auto* item = new QListWidgetItem(pThumbnailList);
        item->setSizeHint(QSize(56, 43));
        auto* thumb = new CThumbnailItemWidget(pThumbnailList);
        thumb->pixmap = TQRInterface::pixmapFromImage(sample.image);
        thumb->setProperty(kThumbnailIndex, sample.nSampleId);
        thumb->DeleteButton()->setToolTip(tr("Delete"));
        pThumbnailList->setItemWidget(item, thumb);
        connect(thumb, &CThumbnailItemWidget::SigDeleteBtnClicked, this, &TqLoTemplateTrainDlg::OnDeleteThumbnailItem);
    }
}

void TqLoTemplateTrainDlg::FullReload()
{
    pImageView->RemoveAllImages();
    pImageView->OnClearRectangle();
    for (const TemplateTrainParamValue::TrainImage& image : qAsConst(pValue->listImages))
        pImageView->AddImage(image);
    while (pTagList->count() > 0)
        delete pTagList->takeItem(pTagList->count() - 1);
    for (const LabelData& label : qAsConst(pValue->listLabels))
        AddTagRow(label);
    SelectCurrentTag();
    RebuildParamEditors();
}

void TqLoTemplateTrainDlg::RebuildParamEditors()
{
    qDeleteAll(listParamEditors);
    listParamEditors.clear();
    Node* templ = pValue ? pValue->pNode : nullptr;
    if (!templ)
        return;
    for (Node* child : qAsConst(templ->listChildren)) {
        if (!child)
            break;
        TqLoOneParamWidget* editor = nullptr;
        if (child->nWidgetKind == WIDGET_KIND_COMBOBOX) {
            editor = new TqLoComboBoxParamWidget(child, 0, this);
        } else if (child->nWidgetKind == WIDGET_KIND_CHECKBOX) {
            editor = new TqLoSwitchParamWidget(child, 0, this);
        } else if (child->nWidgetKind == WIDGET_KIND_MARKS_SLIDER) {
            auto* slider = new TqLoDotSliderParamWidget(child, 0, this);
            slider->SetTextTipFontColor(QStringLiteral("#666666"));
            editor = slider;
        }
        if (!editor)
            continue;
        // The row's own layout then takes the height its controls need: a
        // marks slider sits under its name.
        editor->setFixedHeight(kParamEditorHeight);
        editor->InitWidget();
        connect(editor, &TqLoOneParamWidget::sigAction, this, &TqLoTemplateTrainDlg::sigAction);
        pParamLayout->insertWidget(pParamLayout->count() - 1, editor);
        listParamEditors << editor;
    }
}
