#pragma once
// Hands a firmware file to the current camera and follows the camera's
// upgrade progress every 200 ms until it reaches 100, fails, or has not
// risen for more than 200 s. Shows 5 before the transfer, 10 after it, then
// 10 + 90 % of the device's value. Every run ends with one message
// (SigUpdateInfo) and SigEndUpdate. The object has no parent; its owner
// destroys it after the run, and destruction cuts a run short.
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class TqLoControlInterface;

class TQRFirmwareUpdateThread : public QThread
{
    Q_OBJECT
public:
    using TimePoint = std::chrono::steady_clock::time_point;
    // The clock and the pause between polls; tests drive both.
    struct Timing {
        std::function<TimePoint()> now = [] { return std::chrono::steady_clock::now(); };
        // Null: a real pause that destruction cuts short.
        std::function<void(std::chrono::milliseconds)> sleep;
        std::chrono::milliseconds pollInterval{200};
        std::chrono::seconds stallLimit{200};
        // Called as a real pause begins, under the lock a stop takes: a stop
        // the test starts from here finds the thread waiting.
        std::function<void()> pausing;
    };

    TQRFirmwareUpdateThread();
    explicit TQRFirmwareUpdateThread(const Timing& timing);
    ~TQRFirmwareUpdateThread() override;

    // Only while idle.
    void SetFilePath(const QString& path);
    void SetTiming(const Timing& timing);
    bool IsBusy() const { return m_busy; }

signals:
    void SigUpdateInfo(QString strMsg, QString strDetail, bool bFailed);
    void SigUpdateProgress(int nPercent);
    void SigEndUpdate();

protected:
    void run() override;

private:
    // Polls until the end; the message it ends with is sent from here.
    void FollowProgress(TqLoControlInterface* control);
    // The camera's poll interval, ended at once by the destruction.
    void Pause();
    bool Stopping();
    void Finish();

    std::atomic<bool> m_busy{false};
    QString m_filePath;
    Timing m_timing;
    std::mutex m_stopLock;
    std::condition_variable m_stopped;
    bool m_stop = false; // guarded by m_stopLock
};
