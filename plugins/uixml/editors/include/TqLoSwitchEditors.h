#pragma once
// Switches and commands: a check box for a boolean, a check box that while
// on offers a test run of the module, and a button that executes a command
// (or, for a few parameters, asks the panel or host for an operation).
#include "TqLoOneParamWidget.h"

class ZEVCustomCheckBox;
class ZEVCustomPushButton;

class TqLoSwitchParamWidget : public TqLoOneParamWidget
{
public:
    TqLoSwitchParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void UpdateWidget() override;

private:
    void OnSwitchToggled();

    ZEVCustomCheckBox* pCheckBox = nullptr;
};

class TqLoFixtureEnableParamWidget : public TqLoOneParamWidget
{
public:
    TqLoFixtureEnableParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void UpdateWidget() override;
    // A test run cannot outlive its editor being hidden.
    void OnHidden() override;
    void RetranslateUi() override;

    bool IsTestRunning() const { return bTestRunning; }

private:
    // Shows the run button while the parameter is on; off ends a test run
    // without reporting it.
    void SetRunControls(bool bShow);
    void OnTestRunClicked();
    void OnFixtureToggled();

    bool bTestRunning = false;
    ZEVCustomPushButton* pRunButton = nullptr;
    ZEVCustomCheckBox* pCheckBox = nullptr;
};

class TqLoPushButtonParamWidget : public TqLoOneParamWidget
{
public:
    TqLoPushButtonParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    int CreateExtraControls(QBoxLayout* column) override;
    bool MayAddRowsBelow() override { return bOneKeyAdjust; }
    void RetranslateUi() override;

private:
    void OnCommandClicked();

    bool bOneKeyAdjust;
    bool bIoParamOption;
    bool bExportMatchCalib;
    bool bEditCalibPoint;
    bool bExportBoardCalib;
    ZEVCustomPushButton* pButton = nullptr;
};
