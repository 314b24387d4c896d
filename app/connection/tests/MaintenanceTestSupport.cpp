#include "MaintenanceTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include "ListenRegistry.h"
#include "ZEVCustomMainWindow.h"
#include "ZEVCustomModalHook.h"

namespace lotqr::connection::test {

BusLog::BusLog(std::function<int()> probe) : m_probe(std::move(probe))
{
    ListenRegistry::GetInstance()->Register(this, 2);
}

BusLog::~BusLog()
{
    ListenRegistry::GetInstance()->Unregister(this);
}

void BusLog::notify(int msg, void*)
{
    messages << msg;
    probes << (m_probe ? m_probe() : 0);
}

bool ProcessEventsUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return done();
}

void ShowDialogsUntilClosed(ZEVCustomModalHook& hook, int ms)
{
    hook.setDialogHandler([ms](ZEVCustomMainWindow* dialog) {
        dialog->show();
        if (!ProcessEventsUntil([dialog] { return !dialog->isVisible(); }, ms)) {
            dialog->hide();
            return 0;
        }
        return 1;
    });
}

} // namespace lotqr::connection::test
