#include "TqLoLogOperateThread.h"

#include <QJsonDocument>

#include "AppGlobals.h"
#include "LogReplyReader.h"
#include "LogHistoryQuery.h"
#include "OxaLog.h"
#include "RecordsDevice.h"
#include "TqLoControlInterface.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomLoadingDialog.h"

namespace {
constexpr int kExportLoadingId = 0;
// What the log history's "no rows" answer exports: an empty result.
const char* const kNoRowsJson = "{\"Results\": []}";
} // namespace

TqLoLogOperateThread::TqLoLogOperateThread(QObject* parent) : QThread(parent)
{
    connect(this, &TqLoLogOperateThread::SigThreadStart, this, &TqLoLogOperateThread::OnSigThreadStart);
    connect(this, &TqLoLogOperateThread::SigThreadEnd, this, &TqLoLogOperateThread::OnSigThreadEnd);
}

TqLoLogOperateThread::~TqLoLogOperateThread()
{
    quit();
    wait();
}

void TqLoLogOperateThread::SetExportRange(const LogExportRange* range)
{
    if (range)
        m_range = *range;
}

void TqLoLogOperateThread::OnSigThreadStart()
{
    if (m_type == LOG_OP_EXPORT_DEVICE) {
        if (TqLoControlInterface* control = records::CurrentControl())
            TqLoProgressEasyWidget::StartProgress(GetMainWindow(), control);
        return;
    }
    ZEVCustomLoadingDialog::showLoading(tr("Executing..."), kExportLoadingId);
}

void TqLoLogOperateThread::OnSigThreadEnd()
{
    if (m_type == LOG_OP_EXPORT_DEVICE)
        TqLoProgressEasyWidget::StopProgress();
    else
        ZEVCustomLoadingDialog::hideLoading(kExportLoadingId);
}

void TqLoLogOperateThread::run()
{
    emit SigThreadStart();
    QString error;
    bool ok = false;
    if (m_type == LOG_OP_EXPORT_DEVICE)
        ok = ExportDeviceLog(&error);
    else if (m_type == LOG_OP_EXPORT_CLIENT)
        ok = ExportClientLog();
    emit SigThreadEnd();
    emit SigLogOperateThreadEnd(m_type, ok, error);
}

bool TqLoLogOperateThread::ExportDeviceLog(QString* error)
{
    TqLoControlInterface* control = records::CurrentControl();
    if (!control)
        return false;
    void* buffer = nullptr;
    int length = 0;
    if (!control->GetAllDeviceLog(&buffer, &length)) {
        *error = control->GetLastErrorString();
        LOTQR_LOG(oxalog::Error, "ExportDeviceLog Failed %s", error->toUtf8().constData());
        return false;
    }
    return WriteFile(static_cast<const char*>(buffer), buffer ? qMax(length, 0) : 0);
}

bool TqLoLogOperateThread::ExportClientLog()
{
    // Page size 0 with page index -1: every matching record in one reply.
    LogHistoryQuery query(m_range.start, m_range.end, m_range.level, 0, -1);
    OXA_LOG_RESULT result{};
    const int code = query.Find(&result);
    // No matching record is an empty export, not a failure.
    const char* json = code == LogReplyReader::kLogQueryNoRows ? kNoRowsJson : result.pJson;
    if (code != 0 && code != LogReplyReader::kLogQueryNoRows)
        return false; // the query logged it
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(json ? json : ""), &parseError);
    if (!document.isObject()) {
        LOTQR_LOG(oxalog::Error, "Parse ClientLog Json Failed %s", parseError.errorString().toUtf8().constData());
        return false;
    }
    const QByteArray indented = document.toJson(QJsonDocument::Indented);
    return WriteFile(indented.constData(), indented.size());
}

bool TqLoLogOperateThread::WriteFile(const char* data, qint64 size) const
{
    return records::WriteWholeFile(m_filePath, data, size);
}
