// Pictures of the two log pages of "Operation Management" over a scripted
// fake camera and a canned software-log history, in English and Chinese, for
// review (not run by ctest): both pages with rows and the period shown, the
// empty state, and the camera's export progress.
// Usage: lotqr_log_pages_shots OUTPUT_DIR  (under xvfb-run)
#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QTest>

#include "LogTableView.h"
#include "LogUpdateThread.h"
#include "OxaLog.h"
#include "OxaLogger.h"
#include "TqLoClientLogWidget.h"
#include "TqLoDeviceLogWidget.h"
#include "TqLoProgressWidgets.h"
#include "TqLoRunningMgrWindow.h"
#include "ZEVCustomListWidget.h"
#include "ZEVCustomPushButton.h"
#include "lotqr/testsupport/FakeCameraShots.h"
#include "lotqr/testsupport/QueuedSignalCount.h"

namespace {

const char* const kEvents[] = {"Camera started", "Login from 192.168.1.20", "Scheme switched to Bottle caps",
                               "Trigger overrun: 2 images skipped", "Output line 2 overload",
                               "Image storage 90% full", "Logout of 192.168.1.20"};

void Script(lotqr::test::FakeControl& camera)
{
    QList<lotqr::test::FakeControl::DeviceLog> logs;
    for (int i = 0; i < 47; ++i)
        logs.append({QStringLiteral("2026-12-15 08:%1:%2").arg(i, 2, 10, QLatin1Char('0')).arg(i * 7 % 60, 2, 10,
                                                                                               QLatin1Char('0')),
                     i % 7 == 3 ? 1 : (i % 7 == 4 ? 2 : 0), QString::fromLatin1(kEvents[i % 7])});
    camera.SetDeviceLogs(logs);
    camera.SetEnumEntries(QStringLiteral("LogPageNumber"), {{"20", 20}, {"50", 50}, {"100", 100}, {"All", 10000000}});
    camera.SetEnumEntries(QStringLiteral("LogType"), {{"Info", 0}, {"Warning", 1}, {"Error", 2}, {"All", 3}});
}

// A log history that answers every query with the same few lines.
class CannedHistory : public oxalog::Sink {
public:
    void Write(int, const char*, const char*) override {}
    int SetConfigureFile(const char*) override { return 0; }
    int DataBaseFind(const OXA_LOG_QUERY* query, OXA_LOG_RESULT* result) override
    {
        static const char* const levels[] = {"INFO", "DEBUG", "WARN", "INFO", "ERROR", "TRACE"};
        static const char* const lines[] = {"Login Success", "Load Plugin TqLoControl", "Heartbeat late: 1200 ms",
                                            "Search DeviceLog Page 1 PageSize 20 LogType 3",
                                            "QueryDeviceLog Failed camera busy", "updateClientLog"};
        QJsonArray rows;
        for (int i = 0; i < 20; ++i)
            rows.append(QJsonObject{{"TIME", QStringLiteral("2026-12-15 09:%1:12").arg(59 - i, 2, 10, QLatin1Char('0'))},
                                    {"LEVEL", levels[i % 6]},
                                    {"MSG", QStringLiteral("<%1>\tTqSmartCamClient::OnSigLogin,%2").arg(100 + i).arg(
                                                lines[i % 6])}});
        m_json = QJsonDocument(QJsonObject{{"Results", rows}}).toJson(QJsonDocument::Compact);
        result->nCount = rows.size();
        result->nTotal = 86;
        result->pJson = m_json.constData();
        Q_UNUSED(query);
        return 0;
    }

private:
    QByteArray m_json;
};

bool Save(QWidget& widget, const QString& out, const QString& name, const QString& suffix)
{
    lotqr::test::Settle();
    return widget.grab().save(out + QStringLiteral("/%1_%2.png").arg(name, suffix));
}

bool Search(LogPageWidget& page)
{
    lotqr::test::QueuedSignalCount ended(page.Table()->UpdateThread(), &LogUpdateThread::SigEndThread);
    page.SearchButton()->click();
    return ended.wait(20000);
}

bool ShootAll(const QString& out, const QString& suffix)
{
    TqLoRunningMgrWindow window(nullptr);
    window.show();
    bool shot = Save(window, out, QStringLiteral("camera_logs_empty"), suffix);
    TqLoDeviceLogWidget& camera = *window.CameraLogPage();
    camera.ExtendButton()->click();
    shot = shot && Search(camera) && Save(window, out, QStringLiteral("camera_logs"), suffix);

    window.NavigationList()->setCurrentRow(TqLoRunningMgrWindow::SoftwareLogs);
    TqLoClientLogWidget& client = *window.SoftwareLogPage();
    client.ExtendButton()->click();
    shot = shot && Search(client) && Save(window, out, QStringLiteral("software_logs"), suffix);

    TqLoProgressWidget progress(&window);
    progress.Start(10);
    progress.SetProgress(60);
    progress.show();
    return shot && Save(progress, out, QStringLiteral("export_progress"), suffix);
}

} // namespace

int main(int argc, char** argv)
{
    // The log history answers from the canned lines.
    oxalog::SetSink(std::make_shared<CannedHistory>());
    const int code = lotqr::test::RunFakeCameraShots(argc, argv, &Script, &ShootAll);
    oxalog::SetSink(nullptr);
    return code;
}
