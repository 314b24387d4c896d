#pragma once
// The central area of the single-camera main window: the run page and the
// scheme edit page stacked on the left, the image preview on the right.
// Carries the run page's frames to the preview and relays page requests.
#include <QImage>
#include <QMainWindow>
#include <QVariant>

#include "RunStateInfo.h"

class QStackedWidget;
class SchemeEditWidget;
class SchemeRunWidget;
class TmLoRenderWidget;

class TqLoCentralWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit TqLoCentralWindow(QWidget* parent = nullptr);

    // Creates, lays out and connects the pages; false at the first failure.
    bool Init();

    void SyncRunState(bool refresh);
    // restore: back to the render mode saved when the edit page was shown.
    void ShowRunPage(bool restore);
    void ShowEditPage(bool keepStep);
    void ApplyRunState(RunStateInfo* info);
    void ResetRunView();
    // With the camera stopped, the preview shows no result until the next run.
    void ResetStoppedPreview();
    void StopTestImageRun();
    void RefreshRunInfo();
    void UpdateSchemeName();
    bool IsEditAtFirstStep() const;

    QStackedWidget* Pages() const { return m_pages; }
    SchemeRunWidget* RunPage() const { return m_runPage; }
    SchemeEditWidget* EditPage() const { return m_editPage; }
    TmLoRenderWidget* Preview() const { return m_preview; }

signals:
    void SigEditScheme();
    void SigRunScheme();

public slots:
    void OnImageUpdated(QImage image, QImage maskImage, QVariant vecResult);
    void OnSigRunOnce();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool CreateWidgets();
    bool LayoutWidgets();
    bool ConnectSignals();

    QStackedWidget* m_pages = nullptr;
    SchemeRunWidget* m_runPage = nullptr;
    SchemeEditWidget* m_editPage = nullptr;
    TmLoRenderWidget* m_preview = nullptr;
};
