#pragma once
// The lens focus rows: two focus commands with an optional area mode (a
// square focus area the host shows and places on the live image), and the
// current and target lens positions on one slider with step buttons.
#include "TqLoOneParamWidget.h"

class ZEVCustomDrawSlider;
class ZEVCustomLabel;
class ZEVCustomProcessSlider;
class ZEVCustomPushButton;

namespace TqLoParseUIXml {
class AreaFocusParamValue;
}

class TqLoAutoFocusParamWidget : public TqLoOneParamWidget
{
public:
    TqLoAutoFocusParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateExtraControls(QBoxLayout* column) override;
    void UpdateWidget() override;
    void OnNodeWritten() override;
    void OnHidden() override;
    void RetranslateUi() override;

    // The host changed the area value (apply or cancel).
    void HandleAreaRequest();
    // Fits the requested area into the image; false when it cannot.
    bool AdjustArea();

    ZEVCustomPushButton* FocusButton() const { return pFocusButton; }
    ZEVCustomPushButton* FocusButton2() const { return pFocusButton2; }
    ZEVCustomPushButton* AreaToggle() const { return pAreaToggle; }
    ZEVCustomDrawSlider* SizeSlider() const { return pSizeSlider; }

private:
    TqLoParseUIXml::AreaFocusParamValue* AreaValue() const;
    void OnCommandClicked(ZEVCustomPushButton* button);
    void OnAreaToggled(bool bOn);
    void OnSizeSliderChanged(qint64 value);
    void OnSizeSliderReleased();

    ZEVCustomPushButton* pFocusButton = nullptr;
    ZEVCustomPushButton* pAreaToggle = nullptr;
    ZEVCustomPushButton* pFocusButton2 = nullptr;
    ZEVCustomWidget* pAreaPanel = nullptr;
    ZEVCustomLabel* pAreaLabel = nullptr;
    ZEVCustomDrawSlider* pSizeSlider = nullptr;
    ZEVCustomLabel* pSizeLabel = nullptr;
    TqLoParseUIXml::Node* pCommandNode = nullptr;
    TqLoParseUIXml::Node* pAreaNode = nullptr;
    TqLoParseUIXml::Node* pCommandNode2 = nullptr;
    bool bAreaMode = false;
};

class TqLoFocusPositionParamWidget : public TqLoOneParamWidget
{
public:
    TqLoFocusPositionParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateExtraControls(QBoxLayout* column) override;
    void UpdateWidget() override;

    ZEVCustomProcessSlider* Slider() const { return pPositionSlider; }
    ZEVCustomLabel* MinLabel() const { return pMinLabel; }
    ZEVCustomLabel* MaxLabel() const { return pMaxLabel; }
    ZEVCustomPushButton* AddButton() const { return pAddButton; }
    ZEVCustomPushButton* ReduceButton() const { return pReduceButton; }
    void OnSliderReleased();

private:
    ZEVCustomProcessSlider* pPositionSlider = nullptr;
    ZEVCustomLabel* pMinLabel = nullptr;
    ZEVCustomLabel* pMaxLabel = nullptr;
    ZEVCustomPushButton* pReduceButton = nullptr;
    ZEVCustomPushButton* pAddButton = nullptr;
    TqLoParseUIXml::Node* pPositionNode = nullptr;
    TqLoParseUIXml::Node* pTargetNode = nullptr;
};
