#include "ImageListPassThread.h"

#include <QMutexLocker>

bool ImageListPassThread::IsStopping() const
{
    QMutexLocker lock(&m_stopMutex);
    return m_stop;
}

void ImageListPassThread::SetStop(bool stop)
{
    {
        QMutexLocker lock(&m_stopMutex);
        m_stop = stop;
    }
    if (stop)
        wait();
}

void ImageListPassThread::Restart()
{
    if (isRunning()) {
        SetStop(true);
        SetStop(false);
    }
    start(QThread::InheritPriority);
}
