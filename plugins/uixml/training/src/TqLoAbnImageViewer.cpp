// The thumbnail card of a training set, its image viewer with the viewer's
// entries, and the model card.
#include <QHBoxLayout>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "BXRRenderWidget.h"
#include "TqLoAbnModelEditors.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomPushButton.h"

using namespace TqLoParseUIXml;

namespace {
const QString kAbnPictures = QStringLiteral(":/Client/ParameterWidget/AbnormalDetect/");
constexpr int kAbnCardWidth = 116;
constexpr int kAbnCardHeight = 80;
constexpr int kAbnEntryWidth = 133;
constexpr int kAbnEntryHeight = 100;
constexpr int kAbnHeaderWidth = 712;
constexpr int kAbnHeaderHeight = 36;
constexpr int kAbnViewWidth = 712;
constexpr int kAbnViewHeight = 475;
constexpr int kAbnListWidth = 144;
constexpr int kAbnListHeight = 511;
constexpr int kAbnModelCardHeight = 116;
constexpr int kAbnTitleCloseOnly = 4;

QFont AbnPixelFont(int pixels)
{
    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(pixels);
    return font;
}

void AbnSetDeletePictures(ZEVCustomPushButton* button)
{
    button->cSetBackgroundImage(kAbnPictures + QStringLiteral("delete.png"), 0);
    button->cSetBackgroundImage(kAbnPictures + QStringLiteral("delete_sel.png"), 1);
}

CImageViewerItemWidget* AbnEntryOf(QListWidget* list, QListWidgetItem* item)
{
    return item ? dynamic_cast<CImageViewerItemWidget*>(list->itemWidget(item)) : nullptr;
}
} // namespace

// --- CImageViewerItemWidget ------------------------------------------------------------

CImageViewerItemWidget::CImageViewerItemWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    setFixedSize(kAbnEntryWidth, kAbnEntryHeight);
}

QRect CImageViewerItemWidget::ImageRect() const
{
    return QRect(QPoint(8, 6), QPoint(width() - 3, height() - 3));
}

void CImageViewerItemWidget::paintEvent(QPaintEvent* event)
{
    ZEVCustomWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = ImageRect();
    if (!image.isNull())
        painter.drawImage(area, image);
    if (bSelected) {
        painter.setPen(QPen(QColor(QStringLiteral("#FF0000")), 2));
        painter.drawRect(area.adjusted(-1, -1, 1, 1));
    }
}

// --- TqLoAbnImageViewer ------------------------------------------------------------------

TqLoAbnImageViewer::TqLoAbnImageViewer(bool bOK, QWidget* parent) : ZEVCustomMainWindow(parent), bOK(bOK)
{
    pListWidget = new ZEVCustomListWidget(this);
    pListWidget->setFixedSize(kAbnListWidth, kAbnListHeight);
    pListWidget->cSetStyleSelector(QStringLiteral("Null"));
    pRenderView = new BXRRenderWidget(this, false);
    pRenderView->setFixedSize(kAbnViewWidth, kAbnViewHeight);
    pRenderView->setStyleSheet(QStringLiteral("QLabel{background-color:rgb(0,0,0);}"));
    pNameLabel = new ZEVCustomLabel(this);
    pNameLabel->cSetFontColor(QStringLiteral("#FFFFFF"));
    pNameLabel->cSetFontSize(13);
    pWarningIcon = new ZEVCustomLabel(this);
    pWarningIcon->setFixedSize(16, 16);
    pWarningIcon->cSetBackgroundImage(kAbnPictures + QStringLiteral("ic_warning_normal.png"));
    pWarningText = new ZEVCustomLabel(this);
    pWarningText->cSetFontColor(QStringLiteral("#FF0000"));
    pWarningText->cSetFontSize(14);
    pDeleteButton = new ZEVCustomPushButton(this, 0);
    pDeleteButton->setFixedSize(30, 30);
    AbnSetDeletePictures(pDeleteButton);
    auto* header = new ZEVCustomWidget(this);
    header->setFixedSize(kAbnHeaderWidth, kAbnHeaderHeight);
    header->cSetBackgroundColor(QStringLiteral("#151619"));
    auto* container = new ZEVCustomWidget(this);
    SetWarningVisible(false);

    // Nothing is shown until the first image switches to the image view.
    pRenderView->SetDisplayType(RENDER_WIDGET_DISPLAY_NONE);

    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(24, 0, 16, 0);
    headerRow->setSpacing(0);
    headerRow->addWidget(pNameLabel);
    headerRow->addSpacing(16);
    headerRow->addWidget(pWarningIcon);
    headerRow->addSpacing(4);
    headerRow->addWidget(pWarningText);
    headerRow->addStretch();
    headerRow->addWidget(pDeleteButton);
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(header);
    left->addWidget(pRenderView);
    left->addStretch();
    auto* main = new QHBoxLayout(container);
    main->setContentsMargins(0, 0, 4, 0);
    main->setSpacing(0);
    main->addLayout(left);
    main->addSpacing(0);
    main->addWidget(pListWidget);
    cSetCentralWidget(container);
    cSetEnableButtonBar(false);
    cTitleBar()->cSetTitleControls(kAbnTitleCloseOnly);
    cSetBorderRadius(0);

    connect(pListWidget, &QListWidget::itemClicked, this, &TqLoAbnImageViewer::OnSelectItemChanged);
    connect(pDeleteButton, &QPushButton::clicked, this, &TqLoAbnImageViewer::OnDeleteBtnClicked);
    RetranslateUi();
}

