#pragma once
// The strip above every image preview: zoom out, zoom percentage, zoom in
// and the fit / actual-size toggle, and on the left either (single-camera
// preview, mode 0) the render-mode switch, the image-source label and the
// image-saving buttons, or (a multi-camera cell, any other mode) the
// run-state badge and the cell's Run Once and Run All buttons. It zooms
// nothing itself: the preview turns its signals into zoom operations.
#include "ITqLoListen.h"
#include "ZEVCustomWidget.h"

class CRunStateWidget;
class CSaveSettingButton;
class ZEVCustomLabel;
class ZEVCustomPushButton;
class ZEVCustomSwitchButton;

class QPrevTitleBar : public ZEVCustomWidget, public ITqLoListen
{
    Q_OBJECT
public:
    static constexpr int kSwitchMinWidth = 160;

    // mode 0: the single-camera preview; any other value: a multi-camera cell.
    QPrevTitleBar(int mode, QWidget* parent = nullptr);
    ~QPrevTitleBar() override;

    ZEVCustomPushButton* GetRunOnceButton() const { return m_btnRunOnce; }
    ZEVCustomPushButton* GetRunAllButton() const { return m_btnRunAll; }
    void SetRunState(int state);
    // " %1%": the render widget's zoom ratio times 100.
    void SetZoomRatio(int percent);
    // "--%": no picture, so no ratio.
    void ClearZoomRatio();
    void SetZoomButtonsDisabled(bool zoomInDisabled, bool zoomOutDisabled);
    // Restyles the fit button without a signal.
    void SetFitState(bool fit);
    void SetImageSource(bool baseImage);
    void RetranslateUi();
    // Looks and enables the Save Image button by the recording tool's state.
    void UpdateSaveButton();

    void notify(int msg, void* arg) override;

    // The bar's parts, for the preview and tests (null where the mode has none).
    ZEVCustomPushButton* ZoomInButton() const { return m_btnZoomIn; }
    ZEVCustomPushButton* ZoomOutButton() const { return m_btnZoomOut; }
    ZEVCustomPushButton* FitButton() const { return m_btnFit; }
    ZEVCustomLabel* ZoomLabel() const { return m_zoomLabel; }
    ZEVCustomLabel* ImageSourceLabel() const { return m_imageSource; }
    ZEVCustomSwitchButton* RenderModeSwitch() const { return m_switch; }
    ZEVCustomPushButton* SaveButton() const { return m_btnSave; }
    CSaveSettingButton* SaveSettingButton() const { return m_btnSaveSetting; }
    CRunStateWidget* RunStateBadge() const { return m_runState; }
    bool FitState() const { return m_fit; }

signals:
    void SigZoomIn();
    void SigZoomOut();
    void SigFitToWindow(bool fit);

public slots:
    void OnBtnFitToWindow();
    void OnRenderModeChanged(int nIndex);
    void OnSaveBtnClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool CreateWidgets();
    bool LayoutWidgets();
    bool ConnectSignals();

    const int m_mode;
    bool m_fit = false;
    bool m_baseImage = false;
    ZEVCustomSwitchButton* m_switch = nullptr;
    CRunStateWidget* m_runState = nullptr;
    ZEVCustomPushButton* m_btnRunOnce = nullptr;
    ZEVCustomPushButton* m_btnRunAll = nullptr;
    ZEVCustomPushButton* m_btnSave = nullptr;
    CSaveSettingButton* m_btnSaveSetting = nullptr;
    ZEVCustomLabel* m_imageSource = nullptr;
    ZEVCustomPushButton* m_btnZoomIn = nullptr;
    ZEVCustomPushButton* m_btnZoomOut = nullptr;
    ZEVCustomPushButton* m_btnFit = nullptr;
    ZEVCustomLabel* m_zoomLabel = nullptr;
};
