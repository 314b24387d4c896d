// The training images of the colour-template dialog, one at a time, with
// zoom, stepping, delete and one drawn rectangle.
#include <QEvent>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

#include "BXRRenderWidget.h"
#include "BXRShapeDefine.h"
#include "TqLoRoiTypeData.h"
#include "TqLoTemplateTrainItems.h"
#include "ZEVCustom.h"
#include "ZEVCustomLabel.h"
#include "ZEVCustomLineWidget.h"
#include "ZEVCustomPushButton.h"

namespace {
const QString kSwitchClientPictures = QStringLiteral(":/Client/TqSmartCamClient/");
const QString kSwitchDialogPictures = QStringLiteral(":/Client/ParameterWidget/ColorRecognitionEditDlg/");
constexpr int kSwitchViewWidth = 629;
constexpr int kSwitchButtonSize = 40;
constexpr int kSwitchButtonTop = 224;
constexpr int kSwitchButtonMargin = 10;

// Normal; pressed and hover; disabled. Mouse only.
void SetSwitchPictures(ZEVCustomPushButton* button, const QString& folder, const QString& normal, const QString& active,
                       const QString& disabled = QString())
{
    KeepFromKeyboard(button);
    button->cSetBackgroundImage(folder + normal, ZEVCustom::Normal);
    button->cSetBackgroundImage(folder + active, ZEVCustom::Pressed);
    button->cSetBackgroundImage(folder + active, ZEVCustom::Hover);
    if (!disabled.isEmpty())
        button->cSetBackgroundImage(folder + disabled, ZEVCustom::Disabled);
}

ZEVCustomLabel* SwitchInfoLabel(QWidget* parent, int pixels, bool bBold)
{
    auto* label = new ZEVCustomLabel(parent);
    QFont font(ZEVCustom::globalFontFamily());
    font.setPixelSize(pixels);
    font.setBold(bBold);
    label->setFont(font);
    label->cSetFontColor(QStringLiteral("#FFFFFF"));
    return label;
}

ZEVCustomLineWidget* SwitchLine(QWidget* parent)
{
    auto* line = new ZEVCustomLineWidget(parent);
    line->setFixedSize(8, 1);
    line->setStyleSheet(QStringLiteral("background:#FFFFFF; border:none;"));
    return line;
}
} // namespace

