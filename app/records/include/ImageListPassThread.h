#pragma once
// The stop and restart protocol both image-list threads share. The object
// lives in the GUI thread and is reused for every pass; a stop flag under a
// mutex of its own is its only lock, and a pass checks it between images.
#include <QMutex>
#include <QThread>

class ImageListPassThread : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;

    // true: ends a running pass and waits for it (the device call in progress
    // ends first); the flag stays set until SetStop(false), so the caller owns
    // the store meanwhile.
    void SetStop(bool stop);
    // Ends a running pass, then starts a new one.
    void Restart();
    // Whether a stop was asked for and not yet released.
    bool IsStopping() const;

private:
    mutable QMutex m_stopMutex;
    bool m_stop = false;
};
