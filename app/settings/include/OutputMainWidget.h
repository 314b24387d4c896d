#pragma once
// The wizard's output step: what the camera does with each result. Four
// outputs with their states and editors (the project result's logic, image
// saving, tool results sent, IO output) and the scheduled output with its
// delay. Every change is written to the camera at once; the page keeps only
// the four outputs' states, and under a state NG from a run the reason the
// camera gave (a format row that does not resolve).
#include <QString>

#include "ITqLoListen.h"
#include "ModuleStatusText.h"
#include "ZEVCustomWidget.h"

class QWidget;
class OutputInfoWidget;
class TqLoControlInterface;
class ZEVCustomCheckBox;
class ZEVCustomComboBox;
class ZEVCustomLabel;
class ZEVCustomPushButton;
class ZEVCustomSliderSpinBox;

class OutputMainWidget : public ZEVCustomWidget, public ITqLoListen
{
    Q_OBJECT
public:
    explicit OutputMainWidget(QWidget* parent = nullptr);
    ~OutputMainWidget() override;

    // Reads every output's state from the current camera into the controls;
    // writes nothing (a missing output module is added to the scheme).
    void LoadOutputState();

    // Scheme results: the four outputs' statuses; a login shows image saving.
    void notify(int msg, void* arg) override;

    // The remembered state of "logic", "format", "saveimage" or "iomodule".
    int RememberedState(const QString& moduleName) const;

    // For tests and the picture program.
    ZEVCustomComboBox* LogicTypeBox() const { return m_logicType; }
    OutputInfoWidget* LogicIndicator() const { return m_logicInfo; }
    ZEVCustomPushButton* LogicEditButton() const { return m_logicEdit; }
    QWidget* SaveImageBlock() const { return m_saveImageBlock; }
    ZEVCustomCheckBox* SaveImageSwitch() const { return m_saveImageSwitch; }
    OutputInfoWidget* SaveImageIndicator() const { return m_saveImageInfo; }
    ZEVCustomPushButton* SaveImageEditButton() const { return m_saveImageEdit; }
    ZEVCustomCheckBox* ToolResultsSwitch() const { return m_formatSwitch; }
    OutputInfoWidget* ToolResultsIndicator() const { return m_formatInfo; }
    ZEVCustomPushButton* ToolResultsEditButton() const { return m_formatEdit; }
    ZEVCustomCheckBox* IoSwitch() const { return m_ioSwitch; }
    OutputInfoWidget* IoIndicator() const { return m_ioInfo; }
    ZEVCustomPushButton* IoEditButton() const { return m_ioEdit; }
    // The line under an output's state: why its last run failed.
    ZEVCustomLabel* LogicReason() const { return m_reasons[OUT_LOGIC]; }
    ZEVCustomLabel* ToolResultsReason() const { return m_reasons[OUT_FORMAT]; }
    ZEVCustomCheckBox* ScheduledSwitch() const { return m_scheduledSwitch; }
    ZEVCustomSliderSpinBox* DelayControl() const { return m_delay; }

signals:
    void SigModuleState(QString strModuleName, int nState, QString reasonEn, QString reasonCn);

public slots:
    void OnCbxSchemeResultChanged(int index);
    void OnBtnSchemeResultEditClick();
    void OnBtnSaveImageEditClick();
    void OnBtnOutputInfoEditClick();
    void OnBtnIOOutputEditClick();
    void OnSaveImageStateChanged(int nState);
    void OnOutputInfoStateChanged(int nState);
    void OnIOOutputStateChanged(int nState);
    void OnSigModuleState(QString strModuleName, int nState, QString reasonEn, QString reasonCn);
    void OnTimingoutStateChanged(int nState);
    void OnTimingoutTimeChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    enum Output { OUT_LOGIC = 0, OUT_FORMAT = 1, OUT_SAVE_IMAGE = 2, OUT_IO = 3, OUT_COUNT = 4 };

    void CreateControls();
    void LayOut();
    void Connect();
    void AttachHandlers();
    void DetachHandlers();
    void RetranslateUi();
    void FillLogicTypes();
    // Reads a module's integrity into its remembered state and indicator.
    void ReadIntegrity(Output output);
    // Shows the state and, under it, the reason given with it (none: no line).
    void ShowState(Output output, int state, bool remember, const ModuleStatusTexts& reason = {});
    // The reason line shows while its output's state does.
    void ShowReason(Output output);
    // Reads an output's switch (its indicator and edit button show when on)
    // and its integrity.
    void LoadSwitch(Output output);
    void SwitchChanged(Output output, int nState);
    // The delay's range, step and the value the camera holds.
    void ReadDelay(TqLoControlInterface* control);
    void ShowLogicRow(int logicType);
    OutputInfoWidget* Indicator(Output output) const;
    ZEVCustomPushButton* EditButton(Output output) const;
    ZEVCustomCheckBox* Switch(Output output) const;
    void RunEditor(Output output);

    ZEVCustomLabel* m_scheduledTitle = nullptr;
    ZEVCustomCheckBox* m_scheduledSwitch = nullptr;
    ZEVCustomLabel* m_delayLabel = nullptr;
    ZEVCustomSliderSpinBox* m_delay = nullptr;
    ZEVCustomLabel* m_logicTitle = nullptr;
    ZEVCustomComboBox* m_logicType = nullptr;
    OutputInfoWidget* m_logicInfo = nullptr;
    ZEVCustomPushButton* m_logicEdit = nullptr;
    QWidget* m_saveImageBlock = nullptr;
    ZEVCustomLabel* m_saveImageTitle = nullptr;
    ZEVCustomCheckBox* m_saveImageSwitch = nullptr;
    OutputInfoWidget* m_saveImageInfo = nullptr;
    ZEVCustomPushButton* m_saveImageEdit = nullptr;
    ZEVCustomLabel* m_formatTitle = nullptr;
    ZEVCustomCheckBox* m_formatSwitch = nullptr;
    OutputInfoWidget* m_formatInfo = nullptr;
    ZEVCustomPushButton* m_formatEdit = nullptr;
    ZEVCustomLabel* m_ioTitle = nullptr;
    ZEVCustomCheckBox* m_ioSwitch = nullptr;
    OutputInfoWidget* m_ioInfo = nullptr;
    ZEVCustomPushButton* m_ioEdit = nullptr;
    int m_states[OUT_COUNT] = {};
    ZEVCustomLabel* m_reasons[OUT_COUNT] = {};
    ModuleStatusTexts m_reasonTexts[OUT_COUNT];
    bool m_registered = false;
};
