#pragma once
// The scheme edit wizard: four steps in a fixed order (camera parameters,
// base image, tools, output), each entered through OnSigListChanged, with
// Previous and Next below the pages; Next on the last step reads "Done" and
// asks the main window to save and run the scheme. A new scheme stays on
// the first two steps until the camera has a base image.
#include "ITqLoListen.h"
#include "ZEVCustomWidget.h"

class OutputMainWidget;
class QHBoxLayout;
class QStackedWidget;
class SchemeIndexDesWidget;
class TqLoEditStepWidget;
class ToolApplicateWidget;
class ZEVCustomPushButton;

class SchemeEditWidget : public ZEVCustomWidget, public ITqLoListen
{
    Q_OBJECT
public:
    // Throws std::bad_alloc when the page cannot be built.
    explicit SchemeEditWidget(QWidget* parent = nullptr);
    ~SchemeEditWidget() override;

    // Back to the first step. checkBaseImage false (a new scheme) locks the
    // step list; true asks the current camera whether it has a base image.
    void BeginEdit(bool checkBaseImage);
    bool IsFirstStep() const { return m_step == 0; }
    int CurrentStep() const { return m_step; }

    void notify(int msg, void* arg) override;

    QStackedWidget* Pages() const { return m_pages; }
    TqLoEditStepWidget* StepList() const { return m_stepList; }
    SchemeIndexDesWidget* Header() const { return m_header; }
    ToolApplicateWidget* ToolStep() const { return m_toolStep; }
    OutputMainWidget* OutputPage() const { return m_outputPage; }
    ZEVCustomPushButton* BackButton() const { return m_btnBack; }
    ZEVCustomPushButton* NextButton() const { return m_btnNext; }

signals:
    void SigRunScheme();

public slots:
    void OnBtnBackClicked();
    void OnBtnNextClicked();
    void OnSigListChanged(int nIndex);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();
    void UpdateNextStyle();
    void EnterStep(int nIndex);
    // The page a step shows; null for a settings plugin that is not loaded.
    QWidget* StepPage(int nIndex) const;

    QHBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* m_barLayout = nullptr;
    QWidget* m_bar = nullptr;
    SchemeIndexDesWidget* m_header = nullptr;
    TqLoEditStepWidget* m_stepList = nullptr;
    QStackedWidget* m_pages = nullptr;
    ToolApplicateWidget* m_toolStep = nullptr;
    OutputMainWidget* m_outputPage = nullptr;
    ZEVCustomPushButton* m_btnBack = nullptr;
    ZEVCustomPushButton* m_btnNext = nullptr;
    QWidget* m_camPage = nullptr;
    QWidget* m_baseImagePage = nullptr;
    int m_step = 0;
    // A step asked for while another is being entered waits for its end.
    bool m_entering = false;
    int m_pendingStep = -1;
};
