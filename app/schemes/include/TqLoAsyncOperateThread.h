#pragma once
// Follows one long device operation (save, rename, switch, ...) that the
// camera reports only through its push features: polls the progress,
// forwards it, and ends with exactly one end signal carrying the text to
// show. The owner shows a modal progress dialog that the end signal closes.
#include <QString>
#include <QThread>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class TqLoControlInterface;

class TqLoAsyncOperateThread : public QThread
{
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // How long the run waits, and the clock that times a stall; tests
    // shorten the waits and drive the clock.
    struct Timing {
        int pollIntervalMs = 200;
        int completionWaitMs = 2000;
        int stallLimitSec = 120; // an unchanged progress for longer fails
        // Monotonic, so that a step of the PC's clock neither fails a
        // healthy operation nor keeps a stalled one waiting.
        Clock now = [] { return std::chrono::steady_clock::now(); };
        // Called as each pause begins, under the lock the destructor takes:
        // a destruction the test starts from here finds the thread waiting.
        std::function<void(int ms)> pausing;
    };
    static constexpr unsigned kSwitchAndBackFailed = 0xA000A00Fu;

    // cameraId -1: the current camera, looked up at the start of every run.
    explicit TqLoAsyncOperateThread(int cameraId, QObject* parent = nullptr);
    TqLoAsyncOperateThread(int cameraId, const Timing& timing, QObject* parent = nullptr);
    ~TqLoAsyncOperateThread() override;

    // Replaces the timing unless the thread runs (tests of the owners).
    void SetTiming(const Timing& timing);
    // Stores the type unless the thread runs; returns whether it runs.
    bool SetOperateType(int type);
    int OperateType() const { return m_type; }
    // True before the first run and after a run that ended with "Executed.".
    bool IsExecuted() const { return m_executed; }
    // The camera's description of a code, "Unknown Error" when it has none,
    // empty without a control object.
    QString GetErrorText(unsigned code) const;

signals:
    void SigAsyncProgress(qlonglong nProgress);
    void SigEndAsyncOperate(int nThreadType, QString strInfo, bool bResult);

protected:
    void run() override;

private:
    void GetAsyncProgress();
    // The camera's pacing: `ms` unless the destructor stops the run first
    // (false then, at once).
    bool Wait(int ms);
    bool ReadErrorCode(TqLoControlInterface* control, qint64* code) const;
    void End(const QString& info, bool result);

    std::atomic<int> m_type{0};
    const int m_cameraId;
    Timing m_timing;
    std::mutex m_stopLock;
    std::condition_variable m_stopped;
    bool m_stop = false; // guarded by m_stopLock
    std::atomic<bool> m_executed{true};
};