CImgSwitchRenderWidget::CImgSwitchRenderWidget(QWidget* parent) : ZEVCustomWidget(parent)
{
    setFixedWidth(kSwitchViewWidth);
    pTitleBar = new ZEVCustomWidget(this);
    pTitleBar->setFixedHeight(36);
    pTitleBar->cSetBackgroundColor(QStringLiteral("#151619"));
    pTitleBar->setAttribute(Qt::WA_StyledBackground);
    pIndexLabel = SwitchInfoLabel(pTitleBar, 13, false);
    pSizeLabel = SwitchInfoLabel(pTitleBar, 13, false);
    for (ZEVCustomLabel* label : {pIndexLabel, pSizeLabel})
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pZoomOutButton = new ZEVCustomPushButton(pTitleBar);
    pZoomInButton = new ZEVCustomPushButton(pTitleBar);
    pFitButton = new ZEVCustomPushButton(pTitleBar);
    for (ZEVCustomPushButton* button : {pZoomOutButton, pZoomInButton, pFitButton})
        button->setFixedSize(34, 34);
    SetSwitchPictures(pZoomOutButton, kSwitchClientPictures, QStringLiteral("ic_zoomout_normal.png"),
                      QStringLiteral("ic_zoomout_click.png"), QStringLiteral("ic_zoomout_disalbe.png"));
    SetSwitchPictures(pZoomInButton, kSwitchClientPictures, QStringLiteral("ic_zoomin_normal.png"),
                      QStringLiteral("ic_zoomin_click.png"), QStringLiteral("ic_zoomin_disable.png"));
    pZoomLabel = SwitchInfoLabel(pTitleBar, 12, true);
    pZoomLabel->setFixedSize(50, 34);
    pZoomLabel->setAlignment(Qt::AlignCenter);
    pZoomLabel->setText(QStringLiteral("100%"));
    pDeleteButton = new ZEVCustomPushButton(pTitleBar);
    pDeleteButton->setFixedSize(32, 32);
    SetSwitchPictures(pDeleteButton, kSwitchClientPictures, QStringLiteral("ic_delete_normal.png"),
                      QStringLiteral("ic_delete_click.png"), QStringLiteral("ic_delete_disable.png"));
    pDeleteButton->cSetControlClickEvent(true);

    auto* bar = new QHBoxLayout(pTitleBar);
    bar->setContentsMargins(24, 0, 14, 0);
    bar->setSpacing(0);
    bar->addWidget(pIndexLabel);
    bar->addSpacing(20);
    bar->addWidget(pSizeLabel);
    bar->addStretch();
    bar->addWidget(pZoomOutButton);
    bar->addWidget(SwitchLine(pTitleBar));
    bar->addWidget(pZoomLabel);
    bar->addWidget(SwitchLine(pTitleBar));
    bar->addWidget(pZoomInButton);
    bar->addSpacing(6);
    bar->addWidget(pFitButton);
    bar->addSpacing(6);
    bar->addWidget(pDeleteButton);

    pRenderWidget = new BXRRenderWidget(this, false);
    pRenderWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pRenderWidget->SetDisplayType(RENDER_WIDGET_DISPLAY_IMAGE);
    pRenderWidget->SetMouseCursorTypeFilePath(MOUSE_CURSOR_ROTATE, QStringLiteral(":/Client/Cursor/rotateRect.png"));
    pRenderWidget->SetMouseCursorTypeFilePath(MOUSE_CURSOR_MOVE, QStringLiteral(":/Client/Cursor/moveRect.png"));
    pRenderWidget->SetMouseCursorTypeFilePath(MOUSE_CURSOR_CORNER,
                                              QStringLiteral(":/Client/Cursor/dragRectCorner.png"));
    pRenderWidget->setStyleSheet(QStringLiteral("QLabel{background-color:rgb(0,0,0);}"));
    pRenderWidget->SetMaxDragDrawNum(2147483647);
    pRenderWidget->SetImageZoomRange(0.1f, 16.0f);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(pTitleBar, 0, Qt::AlignTop);
    column->addWidget(pRenderWidget);

    pPreButton = new ZEVCustomPushButton(this);
    pNextButton = new ZEVCustomPushButton(this);
    for (ZEVCustomPushButton* button : {pPreButton, pNextButton})
        button->setFixedSize(kSwitchButtonSize, kSwitchButtonSize);
    SetSwitchPictures(pPreButton, kSwitchDialogPictures, QStringLiteral("btn_left.png"), QStringLiteral("btn_left_sel.png"));
    SetSwitchPictures(pNextButton, kSwitchDialogPictures, QStringLiteral("btn_right.png"),
                      QStringLiteral("btn_right_sel.png"));

    connect(pZoomOutButton, &QPushButton::clicked, this, &CImgSwitchRenderWidget::OnZoomOutBtnClicked);
    connect(pZoomInButton, &QPushButton::clicked, this, &CImgSwitchRenderWidget::OnZoomInBtnClicked);
    connect(pFitButton, &QPushButton::clicked, this, &CImgSwitchRenderWidget::OnFitToWindowBtnClicked);
    connect(pDeleteButton, &QPushButton::clicked, this, &CImgSwitchRenderWidget::OnDeleteBtnClicked);
    connect(pPreButton, &QPushButton::clicked, this, &CImgSwitchRenderWidget::OnPreImgBtnClicked);
    connect(pNextButton, &QPushButton::clicked, this, &CImgSwitchRenderWidget::OnNextImgBtnClicked);
    connect(pRenderWidget, &BXRRenderWidget::SigMouseInImagePosChanged, this,
            &CImgSwitchRenderWidget::OnMouseInImagePosChanged);
    connect(pRenderWidget, &BXRRenderWidget::SigShapeChanged, this, &CImgSwitchRenderWidget::OnDrawShapeDone);
    ShowCurrentImage();
    RetranslateUi();
}

