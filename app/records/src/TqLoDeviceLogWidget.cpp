#include "TqLoDeviceLogWidget.h"

#include <QDir>
#include <QEvent>

#include "AsyncOperateType.h"
#include "LogReplyReader.h"
#include "LogTableView.h"
#include "OxaLog.h"
#include "RecordsDevice.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoLogOperateThread.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomComboBox.h"
#include "ZEVCustomPushButton.h"
#include "ZEVCustomMessageBox.h"
#include "ZEVCustomSaveDoneHintDlg.h"

namespace {
// The texts the shared filter row shows on this page.
const char* const kDeviceLogPageTexts[] = {
    QT_TRANSLATE_NOOP("TqLoDeviceLogWidget", "Time Period"), QT_TRANSLATE_NOOP("TqLoDeviceLogWidget", "Type"),
    QT_TRANSLATE_NOOP("TqLoDeviceLogWidget", "Search"),      QT_TRANSLATE_NOOP("TqLoDeviceLogWidget", "Export"),
    QT_TRANSLATE_NOOP("TqLoDeviceLogWidget", "Extend"),      QT_TRANSLATE_NOOP("TqLoDeviceLogWidget", "Pick up"),
    QT_TRANSLATE_NOOP("TqLoDeviceLogWidget", "No data."),    QT_TRANSLATE_NOOP("TqLoDeviceLogWidget", "Prompt"),
    QT_TRANSLATE_NOOP("TqLoDeviceLogWidget", "Export Log"),  QT_TRANSLATE_NOOP("TqLoDeviceLogWidget", "Log"),
};
} // namespace

const QList<int> TqLoDeviceLogWidget::kFallbackPageSizes{20, 50, 100};

TqLoDeviceLogWidget::TqLoDeviceLogWidget(QWidget* parent) : LogPageWidget(parent, LOG_UPDATE_DEVICE)
{
    Q_UNUSED(kDeviceLogPageTexts);
    InitPageNumbers();
    m_progress = new TqLoProgressWidget(this);
    m_async = new TqLoAsyncOperateThread(-1, this);
    connect(m_table, &LogTableView::SigLogTotalNumChanged, this, &TqLoDeviceLogWidget::OnSigLogTotalNumChanged);
    connect(m_export, &QPushButton::clicked, this, &TqLoDeviceLogWidget::OnExportBtnClicked);
    connect(m_operate, &TqLoLogOperateThread::SigLogOperateThreadEnd, this,
            &TqLoDeviceLogWidget::OnSigLogOperateThreadEnd);
    connect(m_async, &TqLoAsyncOperateThread::SigAsyncProgress, this, &TqLoDeviceLogWidget::OnSigAsyncProgress);
    connect(m_async, &TqLoAsyncOperateThread::SigEndAsyncOperate, this, &TqLoDeviceLogWidget::OnSigEndAsyncOperate);
    RetranslateUi();
}

TqLoDeviceLogWidget::~TqLoDeviceLogWidget()
{
    delete m_async; // stops following the camera's operation
    if (m_transferring) {
        // The thread's end would close the transfer display; it never reaches a page that goes.
        m_operate->wait();
        TqLoProgressEasyWidget::StopProgress();
    }
}

void TqLoDeviceLogWidget::InitPageNumbers()
{
    bool answered = false;
    QList<int> sizes;
    for (const auto& entry : records::CameraEnum(records::CurrentControl(), "LogPageNumber", &answered))
        if (entry.second != kAllLogs && entry.second > 0)
            sizes << entry.second;
    // A camera that offers no usable size is served as one without a camera.
    SetPageSizes(answered && !sizes.isEmpty() ? sizes : kFallbackPageSizes);
}

void TqLoDeviceLogWidget::RetranslateUi()
{
    RetranslateFilters();
    TqLoControlInterface* control = records::CurrentControl();
    if (!control)
        return;
    m_type->clear();
    bool answered = false;
    const int entries = records::CameraEnum(control, "LogType", &answered).size();
    if (!answered)
        return;
    m_type->addItem(tr("Info"), 0);
    m_type->addItem(tr("Warning"), 1);
    m_type->addItem(tr("Error"), 2);
    m_type->addItem(tr("All"), 3);
    m_type->setCurrentIndex(qBound(0, entries - 1, m_type->count() - 1));
    FitTypeBox();
}

void TqLoDeviceLogWidget::changeEvent(QEvent* event)
{
    LogPageWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
}

void TqLoDeviceLogWidget::RefreshDeviceLog()
{
    RunQuery("DeviceLog");
}

void TqLoDeviceLogWidget::OnSigLogTotalNumChanged(int nLogTotalNum)
{
    LOTQR_LOG(oxalog::Trace, "LogTotalNumChanged %d", nLogTotalNum);
    ShowTotal(nLogTotalNum);
}

void TqLoDeviceLogWidget::OnExportBtnClicked()
{
    const QString path = AskExportPath("device_log");
    if (path.isEmpty())
        return;
    m_exportPath = path;
    TqLoControlInterface::LogRange range;
    range.start = PeriodStart();
    range.end = PeriodEnd();
    TqLoControlInterface* control = records::CurrentControl();
    if (!control || !control->PrepareAllDeviceLog(&range))
        return; // the camera refused: nothing is shown
    m_async->SetOperateType(ASYNC_OP_EXPORT_CAMERA_LOG);
    m_async->start();
    m_progress->Start(ASYNC_OP_EXPORT_CAMERA_LOG);
    m_progress->exec();
}

void TqLoDeviceLogWidget::OnSigAsyncProgress(qlonglong nProgress)
{
    m_progress->SetProgress(nProgress);
}

void TqLoDeviceLogWidget::OnSigEndAsyncOperate(int nThreadType, QString strInfo, bool bResult)
{
    m_progress->SetProgress(0);
    m_progress->close();
    if (nThreadType != ASYNC_OP_EXPORT_CAMERA_LOG)
        return;
    if (!bResult) {
        ZEVCustomMessageBox::error(this, strInfo, Text("Prompt"));
        return;
    }
    m_operate->SetOperateType(LOG_OP_EXPORT_DEVICE);
    m_operate->SetFilePath(m_exportPath);
    m_transferring = true;
    m_operate->start();
}

void TqLoDeviceLogWidget::OnSigLogOperateThreadEnd(int nThreadType, bool bResult, QString strError)
{
    Q_UNUSED(strError); // the camera's text went to the log
    if (nThreadType != LOG_OP_EXPORT_DEVICE)
        return;
    m_transferring = false;
    if (!bResult) {
        ZEVCustomMessageBox::error(this, tr("Exporting device logs failed."), Text("Prompt"));
        return;
    }
    ZEVCustomSaveDoneHintDlg hint(this);
    hint.SetMsgText(tr("Exporting device logs succeed."), QDir::toNativeSeparators(m_exportPath), false);
    hint.exec();
}
