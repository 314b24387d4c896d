#pragma once
// A worker thread whose passes show the widget library's busy display: a
// pass emits SigThreadStart first and SigThreadEnd last; both reach the
// thread's own slots, queued on the GUI thread where the object lives.
#include <QThread>

class LoadingThread : public QThread
{
    Q_OBJECT
signals:
    void SigThreadStart();
    void SigThreadEnd();

public slots:
    void OnSigThreadStart();
    void OnSigThreadEnd();

protected:
    explicit LoadingThread(QObject* parent);
    // What the busy display says while a pass runs.
    virtual QString LoadingText() const = 0;
    // For the destructors of derived threads: a pass must end before their
    // members go.
    void WaitForPass();
};