void CImgSwitchRenderWidget::ClampIndex()
{
    if (nCurrentIndex >= listImages.size() || nCurrentIndex < 0)
        nCurrentIndex = 0;
}

void CImgSwitchRenderWidget::AddImage(const TrainImage& image)
{
    if (image.strImageName.isEmpty() || image.image.isNull())
        return;
    ClampIndex();
    listImages.insert(nCurrentIndex, image);
    ShowCurrentImage();
}

void CImgSwitchRenderWidget::RemoveImage(const QString& strName)
{
    for (int i = listImages.size() - 1; i >= 0; --i) {
        if (listImages.at(i).strImageName != strName)
            continue;
        listImages.removeAt(i);
        ClampIndex();
        ShowCurrentImage();
    }
}

void CImgSwitchRenderWidget::RemoveAllImages()
{
    while (!listImages.isEmpty()) {
        listImages.removeLast();
        ClampIndex();
        ShowCurrentImage();
    }
}

QString CImgSwitchRenderWidget::CurrentImageName() const
{
    return nCurrentIndex >= 0 && nCurrentIndex < listImages.size() ? listImages.at(nCurrentIndex).strImageName
                                                                   : QString();
}

void CImgSwitchRenderWidget::ShowCurrentImage()
{
    const bool valid = nCurrentIndex >= 0 && nCurrentIndex < listImages.size();
    pRenderWidget->SetQImage(valid ? listImages.at(nCurrentIndex).image : QImage());
    bRawSize = true;
    OnFitToWindowBtnClicked();
    UpdateInfoLabels();
    pTitleBar->setVisible(!listImages.isEmpty());
    PlaceSwitchButtons();
}

void CImgSwitchRenderWidget::UpdateInfoLabels()
{
    if (nCurrentIndex < 0 || nCurrentIndex >= listImages.size())
        return;
    const QImage& image = listImages.at(nCurrentIndex).image;
    pIndexLabel->setText(QStringLiteral("%1/%2").arg(nCurrentIndex + 1).arg(listImages.size()));
    pSizeLabel->setText(QStringLiteral("%1X%2").arg(image.width()).arg(image.height()));
}

void CImgSwitchRenderWidget::PlaceSwitchButtons()
{
    pPreButton->move(kSwitchButtonMargin, kSwitchButtonTop);
    pNextButton->move(width() - pNextButton->width() - kSwitchButtonMargin, kSwitchButtonTop);
    const bool several = listImages.size() > 1;
    for (ZEVCustomPushButton* button : {pPreButton, pNextButton}) {
        button->raise();
        button->setVisible(several);
    }
}

void CImgSwitchRenderWidget::OnPreImgBtnClicked()
{
    if (listImages.isEmpty())
        return;
    nCurrentIndex = nCurrentIndex <= 0 ? listImages.size() - 1 : nCurrentIndex - 1;
    ShowCurrentImage();
    OnClearRectangle();
}

void CImgSwitchRenderWidget::OnNextImgBtnClicked()
{
    if (listImages.isEmpty())
        return;
    nCurrentIndex = nCurrentIndex >= listImages.size() - 1 ? 0 : nCurrentIndex + 1;
    ShowCurrentImage();
    OnClearRectangle();
}

void CImgSwitchRenderWidget::UpdateZoomLabel()
{
    pZoomLabel->setText(QStringLiteral(" %1%").arg(int(pRenderWidget->GetCurrentZoomRatio() * 100)));
    pZoomOutButton->setEnabled(!pRenderWidget->IsZoomOutToMin());
    pZoomInButton->setEnabled(!pRenderWidget->IsZoomInToMax());
}

void CImgSwitchRenderWidget::OnZoomOutBtnClicked()
{
    pRenderWidget->ZoomOut();
    UpdateZoomLabel();
}

void CImgSwitchRenderWidget::OnZoomInBtnClicked()
{
    pRenderWidget->ZoomIn();
    UpdateZoomLabel();
}

