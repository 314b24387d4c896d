#pragma once
// The page of the images the camera stored during runs: filters, a paged
// thumbnail list and the choice of images on one page or across all pages.
// Mode 1 lets one image be chosen, mode 2 several. Nothing is queried until
// Search. Delete removes the chosen images on the camera, Export copies them
// into a PC folder. The imported test-image page is built on this one and
// differs only by its kind: the camera's nodes, the list type, the thread's
// jobs and its texts.
#include <QMap>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "TqLoControlInterface.h"

class ImgListView;
class ImgListViewData;
class ImgUpdateThread;
class TqLoImgOperateThread;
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
    ZEVCustomComboBox* ResultTypeCombo() const { return m_resultType; }
    ZEVCustomComboBox* ImageTypeCombo() const { return m_imageType; }
    ZEVCustomCalendar* Calendar() const { return m_calendar; }
    TqLoImgPreviewWidget* Preview() const { return m_preview; }
    const TqLoControlInterface::ImageQuery& Query() const { return m_query; }
    TqLoImgOperateThread* OperateThread() const { return m_operate; }
    QString LastExportDir() const { return m_lastExportDir; }

public slots:
    void OnCurrentPageChange(int nCurPage, int nPrePage);
    void OnPageNumberChange(int nPageNumber);
    void OnImgListViewDoubleClicked(QPixmap clickedPixmap);
    void OnImgListSelectChanged(QStringList selectedImgNameList);
    void OnSelectAllStateChanged(int state);
    void OnSelectCurPageAllStateChanged(int state);
    void OnSearchBtnClicked();
    void OnSigImgTotalNumChanged(int nImgTotalNum);
    void OnDeleteBtnClicked();
    void OnExportBtnClicked();
    void OnSigImgOperateThreadEnd(int nThreadType, bool bResult, QString strError);
    void OnSigImgUpdateFinished(bool bSuc, QString strErr);
    void OnBtnExtendClicked();
    void OnSigDeleteImageNum(int nDeletedImageNum);
    void onEndGetImgDataThread(int nType, bool bResult, QString strError);
    void OnImgViewItemClicked(QString strImgName, bool bSelect);
    void SetDelAndExportBtnState();

public:
    // What sets one page of camera images apart from the other.
    struct PageKind {
        int listType;      // of the list view and the names-only thread
        int selectionMode; // QAbstractItemView's
        const char* pageSizeNode;
        const char* imageTypeNode;
        const char* resultTypeNode;
        int deleteType; // the operate thread's jobs
        int exportType;
        bool logToLibrary;         // refresh and total lines to the log library, else the debug output
        bool announceTestImages;   // a deletion makes the test-image lists reload
    };
    static const PageKind kAcquiredImages;

protected:
    TqLoDeviceImgWidget(QWidget* parent, const PageKind& kind);

    // The texts of the kind, translated in the page's own context.
    virtual QString DeleteQuestion() const;
    virtual QString DeleteFailedText() const;
    virtual QString ExportDoneText() const;
    virtual QString ExportFailedText() const;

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

    const PageKind m_kind;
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
    QString m_exportDir;
    QString m_lastExportDir;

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
    TqLoImgOperateThread* m_operate = nullptr;
};