CImageViewerItemWidget* TqLoAbnImageViewer::Entry(int index) const
{
    return AbnEntryOf(pListWidget, pListWidget->item(index));
}

const QList<AbnormalDetectParamValue::ImageData>* TqLoAbnImageViewer::Images() const
{
    return pValue ? (bOK ? &pValue->listOkImages : &pValue->listNgImages) : nullptr;
}

const QMap<QString, ROIBoxTypeData>* TqLoAbnImageViewer::Boxes() const
{
    return pValue ? (bOK ? &pValue->mapOkBoxes : &pValue->mapNgBoxes) : nullptr;
}

void TqLoAbnImageViewer::SetWarningVisible(bool bVisible)
{
    pWarningIcon->setVisible(bVisible);
    pWarningText->setVisible(bVisible);
}

void TqLoAbnImageViewer::SetImages(const QList<AbnormalDetectParamValue::ImageData>& images)
{
    for (int i = 0; i < images.size(); ++i) {
        CImageViewerItemWidget* entry = Entry(i);
        if (!entry) {
            entry = new CImageViewerItemWidget;
            auto* item = new QListWidgetItem;
            item->setSizeHint(entry->size());
            pListWidget->addItem(item);
            pListWidget->setItemWidget(item, entry);
        }
        entry->image = images.at(i).image;
        entry->strName = images.at(i).strName;
        entry->bSelected = false;
        entry->update();
        if (i == 0)
            OnSelectItemChanged(pListWidget->item(0));
    }
    while (pListWidget->count() > images.size()) {
        QListWidgetItem* item = pListWidget->takeItem(images.size());
        if (AbnEntryOf(pListWidget, item) == pCurrentItem)
            pCurrentItem = nullptr;
        delete pListWidget->itemWidget(item);
        delete item;
    }
}

void TqLoAbnImageViewer::OnSelectItemChanged(QListWidgetItem* pItem)
{
    if (!pItem) {
        pNameLabel->clear();
        pRenderView->SetQImage(QImage());
        pRenderView->ClearRects(0);
        pCurrentItem = nullptr;
        SetWarningVisible(false);
        return;
    }
    CImageViewerItemWidget* entry = AbnEntryOf(pListWidget, pItem);
    if (!entry || (entry == pCurrentItem && entry->bSelected))
        return;
    pRenderView->SetQImage(entry->image);
    if (pCurrentItem) {
        pCurrentItem->bSelected = false;
        pCurrentItem->update();
    }
    entry->bSelected = true;
    entry->update();
    pCurrentItem = entry;
    pNameLabel->setText(entry->strName);
    UpdateMatchState();
    // Each image is run once per opening; selecting it again only redraws.
    if (!listRunImages.contains(entry->strName)) {
        const QString name = entry->strName;
        listRunImages << name;
        emit SigRunImage(bOK, name);
    }
}

void TqLoAbnImageViewer::UpdateMatchState()
{
    const QMap<QString, ROIBoxTypeData>* boxes = Boxes();
    if (!pCurrentItem || !boxes)
        return;
    SetWarningVisible(false);
    const auto box = boxes->constFind(pCurrentItem->strName);
    if (box != boxes->constEnd()) {
        ShowFeatureBox(*box);
        return;
    }
    SetWarningVisible(true);
    pRenderView->ClearRects(0);
}

