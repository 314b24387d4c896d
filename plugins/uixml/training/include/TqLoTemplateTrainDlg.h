#pragma once
// The modal "Template Training" dialog of a colour-recognition module. It
// never calls the camera: each action writes a TemplateTrainOperation and
// its argument into the template value and emits SigNotifyParamValueChange;
// the panel performs it and the template editor passes the refresh back to
// OnNotifyParamUpdate, which applies the result to the lists.
#include <QList>
#include <QPointer>

#include "TqLoTrainingValues.h"
#include "ZEVCustomMainWindow.h"

class CImgSwitchRenderWidget;
class CTagItemWidget;
class QListWidgetItem;
class QScrollArea;
class QVBoxLayout;
class TqLoOneParamWidget;
class ZEVCustomLabel;
class ZEVCustomListWidget;
class ZEVCustomPushButton;

class TqLoTemplateTrainDlg : public ZEVCustomMainWindow
{
    Q_OBJECT
public:
    using TemplateTrainParamValue = TqLoParseUIXml::TemplateTrainParamValue;

    TqLoTemplateTrainDlg(TemplateTrainParamValue* pValue, QWidget* parent);
    ~TqLoTemplateTrainDlg() override;

    CImgSwitchRenderWidget* ImageView() const { return pImageView; }
    ZEVCustomPushButton* AddImageButton() const { return pAddImageButton; }
    ZEVCustomPushButton* RectangleButton() const { return pRectangleButton; }
    ZEVCustomPushButton* DeleteRectButton() const { return pDeleteRectButton; }
    ZEVCustomPushButton* AddToTagButton() const { return pAddToTagButton; }
    ZEVCustomPushButton* AddTagButton() const { return pAddTagButton; }
    ZEVCustomListWidget* TagList() const { return pTagList; }
    ZEVCustomListWidget* ThumbnailList() const { return pThumbnailList; }
    ZEVCustomLabel* SampleTitle() const { return pSampleTitle; }
    CTagItemWidget* TagRow(int row) const;
    const QList<TqLoOneParamWidget*>& ParamEditors() const { return listParamEditors; }
    // The box of the parameter editors, which scrolls what does not fit.
    QScrollArea* ParamArea() const { return pParamArea; }
    // The value goes away before the dialog (a logout): every action becomes a no-op.
    void Detach();

signals:
    void SigNotifyParamValueChange();
    void sigAction(int nAction, TqLoParseUIXml::Node* pNode);

public slots:
    void done(int nResultCode) override;
    void OnNotifyParamUpdate();
    void OnAddImageBtnClicked();
    void OnDrawRectangleDone(QString strROIJson);
    void OnClearRectangle();
    void OnAddSampleToTagBtnClicked();
    void OnDeleteImg(QString strImgName);
    void OnAddTagBtnClicked();
    void OnDeleteTagBtnClicked();
    void OnTagListItemClicked(QListWidgetItem* item);
    void OnEditTagNameComplete(QString strName);
    void OnDeleteThumbnailItem();
    // The panel finished the write of the last request: a request the update
    // asked for goes out now.
    void OnParamWriteDone();

protected:
    void changeEvent(QEvent* event) override;

private:
    void CreateWidgets();
    void RetranslateUi();
    void Request(int nOperation, const QString& strOperand = QString());
    // Adds the drawn box to the current tag; with bCreate a tag is made first when none is current.
    void AddSampleToCurrentTag(bool bCreate);
    // Sends a new tag (9 or 10); false when the tag limit stops it.
    bool SendNewTag(int nOperation);
    int NextTagNumber() const;
    void AddTagRow(const TemplateTrainParamValue::LabelData& label);
    void SetTagRow(int row, const TemplateTrainParamValue::LabelData& label);
    void SyncTagRows();
    void SyncThumbnails();
    void SelectCurrentTag();
    void ShowSamples(const TemplateTrainParamValue::LabelData* label);
    // The last label with the row's id, or null.
    TemplateTrainParamValue::LabelData* LabelOfRow(int row) const;
    void FullReload();
    void RebuildParamEditors();
    void SetControlsBackAfter(int nOperation);
    void ApplyResult(int nOperation);

    // A request the update handler sends itself, held until the write is done.
    struct Deferred {
        bool bSet = false;
        int nOperation = 0;
        QString strOperand;
        QString strRoiText;
    };

    TemplateTrainParamValue* pValue; // the node's
    CImgSwitchRenderWidget* pImageView = nullptr;
    ZEVCustomPushButton* pAddImageButton = nullptr;
    ZEVCustomPushButton* pRectangleButton = nullptr;
    ZEVCustomPushButton* pDeleteRectButton = nullptr;
    ZEVCustomPushButton* pAddToTagButton = nullptr;
    ZEVCustomLabel* pTagListLabel = nullptr;
    ZEVCustomPushButton* pAddTagButton = nullptr;
    ZEVCustomListWidget* pTagList = nullptr;
    ZEVCustomLabel* pSampleTitle = nullptr;
    ZEVCustomListWidget* pThumbnailList = nullptr;
    ZEVCustomLabel* pSetParamLabel = nullptr;
    QScrollArea* pParamArea = nullptr;
    QVBoxLayout* pParamLayout = nullptr; // the editors, then a stretch
    QList<TqLoOneParamWidget*> listParamEditors;
    QString pendingRoiText; // the region of the next 6 or 7
    bool bInUpdate = false;
    Deferred deferred;
};
