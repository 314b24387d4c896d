#pragma once
// Answers the modal dialogs of a scheme manager page in tests: a progress
// dialog stands until its thread has ended, any other dialog is handed to
// the test's own handler, or confirmed.
#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>

#include "SchemeManagerWidget.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoFileAccessThread.h"
#include "TqLoProgressWidgets.h"
#include "ZEVCustomModalHook.h"

namespace lotqr::test {

inline void ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
}

inline void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

using DialogAnswer = std::function<int(ZEVCustomMainWindow*)>;

// `page` and `other` are read when a dialog runs, so they may be set later.
inline void AnswerPageDialogs(ZEVCustomModalHook& hook, const std::unique_ptr<SchemeManagerWidget>& page,
                              const DialogAnswer& other)
{
    hook.setDialogHandler([&page, &other](ZEVCustomMainWindow* dialog) {
        if (qobject_cast<TqLoProgressWidget*>(dialog))
            ProcessEventsUntil([&page] { return page->AsyncThread()->isFinished(); });
        else if (qobject_cast<TqLoFileAccessProgressWidget*>(dialog))
            ProcessEventsUntil([&page] { return page->FileThread()->isFinished(); });
        else if (other)
            return other(dialog);
        else
            dialog->cOnOKClicked();
        Settle();
        return dialog->result();
    });
}

} // namespace lotqr::test