void TqLoAbnImageViewer::ShowFeatureBox(const ROIBoxTypeData& box)
{
    if (!box.isValid())
        pRenderView->ClearRects(0);
    // An unusable box is offered all the same: the view's inside test decides.
    RectShape shape;
    shape.dX = double(box.fCenterX) - double(box.fWidth) * 0.5;
    shape.dY = double(box.fCenterY) - double(box.fHeight) * 0.5;
    shape.dWidth = box.fWidth;
    shape.dHeight = box.fHeight;
    shape.fAngle = box.fAngle;
    shape.bRotatable = false;
    shape.bEditable = false;
    shape.nArrowStyle = 0;
    // An orange outline wherever the viewer was opened from: the shapes'
    // defaults are the process's and follow the last region edited.
    shape.bFill = false;
    shape.clrLine = QColor(QStringLiteral("#F76900"));
    shape.nLineWidth = 2;
    pRenderView->SetRects(QVector<RectShape>{shape}, true, 0, true);
}

void TqLoAbnImageViewer::OnDeleteBtnClicked()
{
    if (pCurrentItem)
        emit SigDeleteImage(bOK, pCurrentItem->strName);
}

void TqLoAbnImageViewer::hideEvent(QHideEvent* event)
{
    emit SigRunBaseImgMode();
    ZEVCustomMainWindow::hideEvent(event);
}

void TqLoAbnImageViewer::RefreshImages()
{
    const QList<AbnormalDetectParamValue::ImageData>* images = Images();
    if (!images)
        return;
    auto inSet = [images](const QString& name) {
        for (const auto& image : *images)
            if (image.strName == name)
                return true;
        return false;
    };
    for (int i = 0; i < pListWidget->count(); ++i) {
        CImageViewerItemWidget* entry = Entry(i);
        if (!entry || inSet(entry->strName))
            continue;
        QListWidgetItem* item = pListWidget->takeItem(i);
        if (entry == pCurrentItem) {
            pCurrentItem = nullptr;
            const int next = i < pListWidget->count() ? i : i - 1;
            OnSelectItemChanged(next >= 0 ? pListWidget->item(next) : nullptr);
        }
        delete entry;
        delete item;
        return;
    }
}

void TqLoAbnImageViewer::RetranslateUi()
{
    cTitleBar()->cSetTitleText(bOK ? tr("OK Images") : tr("NG Images"));
    pWarningText->setText(tr("Failed to match the feature."));
}

// --- TqLoAbnThumbLabel ---------------------------------------------------------------------

TqLoAbnThumbLabel::TqLoAbnThumbLabel(bool bOK, QWidget* parent)
    : ZEVCustomWidget(parent),
      bOK(bOK),
      cardImage(kAbnPictures + (bOK ? QStringLiteral("card_ok.png") : QStringLiteral("card_ng.png")))
{
    setFixedSize(kAbnCardWidth, kAbnCardHeight);
}

TqLoAbnThumbLabel::~TqLoAbnThumbLabel()
{
    // The viewer goes with the card's children: its hiding must not reach
    // an editor that is going too.
    if (pViewer)
        disconnect(pViewer, nullptr, this, nullptr);
}

const QList<AbnormalDetectParamValue::ImageData>* TqLoAbnThumbLabel::Images() const
{
    return pValue ? (bOK ? &pValue->listOkImages : &pValue->listNgImages) : nullptr;
}

bool TqLoAbnThumbLabel::ViewerOpen() const
{
    return pViewer && pViewer->isVisible();
}

void TqLoAbnThumbLabel::Refresh()
{
    update();
    if (ViewerOpen())
        pViewer->UpdateMatchState();
}

void TqLoAbnThumbLabel::RefreshImages()
{
    if (ViewerOpen())
        pViewer->RefreshImages();
}

void TqLoAbnThumbLabel::RetranslateUi()
{
    update();
    if (pViewer)
        pViewer->RetranslateUi();
}

QString TqLoAbnThumbLabel::Caption() const
{
    const QList<AbnormalDetectParamValue::ImageData>* images = Images();
    if (!images)
        return QString();
    const QString set = bOK ? QStringLiteral("OK") : QStringLiteral("NG");
    if (images->isEmpty())
        return set + QStringLiteral(" : 0");
    const QMap<QString, ROIBoxTypeData>& boxes = bOK ? pValue->mapOkBoxes : pValue->mapNgBoxes;
    int found = 0;
    for (const auto& image : *images)
        if (boxes.value(image.strName).isValid())
            ++found;
    return set + QStringLiteral(" : %1/%2").arg(found).arg(images->size());
}

