// Child process of the multi-camera chain test: a new client, started the
// way the program starts, after an earlier client bound cameras to cells and
// ticked "Default Startup Run Monitoring". It waits until the expected number
// of cells hold a camera (or the time is up), prints each occupied cell with
// its camera's serial, closes the view as the operator would ("Exit now?"
// answered OK) and, once the program has ended, prints every modal run it saw.
//   lotqr_multiclient_restart_probe <appDir> <cells> <timeoutMs>
//   cell:<row>,<column>:<serial>      one line per occupied cell
//   visible:<0|1>                     whether the view was shown
//   modal:<kind>:<class>:<text>       one line per modal run
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "LotqrStartup.h"
#include "PluginLoader.h"
#include "SmartCamClientStartup.h"
#include "TqLoControlManager.h"
#include "TqLoMultiClient.h"
#include "TqLoMultiRenderWidget.h"
#include "TqSmartCamClient.h"
#include "ZEVCustomModalHook.h"

namespace {

void PrintCells(TqLoMultiClient* view)
{
    TqLoMultiRenderWidget::CellBindings layout;
    view->RenderWidget()->CollectBindings(layout);
    for (auto it = layout.constBegin(); it != layout.constEnd(); ++it) {
        TqLoControlInterface* control = TqLoControlManager::Instance()->FindControl(it.value());
        const QString serial = control ? control->GetSerialNumber() : QStringLiteral("?");
        std::printf("cell:%d,%d:%s\n", it.key().row, it.key().column, serial.toUtf8().constData());
    }
    std::printf("visible:%d\n", view->isVisible() ? 1 : 0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    const int cells = std::atoi(argv[2]);
    const int timeoutMs = std::atoi(argv[3]);
    QApplication application(argc, argv);
    lotqr::SetApplicationDirectory(QString::fromLocal8Bit(argv[1]));
    // Answers every question OK and every other dialog by closing it: a
    // password the operator would have to type shows up as a dialog here.
    ZEVCustomModalHook hook;
    hook.setDialogHandler([](ZEVCustomMainWindow*) { return 0; });
    LotqrStartup startup;
    startup.PrepareServices();
    SmartCamClientStartup* client = nullptr;
    const int code = startup.Run(
        [&client] {
            auto window = std::make_unique<SmartCamClientStartup>();
            client = window.get();
            return window;
        },
        [&client, cells, timeoutMs] {
            QElapsedTimer clock;
            clock.start();
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, [&] {
                TqLoMultiClient* view = client->Window()->MultiClient();
                if (!view)
                    return;
                TqLoMultiRenderWidget::CellBindings layout;
                view->RenderWidget()->CollectBindings(layout);
                if (layout.size() < cells && clock.elapsed() < timeoutMs)
                    return;
                poll.stop();
                PrintCells(view);
                view->close();
            });
            poll.start(50);
            return QApplication::exec();
        });
    for (const ZEVCustomModalRecord& record : hook.records())
        std::printf("modal:%s:%s:%s\n", qPrintable(record.kind), qPrintable(record.className), qPrintable(record.text));
    std::fflush(stdout);
    return code;
}
