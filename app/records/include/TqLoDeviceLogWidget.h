#pragma once
// The "Camera Logs" page of the operation management window: the current
// camera's logs filtered by type and, with Extend, by period, paged and shown
// in a log table. Export first has the camera gather the period's logs as a
// long operation (a progress dialog follows it), then the export thread reads
// them into the chosen file. Nothing is queried until Search.
#include "LogPageWidget.h"

class TqLoAsyncOperateThread;
class TqLoProgressWidget;

class TqLoDeviceLogWidget : public LogPageWidget
{
    Q_OBJECT
public:
    // Page sizes without a camera, or when it offers none.
    static const QList<int> kFallbackPageSizes;
    // The page-size entry that means "every log": never offered.
    static constexpr int kAllLogs = 10000000;

    explicit TqLoDeviceLogWidget(QWidget* parent = nullptr);
    ~TqLoDeviceLogWidget() override;

    void RefreshDeviceLog();

    // For tests and screenshots.
    TqLoAsyncOperateThread* AsyncThread() const { return m_async; }
    TqLoProgressWidget* ProgressDialog() const { return m_progress; }

public slots:
    void OnExportBtnClicked();
    void OnSigLogTotalNumChanged(int nLogTotalNum);
    void OnSigLogOperateThreadEnd(int nThreadType, bool bResult, QString strError);
    void OnSigAsyncProgress(qlonglong nProgress);
    void OnSigEndAsyncOperate(int nThreadType, QString strInfo, bool bResult);

protected:
    void Refresh() override { RefreshDeviceLog(); }
    void changeEvent(QEvent* event) override;

private:
    void InitPageNumbers();
    void RetranslateUi();

    TqLoProgressWidget* m_progress = nullptr;
    TqLoAsyncOperateThread* m_async = nullptr;
    bool m_transferring = false; // the export thread runs with its transfer display
};
