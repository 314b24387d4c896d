#pragma once
// The rows of the colour-template training dialog and its image view: a
// tag row (id, name, sample count; rename and delete), a sample thumbnail
// (delete), and the switchable view of the training images with a drawn
// rectangle. They only report the user's wish; the dialog sends the
// requests and updates them once the camera confirmed.
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>

#include "TqLoTrainingValues.h"
#include "ZEVCustomWidget.h"

class BXRRenderWidget;
class QPushButton;
class ZEVCustomLabel;
class ZEVCustomLineEdit;
class ZEVCustomPushButton;

// A picture button of these rows and views is worked by the mouse: it never
// takes the keyboard's focus, so Return never presses it (a delete least of all).
void KeepFromKeyboard(QPushButton* button);

struct TagItemData {
    int nLabelId = 0;
    int nSampleCount = 0;
    QString strName;
};

class CTagItemWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit CTagItemWidget(QWidget* parent = nullptr);

    // The name shows elided to the label's width, whole as its tooltip.
    void SetTagData(const TagItemData& data);
    TagItemData TagData() const { return tagData; }
    void RetranslateUi();

    ZEVCustomPushButton* DeleteButton() const { return pDeleteButton; }
    ZEVCustomPushButton* EditButton() const { return pEditButton; }
    ZEVCustomPushButton* CompleteButton() const { return pCompleteButton; }
    ZEVCustomPushButton* CancelButton() const { return pCancelButton; }
    ZEVCustomLabel* NameLabel() const { return pNameLabel; }
    ZEVCustomLabel* CountLabel() const { return pCountLabel; }
    ZEVCustomLineEdit* NameEdit() const { return pNameEdit; }

signals:
    void SigDeleteTagBtnClicked();
    void SigEditTagNameComplete(QString strName);

public slots:
    // The name field takes the keyboard with the name selected; in it Return
    // completes and Esc cancels the rename, and neither reaches the dialog.
    void OnEditBtnClicked();
    void OnCompleteBtnClicked();
    void OnCancelBtnClicked();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowEditing(bool bEditing);

    TagItemData tagData;
    ZEVCustomLabel* pNameLabel = nullptr;
    ZEVCustomLineEdit* pNameEdit = nullptr;
    ZEVCustomLabel* pCountLabel = nullptr;
    ZEVCustomPushButton* pEditButton = nullptr;
    ZEVCustomPushButton* pDeleteButton = nullptr;
    ZEVCustomPushButton* pCompleteButton = nullptr;
    ZEVCustomPushButton* pCancelButton = nullptr;
};

class CThumbnailItemWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    explicit CThumbnailItemWidget(QWidget* parent = nullptr);

    ZEVCustomPushButton* DeleteButton() const { return pDeleteButton; }

    // The sample picture, stretched over the whole item.
    QPixmap pixmap;

signals:
    void SigDeleteBtnClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZEVCustomPushButton* pDeleteButton = nullptr;
};

// The training images, one shown at a time, with zoom, stepping, delete and
// one rotatable rectangle, whose region JSON goes to the dialog.
class CImgSwitchRenderWidget : public ZEVCustomWidget
{
    Q_OBJECT
public:
    using TrainImage = TqLoParseUIXml::TemplateTrainParamValue::TrainImage;

    explicit CImgSwitchRenderWidget(QWidget* parent = nullptr);

    // Inserted at the current place and shown; ignored without a name or image.
    void AddImage(const TrainImage& image);
    void RemoveImage(const QString& strName);
    void RemoveAllImages();
    QString CurrentImageName() const;
    void RetranslateUi();

    int CurrentIndex() const { return nCurrentIndex; }
    int ImageCount() const { return listImages.size(); }
    BXRRenderWidget* RenderWidget() const { return pRenderWidget; }
    ZEVCustomWidget* TitleBar() const { return pTitleBar; }
    ZEVCustomPushButton* PreviousButton() const { return pPreButton; }
    ZEVCustomPushButton* NextButton() const { return pNextButton; }
    ZEVCustomPushButton* ZoomOutButton() const { return pZoomOutButton; }
    ZEVCustomPushButton* ZoomInButton() const { return pZoomInButton; }
    ZEVCustomPushButton* FitButton() const { return pFitButton; }
    ZEVCustomPushButton* DeleteButton() const { return pDeleteButton; }
    ZEVCustomLabel* IndexLabel() const { return pIndexLabel; }
    ZEVCustomLabel* SizeLabel() const { return pSizeLabel; }
    ZEVCustomLabel* ZoomLabel() const { return pZoomLabel; }

signals:
    void SigDrawRectangleDone(QString strROIJson);
    void SigClearRectangle();
    void SigDeleteImage(QString strImgName);

public slots:
    void OnDrawRectangle();
    void OnClearRectangle();
    void OnMouseInImagePosChanged(QPoint point);
    void OnDrawShapeDone(int nShapeType, int nIndex);
    void OnZoomOutBtnClicked();
    void OnZoomInBtnClicked();
    void OnFitToWindowBtnClicked();
    void OnDeleteBtnClicked();
    void OnPreImgBtnClicked();
    void OnNextImgBtnClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ShowCurrentImage();
    void UpdateInfoLabels();
    void UpdateFitButton();
    void UpdateZoomLabel();
    void PlaceSwitchButtons();
    // Keeps the current index on an image (0 past the end).
    void ClampIndex();

    ZEVCustomLabel* pIndexLabel = nullptr;
    ZEVCustomLabel* pSizeLabel = nullptr;
    ZEVCustomPushButton* pZoomOutButton = nullptr;
    ZEVCustomPushButton* pZoomInButton = nullptr;
    ZEVCustomPushButton* pFitButton = nullptr;
    ZEVCustomLabel* pZoomLabel = nullptr;
    ZEVCustomPushButton* pDeleteButton = nullptr;
    ZEVCustomWidget* pTitleBar = nullptr;
    ZEVCustomPushButton* pPreButton = nullptr;
    ZEVCustomPushButton* pNextButton = nullptr;
    BXRRenderWidget* pRenderWidget = nullptr;
    bool bRawSize = false;
    int nCurrentIndex = 0;
    QList<TrainImage> listImages;
};
