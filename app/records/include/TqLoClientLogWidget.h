#pragma once
// The "Software Logs" page of the operation management window: the client's
// own log records from the log history, filtered by level and, with Extend,
// by period, paged and shown in a log table; Export writes every record of
// the period and level to a JSON file. It needs no camera and queries
// nothing until Search.
#include "LogPageWidget.h"

class TqLoClientLogWidget : public LogPageWidget
{
    Q_OBJECT
public:
    // The levels of the combo, as the log history numbers them (0: all).
    enum Level { All = 0, Track, Debug, Information, Alarm, Error };

    explicit TqLoClientLogWidget(QWidget* parent = nullptr);

    void RefreshClientLog();

public slots:
    void OnExportBtnClicked();
    void OnSigLogTotalNumChanged(int nLogTotalNum);
    void OnSigLogOperateThreadEnd(int nThreadType, bool bResult, QString strError);

protected:
    void Refresh() override { RefreshClientLog(); }
    void changeEvent(QEvent* event) override;

private:
    void FillLevels();
};
