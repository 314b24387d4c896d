#pragma once
// The run page of the single-camera main window: the column beside the
// preview from which the operator starts and stops the scheme and watches
// it count. It registers the frame callback with the current camera's
// control object, handles every frame on the device's render thread (result
// copy, statistics, JPEG decode, result mask) and hands the results to the
// GUI thread with queued signals; it drives the camera's run modes and
// keeps the application's run mode and its buttons in step.
#include <QList>
#include <QTimer>
#include <QVariant>
#include <atomic>
#include <memory>

#include "CfgSelectItemInfo.h"
#include "DeviceRuntimeInfo.h"
#include "ITqLoListen.h"
#include "TqLoResultRecords.h"
#include "ZEVCustomWidget.h"

class QHBoxLayout;
class QVBoxLayout;
class RunInfoWidget;
class ToolItemListWidget;
class ToolListWidget;
class ZEVCustomLabel;
class ZEVCustomLineWidget;
class ZEVCustomPushButton;
class FrameDump;

class SchemeRunWidget : public ZEVCustomWidget, public ITqLoListen
{
    Q_OBJECT
public:
    static constexpr int kFixedWidth = 494;
    static constexpr unsigned kJpegPixelType = 0x80180001u;
    // Decoded frames handed to the GUI thread and not yet taken: a slow GUI
    // thread would otherwise queue full pictures without bound.
    static constexpr int kMaxFramesInFlight = 2;
    static constexpr int kRunInfoPolls = 6;
    static constexpr int kRunInfoPollMs = 500;

    explicit SchemeRunWidget(QWidget* parent = nullptr);
    ~SchemeRunWidget() override;

    // Called by the central window (GUI thread).
    void OnRunMode(int mode, bool uiOnly);
    void SyncRunStateWithDevice(bool refresh);
    void ResumeDisplay(DEVICE_RUNTIME_INFO* info);
    void EndRunAllTestImage();
    void UpdateRuntimeInfo();
    void UpdateSchemeName();
    void RefreshToolLists();

    // The image callback registered with the control object (render thread).
    static void DisplayFrameCallback(const TqLoControlInterface::ImageFrame* frame, const void* result,
                                     const void* drawData, void* user);
    void GetDisplayFrameInfo(const TqLoControlInterface::ImageFrame* frame, const void* result, const void* drawData);

    bool InitUi();
    void RetranslateUi();
    void ApplyNormalButtonStyle(ZEVCustomPushButton* button);
    void ApplyHighlightButtonStyle(ZEVCustomPushButton* button);
    // The scheme's tools for the result display dialog; false without the tool box plugin.
    bool GetShowResultItems(QList<CfgSelectItemInfo>& items);

    void notify(int msg, void* arg) override;

    // The page's parts, for the central window and tests.
    RunInfoWidget* RunInfo() const { return m_runInfo; }
    ZEVCustomPushButton* RunButton() const { return m_btnRun; }
    ZEVCustomPushButton* RunOnceButton() const { return m_btnRunOnce; }
    ZEVCustomPushButton* RunAllButton() const { return m_btnRunAll; }
    ZEVCustomPushButton* EditButton() const { return m_btnEdit; }
    ZEVCustomPushButton* StatisticsToggle() const { return m_btnShowPlot; }
    ZEVCustomPushButton* ResultDisplayButton() const { return m_btnShowCfgResult; }
    ToolItemListWidget* ToolResultList() const { return m_toolResultList; }
    ToolListWidget* StatisticsList() const { return m_statisticsList; }
    bool IsImageMode() const { return m_imageMode; }
    int FramesInFlight() const { return m_framesInFlight.load(); }

signals:
    void SigEditScheme();
    void SigImageUpdated(QImage image, QImage maskImage, QVariant vecResult);
    void SigNotifySchemeResult(QVariant vecResult);

public slots:
    void OnBtnShowCfgResultClicked();
    void OnBtnShowPlotClicked();
    void OnBtnRunClicked();
    void OnBtnRunOnceClicked();
    void OnBtnRunAllClicked();
    void OnBtnEditSchemeClicked();
    void OnSigReset();
    void OnRenderModeChanged();
    void OnSigNotifySchemeResult(QVariant vecResult);
    void OnUpdateRunInfoTimeout();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void OnImageDelivered();

private:
    bool CreateWidgets();
    bool LayoutWidgets();
    bool ConnectSignals();

    void RegisterFrameCallback(TqLoControlInterface* control);
    void ClearFrameCallback();
    void SetRunningFlags(bool running);
    void ShowRunButtonRunning(bool running);
    void StartRunInfoPoll();
    void UpdateRunInfoFromResult(const SOLUTION_RESULT& result);
    void EmitImage(const QImage& image, const QImage& mask, const QVariant& result);
    void DumpFrameData(int totalNum, const char* data, qint64 length);

    bool m_showStatistics = false;
    bool m_imageMode = false;
    QTimer m_pollTimer;
    int m_pollCountdown = 0;
    std::atomic<bool> m_widgetsReady{false};
    std::atomic<int> m_framesInFlight{0};
    std::unique_ptr<FrameDump> m_frameDump;

    QVBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QHBoxLayout* m_headerRow = nullptr;
    ToolListWidget* m_statisticsList = nullptr;
    ToolItemListWidget* m_toolResultList = nullptr;
    RunInfoWidget* m_runInfo = nullptr;
    QWidget* m_buttonContainer = nullptr;
    ZEVCustomLabel* m_headerLabel = nullptr;
    ZEVCustomPushButton* m_btnShowCfgResult = nullptr;
    ZEVCustomPushButton* m_btnShowPlot = nullptr;
    ZEVCustomPushButton* m_btnEdit = nullptr;
    ZEVCustomPushButton* m_btnRunOnce = nullptr;
    ZEVCustomPushButton* m_btnRun = nullptr;
    ZEVCustomPushButton* m_btnRunAll = nullptr;
    ZEVCustomLineWidget* m_separator = nullptr;
};
