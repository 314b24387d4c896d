#include "LoadingThread.h"

#include "ZEVCustomLoadingDialog.h"

LoadingThread::LoadingThread(QObject* parent) : QThread(parent)
{
    if (connect(this, &LoadingThread::SigThreadStart, this, &LoadingThread::OnSigThreadStart))
        connect(this, &LoadingThread::SigThreadEnd, this, &LoadingThread::OnSigThreadEnd);
}

void LoadingThread::WaitForPass()
{
    quit();
    wait();
}

void LoadingThread::OnSigThreadStart()
{
    ZEVCustomLoadingDialog::showLoading(LoadingText(), 0);
}

void LoadingThread::OnSigThreadEnd()
{
    ZEVCustomLoadingDialog::hideLoading(0);
}
