#pragma once
// The page of the images the camera stored during runs: filters, a paged
// thumbnail list and the choice of images on one page or across all pages.
// Mode 1 lets one image be chosen, mode 2 several. Nothing is queried until
// Search. Delete and Export show the choice's state only: deleting and
// exporting stored images is not carried out yet.
#include <QMap>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "TqLoControlInterface.h"

class ImgListView;
class ImgListViewData;
class ImgUpdateThread;
class TqLoImgPreviewWidget;
class ZEVCustomCalendar;
class ZEVCustomCheckBox;
class ZEVCustomComboBox;
class ZEVCustomLabel;
class ZEVCustomLineEdit;
class ZEVCustomLineWidget;
class ZEVCustomPagingCtrl;
class ZEVCustomPushButton;

class TqLoDeviceImgWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAllImages = 10000000; // page size of "every image"

    TqLoDeviceImgWidget(QWidget* parent, int mode);
    ~TqLoDeviceImgWidget() override;

    // In select-all mode the chosen names of all pages, else the page's.
    QStringList GetSelectedImageNames() const;
    // Hides Delete and Export; in mode 1 also every select-all control.
    void HideOperateControls();
    void RefreshDeviceImg();

    // For tests and screenshots.
    ImgListView* ListView() const { return m_list; }
    ZEVCustomPagingCtrl* PagingCtrl() const { return m_paging; }
    ZEVCustomPushButton* SearchButton() const { return m_search; }
    ZEVCustomPushButton* ExtendButton() const { return m_extend; }
    ZEVCustomPushButton* DeleteButton() const { return m_delete; }
    ZEVCustomPushButton* ExportButton() const { return m_export; }
    ZEVCustomCheckBox* SelectAllBox() const { return m_selectAll; }
    ZEVCustomCheckBox* SelectPageBox() const { return m_selectPage; }
    ZEVCustomLabel* SelectedLabel() const { return m_selectedLabel; }
    ZEVCustomLineEdit* KeywordEdit() const { return m_keyword; }
    ZEVCustomCalendar* Calendar() const { return m_calendar; }
    TqLoImgPreviewWidget* Preview() const { return m_preview; }
    const TqLoControlInterface::ImageQuery& Query() const { return m_query; }

public slots:
    void OnCurrentPageChange(int nCurPage, int nPrePage);
    void OnPageNumberChange(int nPageNumber);
    void OnImgListViewDoubleClicked(QPixmap clickedPixmap);
    void OnImgListSelectChanged(QStringList selectedImgNameList);
    void OnSelectAllStateChanged(int state);
    void OnSelectCurPageAllStateChanged(int state);
    void OnSearchBtnClicked();
    void OnSigImgTotalNumChanged(int nImgTotalNum);
    void OnSigImgUpdateFinished(bool bSuc, QString strErr);
    void OnBtnExtendClicked();
    void onEndGetImgDataThread(int nType, bool bResult, QString strError);
    void OnImgViewItemClicked(QString strImgName, bool bSelect);
    void SetDelAndExportBtnState();

protected:
    void changeEvent(QEvent* event) override;

private:
    void BuildControls();
    void BuildLayout();
    void FillFromCamera();
    void RetranslateUi();
    void FetchAllImageNames();
    void ApplyPageSelection();
    void SyncPageAllCheck();
    void UpdateSelectedLabel();
    int ChosenCount() const;
    void SetChecked(ZEVCustomCheckBox* box, bool checked);

    const int m_mode;
    int m_pageSize = 20;
    int m_currentPage = 1;
    int m_pageChosen = 0;
    QStringList m_pageSelection;
    bool m_selectAllMode = false;
    QMap<QString, bool> m_allImages;
    QStringList m_pageNames;
    bool m_showPeriod = false;
    TqLoControlInterface::ImageQuery m_query;
    int m_deletedCount = 0;

    ZEVCustomLabel* m_resultLabel = nullptr;
    ZEVCustomComboBox* m_resultType = nullptr;
    ZEVCustomLabel* m_nameLabel = nullptr;
    ZEVCustomLineEdit* m_keyword = nullptr;
    ZEVCustomPushButton* m_search = nullptr;
    ZEVCustomPushButton* m_extend = nullptr;
    ZEVCustomLabel* m_formatLabel = nullptr;
    ZEVCustomComboBox* m_imageType = nullptr;
    ZEVCustomLabel* m_periodLabel = nullptr;
    ZEVCustomCalendar* m_calendar = nullptr;
    ZEVCustomLineWidget* m_line = nullptr;
    ZEVCustomCheckBox* m_selectAll = nullptr;
    ZEVCustomLineWidget* m_choiceLine = nullptr;
    ZEVCustomCheckBox* m_selectPage = nullptr;
    ZEVCustomLabel* m_selectedLabel = nullptr;
    ZEVCustomPushButton* m_delete = nullptr;
    ZEVCustomPushButton* m_export = nullptr;
    ImgListView* m_list = nullptr;
    std::unique_ptr<ImgListViewData> m_namesStore; // the names-only thread's
    ImgUpdateThread* m_namesThread = nullptr;
    ZEVCustomPagingCtrl* m_paging = nullptr;
    TqLoImgPreviewWidget* m_preview = nullptr;
};
