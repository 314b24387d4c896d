#pragma once
// Editors of integer parameters: a spin box, a slider with a spin box, two
// spin boxes for a range (the row's two children) and a slider with two
// handles (the row's first two children, and an optional third child
// choosing among entries). A committed value goes through the value's
// setValue (clamped and snapped) and is reported when it changed.
#include "TqLoOneParamWidget.h"

class ZEVCustomComboBox;
class ZEVCustomDoubleSpinBox;
class ZEVCustomLabel;
class ZEVCustomPushButton;
class ZEVCustomSliderSpinBox;
class ZEVCustomTwoHandleSlider;

namespace TqLoParseUIXml {
class IntegerParamValue;
}

class TqLoSpinBoxParamWidget : public TqLoOneParamWidget
{
public:
    TqLoSpinBoxParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void UpdateWidget() override;
    void RetranslateUi() override;

private:
    void OnValueEdited();

    ZEVCustomDoubleSpinBox* pSpinBox = nullptr;
    TqLoParseUIXml::IntegerParamValue* pValue;
};

class TqLoSliderSpinBoxParamWidget : public TqLoOneParamWidget
{
public:
    TqLoSliderSpinBoxParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateExtraControls(QBoxLayout* column) override;
    void UpdateWidget() override;
    void RetranslateUi() override;

private:
    // The user let go of the slider or committed the spin box.
    void OnValueReleased();

    ZEVCustomSliderSpinBox* pSliderSpinBox = nullptr;
    TqLoParseUIXml::IntegerParamValue* pValue;
};

class TqLoRangeSpinBoxParamWidget : public TqLoOneParamWidget
{
public:
    TqLoRangeSpinBoxParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateExtraControls(QBoxLayout* column) override;
    void UpdateWidget() override;
    // The bounds only, not the row's own node.
    TqLoParseUIXml::Node* FindNode(const QString& strParamName) override;
    void RetranslateUi() override;

private:
    void OnBoundEdited(ZEVCustomDoubleSpinBox* box);

    TqLoParseUIXml::Node* pLowerNode = nullptr;
    TqLoParseUIXml::Node* pUpperNode = nullptr;
    ZEVCustomDoubleSpinBox* pLowerBox = nullptr;
    ZEVCustomDoubleSpinBox* pUpperBox = nullptr;
};

class TqLoTwoHandleSliderParamWidget : public TqLoOneParamWidget
{
public:
    TqLoTwoHandleSliderParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateExtraControls(QBoxLayout* column) override;
    void UpdateWidget() override;
    TqLoParseUIXml::Node* FindNode(const QString& strParamName) override;
    void RetranslateUi() override;

private:
    // A handle released or a step button clicked (`step` -1, 0 or 1).
    void OnRangeChanged(int step);
    void OnChoiceChanged();

    ZEVCustomTwoHandleSlider* pSlider = nullptr;
    ZEVCustomComboBox* pChoiceBox = nullptr;
    ZEVCustomLabel* pLeftLabel = nullptr;
    ZEVCustomLabel* pRightLabel = nullptr;
    ZEVCustomPushButton* pDecreaseButton = nullptr;
    ZEVCustomPushButton* pIncreaseButton = nullptr;
    TqLoParseUIXml::Node* pLowerNode = nullptr;
    TqLoParseUIXml::Node* pUpperNode = nullptr;
    TqLoParseUIXml::Node* pChoiceNode = nullptr;
};
