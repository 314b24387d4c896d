#pragma once
// Checks off the GUI thread whether an address answers one echo request,
// before the address is handed to a camera.
#include <QString>
#include <QThread>
#include <atomic>

class QPingThread : public QThread
{
    Q_OBJECT
public:
    QPingThread();
    // Ends the worker's event loop and waits for a running check to finish.
    ~QPingThread() override;

    // The address of the next check: a dotted IPv4 address, anything else
    // is refused without running a command.
    void SetIP(const QString& address);
    // The verdict of the last completed check; false before the first.
    bool GetResult() const;

    // One echo request; true when the address answered. Blocks up to about
    // a minute. A text that is no usable IPv4 address gives false at once.
    static bool Ping(const QString& address);

signals:
    // Emitted from the worker thread after every check, the result stored.
    void SigEndThread();

protected:
    void run() override;

private:
    QString m_address; // written only while no check runs
    std::atomic<bool> m_result{false};
    std::atomic<bool> m_busy{false};
};
