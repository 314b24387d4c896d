#pragma once
// Logs cameras in and out away from the GUI thread. Logins are queued by
// camera id (smallest first, the newest request of an id first), logouts in
// the order given. One run works until both queues are empty: requests given
// while it runs join it, whichever kind they are, and none is ever lost.
// Every camera's outcome is signalled; the application-wide loading dialog
// can be shown for the length of the run.
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QThread>
#include <atomic>

#include "OxaDeviceInfo.h"

class TqLoControlManager;

// One camera to log in: its device record as the device tree holds it (the
// record's device id is the camera id) and the password to use.
struct LOGIN_REQUEST {
    OXA_STRUCT_DEVICE_INFO deviceRecord{};
    QString password;
};

class TqLoLoginThread : public QThread
{
    Q_OBJECT
public:
    // The code a login reports when no control object could be made for it.
    static constexpr unsigned kNoControlObject = 0x90006000u;

    explicit TqLoLoginThread(QObject* parent = nullptr);
    // Waits for a running batch to finish.
    ~TqLoLoginThread() override;

    // GUI thread. A non-empty loading text shows the application-wide
    // loading dialog until the run ends.
    void StartLogin(const QMap<int, LOGIN_REQUEST>& requests, const QString& loadingText);
    void StartLogout(const QList<int>& cameraIds, const QString& loadingText);
    // After the run: false when a login of it failed.
    bool GetResult() const;

signals:
    void SigThreadStart();
    void SigThreadEnd();
    // Empty text and code 0 on success; the control object's error otherwise.
    void SigOneCameraLogin(int nCameraID, QString strError, uint nErrorCode);
    // Also when the camera reported a failure to log out.
    void SigOneCameraLogout(int nCameraID);

public slots:
    void OnSigThreadStart();
    void OnSigThreadEnd();

protected:
    void run() override;

private:
    enum class Work { None, Login, Logout };
    // Takes the next piece of work, or ends the run when both queues are
    // empty (so a later Start begins a new run).
    Work TakeNext(LOGIN_REQUEST& request, int& cameraId);
    void Start(bool loginMode, const QString& loadingText);
    void LoginOne(LOGIN_REQUEST& request);
    void LogoutOne(int cameraId);

    bool m_loadingShown = false;      // GUI thread only
    std::atomic<bool> m_result{true};
    QMutex m_queueMutex;              // guards everything below
    bool m_loginMode = true;          // which queue the run empties first
    bool m_running = false;           // a run takes requests
    QList<int> m_logoutQueue;
    QMultiMap<int, LOGIN_REQUEST> m_loginQueue;
};