void TqLoAbnThumbLabel::mouseReleaseEvent(QMouseEvent* event)
{
    ZEVCustomWidget::mouseReleaseEvent(event);
    event->accept();
    const QList<AbnormalDetectParamValue::ImageData>* images = Images();
    if (!isEnabled() || !images || images->isEmpty())
        return;
    if (!pViewer) {
        pViewer = new TqLoAbnImageViewer(bOK, this);
        pViewer->SetValue(pValue);
        connect(pViewer, &TqLoAbnImageViewer::SigDeleteImage, this, &TqLoAbnThumbLabel::SigDeleteImage);
        connect(pViewer, &TqLoAbnImageViewer::SigRunImage, this, &TqLoAbnThumbLabel::SigRunImage);
        connect(pViewer, &TqLoAbnImageViewer::SigRunBaseImgMode, this, &TqLoAbnThumbLabel::SigRunBaseImgMode);
    }
    pViewer->ClearRunList();
    pViewer->SetImages(*images);
    // Nothing of the card is touched afterwards: a logout may have taken it.
    pViewer->exec();
}

void TqLoAbnThumbLabel::paintEvent(QPaintEvent* event)
{
    ZEVCustomWidget::paintEvent(event);
    const QList<AbnormalDetectParamValue::ImageData>* images = Images();
    if (!images)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(QStringLiteral("#151619")));
    if (!images->isEmpty()) {
        painter.drawImage(rect(), images->first().image);
    } else {
        painter.setPen(QPen(QColor(QStringLiteral("#C2C2C2")), 1));
        painter.setFont(AbnPixelFont(13));
        painter.drawText(QRect(0, 37, width(), 16), Qt::AlignCenter, tr("No Image."));
    }
    painter.drawImage(QPoint(0, 0), cardImage);
    painter.setPen(QPen(QColor(QStringLiteral("#FFFFFF")), 1));
    painter.setFont(AbnPixelFont(12));
    painter.drawText(QRect(0, 0, 70, 22), Qt::AlignCenter, Caption());
}

// --- TqLoAbnModelDisplayWidget -------------------------------------------------------------

TqLoAbnModelDisplayWidget::TqLoAbnModelDisplayWidget(QWidget* parent)
    : ZEVCustomWidget(parent), picture(kAbnPictures + QStringLiteral("picture_moban.png"))
{
    setFixedHeight(kAbnModelCardHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    cSetBackgroundColor(QStringLiteral("#585F6E"));
    cSetBorderRadius(3);
    pDeleteButton = new ZEVCustomPushButton(this, 0);
    pDeleteButton->setFixedSize(30, 30);
    AbnSetDeletePictures(pDeleteButton);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 4, 4, 0);
    top->addStretch();
    top->addWidget(pDeleteButton);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(top);
    column->addStretch();
}

void TqLoAbnModelDisplayWidget::paintEvent(QPaintEvent* event)
{
    ZEVCustomWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int half = width() / 2;
    painter.drawPixmap(0, qMax(0, height() - picture.height()), picture);
    painter.setPen(QPen(QColor(QStringLiteral("#7C7C7C")), 1));
    painter.drawLine(half, 62, half, 95);
    if (!pValue)
        return;
    auto text = [&painter](int pixels, const char* color, const QRect& area, int align, const QString& s) {
        painter.setFont(AbnPixelFont(pixels));
        painter.setPen(QPen(QColor(QLatin1String(color)), 1));
        painter.drawText(area, align, s);
    };
    text(14, "#FFFFFF", QRect(16, 10, width() - 60, 20), Qt::AlignLeft | Qt::AlignVCenter, pValue->strModelName);
    text(28, "#2CC637", QRect(0, 40, half, 37), Qt::AlignCenter, QString::number(pValue->nTrainOkNum));
    text(28, "#DD273D", QRect(half, 40, half, 37), Qt::AlignCenter, QString::number(pValue->nTrainNgNum));
    text(12, "#E0E0E0", QRect(0, 83, half, 16), Qt::AlignCenter, QStringLiteral("OK"));
    text(12, "#E0E0E0", QRect(half, 83, half, 16), Qt::AlignCenter, QStringLiteral("NG"));
}
