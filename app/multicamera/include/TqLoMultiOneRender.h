#pragma once
// One camera's tile in the run-monitoring grid: its live result images in a
// multi-camera preview with the preview's run buttons, and the run-info
// panel of the grid's division beside or below them. The tile takes frames
// and events straight from the camera's control object while it is active
// (in a grid cell), runs the camera once, continuously or over its test
// images on the thread pool, and keeps the statistics current from the
// frames and, after a stop, from six runtime reads 500 ms apart.
//
// The loading indicator kRunLoadingId is shared by every tile: while one
// tile's run operation is under way, all tiles ignore their run buttons.
#include <QFuture>
#include <QImage>
#include <QList>
#include <QTimer>
#include <QVariant>

#include <atomic>

#include "AppGlobals.h"
#include "ITqLoListen.h"
#include "TqLoControlInterface.h"
#include "ZEVCustomWidget.h"

class COneRenderRunInfoWidget;
class QHBoxLayout;
class QVBoxLayout;
class SchemeManagerWidget;
class TmLoRenderWidget;

class TqLoMultiOneRender : public ZEVCustomWidget, public ITqLoListen
{
    Q_OBJECT
public:
    static constexpr int kRunLoadingId = 4098;
    static constexpr int kRunInfoRefreshes = 6;
    static constexpr int kRunInfoIntervalMs = 500;

    TqLoMultiOneRender(int nCameraID, QWidget* parent = nullptr);
    // Waits for the tile's run operations still on the pool.
    ~TqLoMultiOneRender() override;

    // In a cell (true): callbacks registered, the panel of the current
    // division. Out of one (false): no callbacks.
    void Activate(bool bActive);
    int GetCameraId() const { return m_cameraId; }
    // The running state, and while stopped the shown statistics.
    void GetRunInfo(TqLoControlInterface::RuntimeInfo* out) const;
    void Retranslate();

    void notify(int msg, void* arg) override;

    // Given to the control object; run on its render and event threads.
    static void FrameCallback(const TqLoControlInterface::ImageFrame* frame, const void* result,
                              const void* drawData, void* user);
    static void DeviceEventCallback(const _OXA_STRUCT_EVENT_INFO_* info, int deviceIndex, void* user);

    // The parts and the state, for the grid's owner and the tests.
    TmLoRenderWidget* Preview() const { return m_preview; }
    COneRenderRunInfoWidget* RunInfo() const { return m_runInfo; }
    SchemeManagerWidget* SchemeManager() const { return m_schemeManager; }
    int LastResult() const { return m_lastResult; }
    bool IsRunInfoRefreshing() const { return m_runInfoTimer.isActive(); }
    int RunInfoTicks() const { return m_runInfoTicks; }
    // Blocks until the run operations started so far have ended.
    void WaitForRunOperations();

signals:
    void SigEditCamera(int nCamera);
    void SigRunOpt(bool bOnceClicked);
    void SigEndExecRunOpt();
    void SigImageUpdated(QImage image, QImage maskImage, QVariant vecResult);

public slots:
    void RunOpt(bool bOnceClicked);
    void OnImageUpdated(QImage image, QImage maskImage, QVariant vecResult);
    void OnEditButtonClicked();
    void OnResetButtonClicked();
    void OnSwitchSchemeButtonClicked();
    void OnRunOnceClicked();
    void OnRunContinueClicked();
    void OnEndSwitchScheme(bool bIsNeedEdit);
    void OnEndExecRunOpt();
    void OnUpdateRunInfoTimeout();

protected:
    void changeEvent(QEvent* event) override;

private:
    TqLoControlInterface* Control() const;
    CameraRunState ReadState() const;
    // Writes the running flag alone, leaving the test-image mode as it is now.
    void WriteRunning(bool running);
    // Shows the shared indicator with the text and runs ExecRunOpt on the pool.
    void StartRunOperation(const QString& text, bool bOnceClicked);
    void ExecRunOpt(bool bOnceClicked);
    void OnFrame(const TqLoControlInterface::ImageFrame* frame, const void* result, const void* drawData);
    void OnDeviceEvent(const QString& name);
    void UpdateRunButtons();
    void ReplacePanel(int division);
    void SetRunStateBadge(int state);

    const int m_cameraId;
    int m_lastResult = -1;
    std::atomic<bool> m_testImageEndArmed{true};
    TmLoRenderWidget* m_preview = nullptr;
    COneRenderRunInfoWidget* m_runInfo = nullptr;
    SchemeManagerWidget* m_schemeManager = nullptr;
    QTimer m_runInfoTimer;
    int m_runInfoTicks = 0;
    QVBoxLayout* m_column = nullptr;
    QHBoxLayout* m_row = nullptr;
    // Run operations on the global pool; the destructor waits for them.
    QList<QFuture<void>> m_runOperations;
};