void CImgSwitchRenderWidget::UpdateFitButton()
{
    if (bRawSize) {
        SetSwitchPictures(pFitButton, kSwitchClientPictures, QStringLiteral("ic_actualsize_normal.png"),
                          QStringLiteral("ic_actualsize_click.png"), QStringLiteral("ic_actualsize_disable.png"));
        pFitButton->setToolTip(tr("Auto Fit"));
    } else {
        SetSwitchPictures(pFitButton, kSwitchClientPictures, QStringLiteral("ic_fit_nomal.png"),
                          QStringLiteral("ic_fit_click.png"), QStringLiteral("ic_fit_disable.png"));
        pFitButton->setToolTip(tr("Original"));
    }
}

void CImgSwitchRenderWidget::OnFitToWindowBtnClicked()
{
    bRawSize = !bRawSize;
    UpdateFitButton();
    if (bRawSize)
        pRenderWidget->ZoomRawSize();
    else
        pRenderWidget->ZoomFitSize();
    UpdateZoomLabel();
}

void CImgSwitchRenderWidget::OnDeleteBtnClicked()
{
    const QString name = CurrentImageName();
    if (!name.isEmpty())
        emit SigDeleteImage(name);
}

void CImgSwitchRenderWidget::OnClearRectangle()
{
    pRenderWidget->ClearRects(0);
    emit SigClearRectangle();
}

void CImgSwitchRenderWidget::OnMouseInImagePosChanged(QPoint) {}

void CImgSwitchRenderWidget::OnDrawRectangle()
{
    pRenderWidget->ClearRects(0);
    emit SigClearRectangle();
    pRenderWidget->SetDragImageAvailable(false);
    pRenderWidget->SetAdjustShapeAvailable(false, DRAW_SHAPE_NONE);
    pRenderWidget->SetMouseDrawShape(DRAW_SHAPE_ROTATE_RECT);
}

void CImgSwitchRenderWidget::OnDrawShapeDone(int, int)
{
    pRenderWidget->SetMouseDrawShape(DRAW_SHAPE_NONE);
    pRenderWidget->SetAdjustShapeAvailable(true, DRAW_SHAPE_NONE);
    pRenderWidget->SetDragImageAvailable(true);
    QVector<RectShape> rects;
    pRenderWidget->GetRects(rects, 0);
    if (rects.isEmpty())
        return;
    const RectShape& rect = rects.first();
    ROIBoxTypeData box;
    box.fCenterX = float(rect.dX + rect.dWidth / 2);
    box.fCenterY = float(rect.dY + rect.dHeight / 2);
    box.fWidth = float(rect.dWidth);
    box.fHeight = float(rect.dHeight);
    box.fAngle = rect.fAngle;
    box.bSign = true;
    QJsonObject region;
    region.insert(QStringLiteral("BoxRoiParameter"), QJsonArray{box.toJson()});
    emit SigDrawRectangleDone(QString::fromUtf8(QJsonDocument(region).toJson(QJsonDocument::Indented)));
}

void CImgSwitchRenderWidget::RetranslateUi()
{
    pZoomOutButton->setToolTip(tr("Zoom Out"));
    pZoomInButton->setToolTip(tr("Zoom In"));
    UpdateFitButton();
    pDeleteButton->setToolTip(tr("Delete"));
}

void CImgSwitchRenderWidget::showEvent(QShowEvent* event)
{
    ZEVCustomWidget::showEvent(event);
    PlaceSwitchButtons();
}

void CImgSwitchRenderWidget::resizeEvent(QResizeEvent* event)
{
    UpdateZoomLabel();
    ZEVCustomWidget::resizeEvent(event);
    PlaceSwitchButtons();
}

void CImgSwitchRenderWidget::wheelEvent(QWheelEvent* event)
{
    UpdateZoomLabel();
    ZEVCustomWidget::wheelEvent(event);
}

void CImgSwitchRenderWidget::changeEvent(QEvent* event)
{
    ZEVCustomWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}
