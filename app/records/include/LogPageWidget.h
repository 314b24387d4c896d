#pragma once
// What the camera-log page and the software-log page share: the filter row
// (type, optional period, Search, Export, Extend), the log table, the paging
// control and the export thread, and the moves between them. Each page adds
// its kind of table, its types, its export and its texts; the texts are
// translated in the page's own context.
#include <QDateTime>
#include <QWidget>

#include "TqLoControlInterface.h"

class LogTableView;
class TqLoLogOperateThread;
class ZEVCustomCalendar;
class ZEVCustomComboBox;
class ZEVCustomLabel;
class ZEVCustomPagingCtrl;
class ZEVCustomPushButton;

class LogPageWidget : public QWidget
{
    Q_OBJECT
public:
    ~LogPageWidget() override;

    // The period searched and exported without Extend.
    static QDateTime Earliest();
    static QDateTime Latest();

    // For tests and screenshots.
    LogTableView* Table() const { return m_table; }
    ZEVCustomPagingCtrl* PagingCtrl() const { return m_paging; }
    ZEVCustomComboBox* TypeCombo() const { return m_type; }
    ZEVCustomCalendar* Calendar() const { return m_calendar; }
    ZEVCustomPushButton* SearchButton() const { return m_search; }
    ZEVCustomPushButton* ExportButton() const { return m_export; }
    ZEVCustomPushButton* ExtendButton() const { return m_extend; }
    TqLoLogOperateThread* OperateThread() const { return m_operate; }
    const TqLoControlInterface::LogQuery& Query() const { return m_query; }
    int PageSize() const { return m_pageSize; }
    int CurrentPage() const { return m_currentPage; }
    QString ExportPath() const { return m_exportPath; }

public slots:
    void OnCurrentPageChange(int nCurPage, int nPrePage);
    void OnPageNumberChange(int nPageNumber);
    void OnSearchBtnClicked();
    void OnSigLogUpdateError(QString strError);
    void OnBtnExtendClicked();

protected:
    // tableType: LOG_UPDATE_DEVICE or LOG_UPDATE_CLIENT.
    LogPageWidget(QWidget* parent, int tableType);

    // The page's query of the current page.
    virtual void Refresh() = 0;
    // Runs the query of the current page and size; `what` names the page in
    // the log line.
    void RunQuery(const char* what);
    // Shows the paging control for a total, or hides it and says "No data.".
    void ShowTotal(int total);
    // The save dialog for an export; empty when cancelled.
    QString AskExportPath(const char* defaultName);
    QDateTime PeriodStart() const;
    QDateTime PeriodEnd() const;
    void SetPageSizes(const QList<int>& sizes);
    // The filter row's texts, in the page's context.
    void RetranslateFilters();
    // Widens the type box to its longest entry (never below its usual width).
    void FitTypeBox();
    // A text of the page's context.
    QString Text(const char* source) const;

    ZEVCustomLabel* m_periodLabel = nullptr;
    ZEVCustomCalendar* m_calendar = nullptr;
    ZEVCustomLabel* m_typeLabel = nullptr;
    ZEVCustomComboBox* m_type = nullptr;
    ZEVCustomPushButton* m_search = nullptr;
    ZEVCustomPushButton* m_export = nullptr;
    ZEVCustomPushButton* m_extend = nullptr;
    LogTableView* m_table = nullptr;
    ZEVCustomPagingCtrl* m_paging = nullptr;
    TqLoLogOperateThread* m_operate = nullptr;
    int m_pageSize = 20;
    int m_currentPage = 1;
    QString m_exportPath;
    TqLoControlInterface::LogQuery m_query;
    bool m_extended = false;

private:
    void InitUi(int tableType);
    void InitLayout();
    void InitConnect();
};
