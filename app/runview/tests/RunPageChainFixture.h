#pragma once
// The real main window logged in to a simulated camera through the real
// control plugin, for the run page's and the live preview's chain tests.
#include <QBuffer>
#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QResource>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include "AppGlobals.h"
#include "CSaveImageInfoDlg.h"
#include "CSaveImagePath.h"
#include "ControlChainFixture.h"
#include "ListenRegistry.h"
#include "PluginLoader.h"
#include "QPrevTitleBar.h"
#include "RunInfoWidget.h"
#include "SchemeRunWidget.h"
#include "TmLoRenderWidget.h"
#include "TqLoCentralWindow.h"
#include "TqLoControlManager.h"
#include "TqLoControlPluginInterface.h"
#include "TqSmartCamClient.h"
#include "ZEVCustomFolderSelectWidget.h"
#include "ZEVCustomModalHook.h"
#include "ZEVCustomPushButton.h"
#include "ZevTools.h"

namespace lotqr::chain {

constexpr int kFrameRate = 10;
constexpr int kFramePeriodMs = 1000 / kFrameRate;

class BusResults : public ITqLoListen {
public:
    BusResults() { ListenRegistry::GetInstance()->Register(this, 2); }
    ~BusResults() { ListenRegistry::GetInstance()->Unregister(this); }
    void notify(int msg, void* arg) override
    {
        if (msg == NOTIFY_LOHEME_RESULT && arg && static_cast<SOLUTION_RESULT*>(arg)->nTotalNum > 0) {
            totals << static_cast<SOLUTION_RESULT*>(arg)->nTotalNum;
            results << *static_cast<SOLUTION_RESULT*>(arg);
        }
    }
    QList<int> totals;
    QList<SOLUTION_RESULT> results;
};

inline bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

inline void ProcessEventsFor(int ms)
{
    ProcessEventsUntil([] { return false; }, ms);
}

class RunPageChainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TQRInterface::setLanguage(QStringLiteral("ENG"));
        // The folder this test runs from: the build's plugins and a UI-XML
        // plugin that lets the login finish.
        lotqr::SetApplicationDirectory(QCoreApplication::applicationDirPath());
        ChainOptions options = chainOptions();
        options.login = false;
        options.camera.frameRate = kFrameRate;
        options.camera.imageWidth = 320;
        options.camera.imageHeight = 240;
        m_chain = std::make_unique<ControlChain>(options);
        ASSERT_TRUE(m_chain->ready()) << m_chain->error();
        if (const char* scheme = Scheme()) {
            std::string error;
            ASSERT_TRUE(m_chain->camera().loadScheme(scheme, &error)) << error;
        }
        static const bool resources = QResource::registerResource(QStringLiteral(LOTQR_TEST_APP_DIR "/rcc/Client.rcc"));
        ASSERT_TRUE(resources);

        TqLoControlManager* registry = TqLoControlManager::Instance();
        registry->LoadPlugin();
        m_control = registry->GetOrCreateControl(&m_chain->device());
        ASSERT_NE(m_control, nullptr);
        ASSERT_TRUE(m_control->Login(kUser, kPassword)) << describeLastError(m_control);
        m_cameraId = m_chain->device().nDeviceID;
        m_window = std::make_unique<TqSmartCamClient>();
        ASSERT_TRUE(m_window->Init());
        m_window->OnSigLogin(m_cameraId);
        ASSERT_EQ(GetCurrentCameraId(), m_cameraId);
        page = m_window->CentralWindow()->RunPage();
        preview = m_window->CentralWindow()->Preview();
        QObject::connect(page, &SchemeRunWidget::SigImageUpdated, &m_receiver,
                         [this](QImage image, QImage, QVariant) {
                             if (!image.isNull())
                                 pictures << image.size();
                         });
    }

    void TearDown() override
    {
        if (page && GetRunState() != RUN_MODE_STOP)
            page->OnRunMode(RUN_MODE_STOP, false);
        m_window.reset();
        if (m_control) {
            m_control->Logout();
            TqLoControlManager::Instance()->ReleaseControlByID(m_cameraId);
        }
        SetCurrentCameraId(-1);
        SetRunState(RUN_MODE_STOP);
        SetRenderMode(0, false);
        m_chain.reset();
    }

    // The scheme the camera runs from the start; its default one without.
    virtual const char* Scheme() const { return nullptr; }
    camsim::SimulatedCamera& camera() const { return m_chain->camera(); }
    TqSmartCamClient& window() const { return *m_window; }
    QString TotalText() const { return page->RunInfo()->TotalText(); }

    ZEVCustomModalHook hook;
    BusResults bus;
    SchemeRunWidget* page = nullptr;
    TmLoRenderWidget* preview = nullptr;
    QList<QSize> pictures;
    TqLoControlInterface* m_control = nullptr;

private:
    std::unique_ptr<ControlChain> m_chain;
    std::unique_ptr<TqSmartCamClient> m_window;
    QObject m_receiver;
    int m_cameraId = -1;
};

} // namespace lotqr::chain
