#pragma once
// The real main window logged in to a simulated camera as the login window
// leaves it (the registry's control object, then OnSigLogin), with the
// build's plugins: control, UI-XML, tool box and settings. Modal dialogs are
// answered as an operator would: progress dialogs stand until their thread
// has ended, the naming dialog takes the name the road gives, the add-tool
// dialog double-clicks the tool the road asks for, anything else is
// confirmed. For the scheme road's chain test and the wizard's pictures.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QResource>
#include <QThread>
#include <functional>
#include <memory>

#include "AppGlobals.h"
#include "ControlChainFixture.h"
#include "PluginLoader.h"
#include "SchemeManagerWidget.h"
#include "SchemeNameDialogs.h"
#include "TqLoAsyncOperateThread.h"
#include "TqLoControlManager.h"
#include "TqLoFileAccessThread.h"
#include "TqLoProgressWidgets.h"
#include "TqSmartCamClient.h"
#include "ZEVCustomModalHook.h"
#include "ZevTools.h"
#include "lotqr/testsupport/TempDir.h"

namespace lotqr::chain {

inline bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

// A button of a parameter panel by its text (a row's own button), or null.
inline QPushButton* PanelButton(QWidget* panel, const QString& text)
{
    if (!panel)
        return nullptr;
    for (QPushButton* button : panel->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

inline void Settle()
{
    for (int i = 0; i < 10; ++i) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
}

class SchemeRoad {
public:
    // `pictures`: what the camera streams in turn; none: its drawn parts.
    explicit SchemeRoad(const QList<QImage>& pictures) : SchemeRoad(std::string(), pictures) {}
    // `series`: the camera's "DeviceSeries" entry (empty: the camera's default).
    explicit SchemeRoad(const std::string& series = std::string(), const QList<QImage>& pictures = {})
    {
        ChainOptions options = chainOptions();
        if (!series.empty())
            options.camera.deviceSeries = series;
        options.login = false; // the registry's own object logs in
        options.camera.frameRate = 10;
        options.camera.imageWidth = 320;
        options.camera.imageHeight = 240;
        for (int i = 0; i < pictures.size(); ++i)
            pictures[i].save(m_pictures.filePath(QStringLiteral("picture%1.png").arg(i)));
        if (!pictures.isEmpty())
            options.camera.imageFolder = m_pictures.path().toStdString();
        m_chain = std::make_unique<ControlChain>(options);
    }

    ~SchemeRoad()
    {
        m_window.reset();
        if (m_control) {
            m_control->Logout();
            TqLoControlManager::Instance()->ReleaseControlByID(m_cameraId);
        }
        SetCurrentCameraId(-1);
        SetCurrentModuleId(-2);
        SetRunState(RUN_MODE_STOP);
        SetRenderMode(0, false);
    }

    // Empty when the window is logged in, else what went wrong.
    std::string Start()
    {
        if (!m_chain->ready())
            return m_chain->error();
        QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
        lotqr::SetApplicationDirectory(QCoreApplication::applicationDirPath());
        TqLoControlManager* registry = TqLoControlManager::Instance();
        registry->LoadPlugin();
        m_control = registry->GetOrCreateControl(&m_chain->device());
        if (!m_control)
            return "no control object";
        if (!m_control->Login(kUser, kPassword))
            return describeLastError(m_control);
        m_cameraId = m_chain->device().nDeviceID;
        AnswerDialogs();
        m_window = std::make_unique<TqSmartCamClient>();
        if (!m_window->Init())
            return "the main window did not build";
        m_window->OnSigLogin(m_cameraId);
        if (GetCurrentCameraId() != m_cameraId)
            return "the login did not reach the main window";
        // The camera's progress as it comes, without the settling pause.
        TqLoAsyncOperateThread::Timing timing;
        timing.pollIntervalMs = 20;
        timing.completionWaitMs = 20;
        for (TqLoAsyncOperateThread* thread : {m_window->AsyncThread(), m_window->SchemeManager()->AsyncThread()})
            thread->SetTiming(timing);
        return {};
    }

    TqSmartCamClient& Window() const { return *m_window; }
    SchemeManagerWidget& Manager() const { return *m_window->SchemeManager(); }
    TqLoControlInterface* Control() const { return m_control; }
    int CameraId() const { return m_cameraId; }
    camsim::SimulatedCamera& Camera() const { return m_chain->camera(); }

    // What the next naming dialog (empty: cancelled) and add-tool dialog answer.
    QString nameToGive;
    QString toolToAdd;
    // Sees every other dialog first; true closes it untouched.
    std::function<bool(ZEVCustomMainWindow*)> otherDialog;
    ZEVCustomModalHook hook;

private:
    void AnswerDialogs()
    {
        hook.setDialogHandler([this](ZEVCustomMainWindow* dialog) {
            if (dialog == m_window->SchemeManager()) {
                dialog->show(); // the operator works on it; the road drives it
                return 0;
            }
            if (qobject_cast<TqLoProgressWidget*>(dialog)) {
                ProcessEventsUntil([this] {
                    return !m_window->AsyncThread()->isRunning() && !Manager().AsyncThread()->isRunning();
                });
            } else if (qobject_cast<TqLoFileAccessProgressWidget*>(dialog)) {
                ProcessEventsUntil([this] { return !Manager().FileThread()->isRunning(); });
            } else if (auto* naming = qobject_cast<SchemeNamingWidget*>(dialog)) {
                if (nameToGive.isEmpty())
                    return 0; // the operator closes it
                naming->SetSchemeName(nameToGive);
                dialog->cOnOKClicked();
            } else if (QWidget* tool = dialog->findChild<QWidget*>(toolToAdd); tool && !toolToAdd.isEmpty()) {
                // The add-tool dialog: a double-click on the tool's icon.
                dialog->show();
                auto* grid = qobject_cast<QListWidget*>(tool->parentWidget()->parentWidget());
                for (int row = 0; grid && row < grid->count(); ++row)
                    if (grid->itemWidget(grid->item(row)) == tool)
                        emit grid->itemDoubleClicked(grid->item(row));
            } else if (otherDialog && otherDialog(dialog)) {
                return 0; // the test looked at it and closed it
            } else {
                dialog->cOnOKClicked();
            }
            Settle();
            return dialog->result();
        });
    }

    test::TempDir m_pictures;
    std::unique_ptr<ControlChain> m_chain;
    std::unique_ptr<TqSmartCamClient> m_window;
    TqLoControlInterface* m_control = nullptr;
    int m_cameraId = -1;
};

} // namespace lotqr::chain
