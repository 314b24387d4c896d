#pragma once
// Anomaly-detection training: the model editor (OK and NG training sets, a
// model card once the camera built a model, model import and export), the
// thumbnail card of one set with its image viewer, and the train button.
// Every device operation is left in the node's AbnormalDetectParamValue
// for the panel; the card, the viewer and the model card only read it.
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include "TqLoOneParamWidget.h"
#include "TqLoTrainingValues.h"
#include "ZEVCustomMainWindow.h"
#include "ZEVCustomWidget.h"

class BXRRenderWidget;
class QListWidgetItem;
class ZEVCustomLabel;
class ZEVCustomListWidget;
class ZEVCustomPushButton;

// One entry of the viewer's list: the image, framed red while selected.
class CImageViewerItemWidget : public ZEVCustomWidget
{
public:
    explicit CImageViewerItemWidget(QWidget* parent = nullptr);

    // Where the image goes inside the entry.
    QRect ImageRect() const;

    bool bSelected = false;
    QImage image;
    QString strName;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The modal viewer of one training set: the list of its images, the
// selected one with the feature box the camera found on it (or a warning
// that none matched), and a delete button. An image is sent for a run the
// first time it is selected in an opening; closing ends the run mode.
class TqLoAbnImageViewer : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    TqLoAbnImageViewer(bool bOK, QWidget* parent);

    void SetValue(TqLoParseUIXml::AbnormalDetectParamValue* pValue) { this->pValue = pValue; }
    // Fills the list from the set and selects its first image.
    void SetImages(const QList<TqLoParseUIXml::AbnormalDetectParamValue::ImageData>& images);
    // Takes out the first entry whose image has left the set.
    void RefreshImages();
    // The current image's box, or the warning when it has none.
    void UpdateMatchState();
    void ShowFeatureBox(const ROIBoxTypeData& box);
    void RetranslateUi();
    // A new opening: every image is sent for a run again.
    void ClearRunList() { listRunImages.clear(); }

    BXRRenderWidget* RenderView() const { return pRenderView; }
    ZEVCustomListWidget* ListWidget() const { return pListWidget; }
    ZEVCustomLabel* NameLabel() const { return pNameLabel; }
    ZEVCustomLabel* WarningIcon() const { return pWarningIcon; }
    ZEVCustomLabel* WarningText() const { return pWarningText; }
    ZEVCustomPushButton* DeleteButton() const { return pDeleteButton; }
    CImageViewerItemWidget* CurrentEntry() const { return pCurrentItem; }
    CImageViewerItemWidget* Entry(int index) const;

signals:
    void SigDeleteImage(bool bOK, QString strImageName);
    void SigRunImage(bool bOK, QString strImageName);
    void SigRunBaseImgMode();

public slots:
    void OnSelectItemChanged(QListWidgetItem* pCurrentItem);
    void OnDeleteBtnClicked();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    const QList<TqLoParseUIXml::AbnormalDetectParamValue::ImageData>* Images() const;
    const QMap<QString, ROIBoxTypeData>* Boxes() const;
    void SetWarningVisible(bool bVisible);

    bool bOK;
    TqLoParseUIXml::AbnormalDetectParamValue* pValue = nullptr; // not owned
    ZEVCustomListWidget* pListWidget = nullptr;
    BXRRenderWidget* pRenderView = nullptr;
    CImageViewerItemWidget* pCurrentItem = nullptr;
    ZEVCustomLabel* pNameLabel = nullptr;
    ZEVCustomLabel* pWarningIcon = nullptr;
    ZEVCustomLabel* pWarningText = nullptr;
    ZEVCustomPushButton* pDeleteButton = nullptr;
    QStringList listRunImages;
};

// The 116 x 80 card of one training set: its first image, how many of its
// images have a feature box, and a click that opens the set's viewer.
class TqLoAbnThumbLabel : public ZEVCustomWidget
{
    Q_OBJECT
public:
    TqLoAbnThumbLabel(bool bOK, QWidget* parent);
    ~TqLoAbnThumbLabel() override;

    void SetValue(TqLoParseUIXml::AbnormalDetectParamValue* pValue) { this->pValue = pValue; }
    // Repaints; an open viewer checks the shown image's box again.
    void Refresh();
    // An open viewer drops the image that has left the set.
    void RefreshImages();
    void RetranslateUi();
    // Null until the first opening.
    TqLoAbnImageViewer* Viewer() const { return pViewer; }
    // "OK : 2/3", or "OK : 0" for an empty set.
    QString Caption() const;

signals:
    void SigDeleteImage(bool bOK, QString strImageName);
    void SigRunImage(bool bOK, QString strImageName);
    void SigRunBaseImgMode();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const QList<TqLoParseUIXml::AbnormalDetectParamValue::ImageData>* Images() const;
    bool ViewerOpen() const;

