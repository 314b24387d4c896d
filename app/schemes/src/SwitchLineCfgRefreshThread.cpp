#include "SwitchLineCfgRefreshThread.h"

#include <QDebug>

#include "OxaLog.h"
#include "SchemeListDocument.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"

SwitchLineCfgRefreshThread::SwitchLineCfgRefreshThread(int cameraId, QObject* parent)
    : LoadingThread(parent), m_cameraId(cameraId)
{
}

SwitchLineCfgRefreshThread::~SwitchLineCfgRefreshThread()
{
    WaitForPass();
}

QString SwitchLineCfgRefreshThread::LoadingText() const
{
    return tr("Refreshing Switch Line Config ...");
}

void SwitchLineCfgRefreshThread::run()
{
    emit SigThreadStart();
    QByteArray list;
    if (GetSwitchLineCfg(&list)) {
        ParseSwitchLineCfg(list);
        emit SigSwitchLineCfgRefreshThreadEnd(m_lines);
    }
    emit SigThreadEnd();
}

bool SwitchLineCfgRefreshThread::GetSwitchLineCfg(QByteArray* list)
{
    TqLoControlManager* registry = TqLoControlManager::Instance();
    TqLoControlInterface* control = registry ? registry->FindControl(m_cameraId) : nullptr;
    if (!control)
        return false;
    void* buffer = nullptr;
    int length = 0;
    if (!control->GetDISwitchSrcList(&buffer, &length) || (!buffer && length > 0) || length < 0) {
        LOTQR_LOG(oxalog::Error, "GetSwitchLineCfg Failed %s", control->GetLastErrorString().toLocal8Bit().constData());
        return false;
    }
    *list = QByteArray(static_cast<const char*>(buffer), length);
    return true;
}

void SwitchLineCfgRefreshThread::ParseSwitchLineCfg(const QByteArray& list)
{
    if (!SchemeListDocument::ParseSwitchLines(list, &m_lines)) {
        qDebug("SwitchLineCfg Json Parse Fail");
        LOTQR_LOG(oxalog::Error, "SwitchLineCfg Json Parse Fail");
    }
}
