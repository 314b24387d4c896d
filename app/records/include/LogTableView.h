#pragma once
// The four-column log table of the two log pages. It owns its data, its model
// and its update thread, runs a query when its page asks, shows the rows of
// the last query (the Time header reverses their order) and paints an
// empty-state picture without rows. The thread's total and error texts go on
// to the page.
#include <QTableView>

#include "TqLoControlInterface.h"
#include "ZEVCustomQssHelper.h"

class LogTableData;
class LogTableViewModel;
class LogUpdateThread;
class ZEVCustomSortHeaderView;

// qt_metacast answers "ZEVCustomQssHelper" too (moc casts to every base).
class LogTableView : public QTableView, public ZEVCustomQssHelper
{
    Q_OBJECT
    Q_PROPERTY(QString LanguageString READ LanguageString)
public:
    static constexpr int kHeaderHeight = 32;
    static constexpr int kEmptyPictureTop = 156;
    static constexpr const char* kEmptyPicture = ":/Client/TqSmartCamClient/bg_Null_Content.png";

    // nType: LOG_UPDATE_DEVICE or LOG_UPDATE_CLIENT.
    LogTableView(QWidget* parent, int nType);
    ~LogTableView() override;

    QString LanguageString() const { return cLanguageString(); }

    // Empties the table and queries the page the query names.
    void refreshLog(const TqLoControlInterface::LogQuery* query);
    // For the pages, once the table's size is fixed.
    void stretchLastVisibleColumn();

    // For tests and screenshots.
    LogTableViewModel* Model() const { return m_model; }
    LogTableData* Data() const { return m_data; }
    LogUpdateThread* UpdateThread() const { return m_thread; }
    ZEVCustomSortHeaderView* SortHeader() const { return m_header; }

signals:
    void SigLogTotalNumChanged(int nLogTotalNum);
    void SigLogUpdateError(QString strErr);

public slots:
    void onEndUpdateThread(int nThreadType, bool bResult, QString strError);
    void onSortTableWidget(int nColumn, bool bAscending);
    void onClearLog();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void initView();
    // The time column as wide as the rows' times need.
    void FitTimeColumn();

    LogTableData* m_data;
    LogTableViewModel* m_model;
    LogUpdateThread* m_thread;
    ZEVCustomSortHeaderView* m_header = nullptr;
};