    bool bOK;
    TqLoParseUIXml::AbnormalDetectParamValue* pValue = nullptr; // not owned
    // A child of the card; guarded, as a logout may take the card while it runs.
    QPointer<TqLoAbnImageViewer> pViewer;
    QImage cardImage;
};

// The model card shown once the camera built a model: its name, the numbers
// of OK and NG images it learnt from and a delete button.
class TqLoAbnModelDisplayWidget : public ZEVCustomWidget
{
public:
    explicit TqLoAbnModelDisplayWidget(QWidget* parent);

    void SetValue(TqLoParseUIXml::AbnormalDetectParamValue* pValue) { this->pValue = pValue; }
    ZEVCustomPushButton* DeleteButton() const { return pDeleteButton; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture;
    TqLoParseUIXml::AbnormalDetectParamValue* pValue = nullptr; // not owned
    ZEVCustomPushButton* pDeleteButton = nullptr;
};

// The editor of the anomaly-detection model row. Its writes wait behind the
// loading dialog; the value reads the class of the current training image
// from the device feature named in strImageTypeNode.
class TqLoAbnModelParamWidget : public TqLoOneParamWidget
{
    Q_OBJECT
public:
    // Operation codes left in nPendingOp; the NG one of a pair is the OK one plus 5.
    enum Operation {
        kImportPcImages = 1,
        kImportCameraImages = 2,
        kDeleteImage = 3,
        kClearImages = 4,
        kRunImage = 5,
        kNgOffset = 5,
        kImportModel = 11,
        kExportModel = 12,
        kDeleteModel = 13,
        kLeaveRunMode = 14,
    };

    TqLoAbnModelParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    ~TqLoAbnModelParamWidget() override;

    int CreateValueControl(QBoxLayout* row) override;
    int CreateExtraControls(QBoxLayout* column) override;
    void UpdateWidget() override;
    void RetranslateUi() override;

    TqLoParseUIXml::AbnormalDetectParamValue* Value() const { return pValue; }
    TqLoAbnThumbLabel* Card(bool bOK) const { return bOK ? pOkCard : pNgCard; }
    TqLoAbnModelDisplayWidget* ModelCard() const { return pModelCard; }
    ZEVCustomWidget* RegistrationArea() const { return pRegisterArea; }
    ZEVCustomPushButton* ImportModelButton() const { return pImportButton; }
    ZEVCustomPushButton* ExportModelButton() const { return pExportButton; }
    // The set's buttons: current image, camera, PC, clear.
    ZEVCustomPushButton* SetButton(bool bOK, int index) const;

public slots:
    void OnModelExport();
    void OnModelImport();
    void OnModelDelete();
    void OnOKPCImport();
    void OnOKCameraImport();
    void OnOKCurImport();
    void OnOKClear();
    void OnNGPCImport();
    void OnNGCameraImport();
    void OnNGCurImport();
    void OnNGClear();
    void OnImageDelete(bool bOK, QString strImageName);
    void OnImageRun(bool bOK, QString strImageName);
    void OnRunBaseImgMode();

private:
    void Request(int nOperation, const QString& strOperand = QString());
    void UpdateLoadingText();
    void ImportPcImages(bool bOK);
    void ImportCameraImages(bool bOK);
    void ImportCurrentImage(bool bOK);
    ZEVCustomPushButton* IconButton(const QString& picture);

    TqLoParseUIXml::AbnormalDetectParamValue* pValue = nullptr; // the node's
    ZEVCustomPushButton* pImportButton = nullptr;
    ZEVCustomPushButton* pExportButton = nullptr;
    ZEVCustomLabel* pTitleLabel = nullptr;
    TqLoAbnThumbLabel* pOkCard = nullptr;
    TqLoAbnThumbLabel* pNgCard = nullptr;
    ZEVCustomLabel* pOkLabel = nullptr;
    ZEVCustomLabel* pNgLabel = nullptr;
    // Current image, camera, PC, clear; OK set first.
    ZEVCustomPushButton* pSetButtons[2][4] = {};
    TqLoAbnModelDisplayWidget* pModelCard = nullptr;
    ZEVCustomWidget* pRegisterArea = nullptr;
};

// The train button: a click asks the panel to run every training image and
// train the model.
class TqLoAbnTrainButtonWidget : public TqLoOneParamWidget
{
public:
    TqLoAbnTrainButtonWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);

    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void RetranslateUi() override;
    ZEVCustomPushButton* Button() const { return pTrainButton; }

private:
    ZEVCustomPushButton* pTrainButton = nullptr;
};
