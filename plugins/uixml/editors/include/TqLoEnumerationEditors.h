#pragma once
// Editors that pick entries of an enumeration: a drop-down list, a list with
// check marks whose combined value goes into the row's first child, a row
// of switch buttons and a slider with one dot per entry. Only offered
// entries are listed; positions map to values through the value's helpers.
#include "TqLoOneParamWidget.h"

class ZEVCustomComboBox;
class ZEVCustomDotSlider;
class ZEVCustomSwitchButton;

namespace TqLoParseUIXml {
class EnumParamValue;
}

class TqLoComboBoxParamWidget : public TqLoOneParamWidget
{
public:
    TqLoComboBoxParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void RetranslateUi() override;

private:
    void OnIndexChanged();

    ZEVCustomComboBox* pComboBox = nullptr;
    TqLoParseUIXml::EnumParamValue* pValue;
};

class TqLoMultiComboBoxParamWidget : public TqLoOneParamWidget
{
public:
    TqLoMultiComboBoxParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void RetranslateUi() override;

private:
    void OnMultiValueChanged();

    ZEVCustomComboBox* pComboBox = nullptr;
    TqLoParseUIXml::Node* pMaskNode = nullptr;          // receives the combined value
    TqLoParseUIXml::EnumParamValue* pItemValue = nullptr; // lists the items
};

class TqLoTwoEnumParamWidget : public TqLoOneParamWidget
{
public:
    TqLoTwoEnumParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    bool MayAddRowsBelow() override { return false; }
    void RetranslateUi() override;

private:
    void OnCheckedChanged();

    ZEVCustomSwitchButton* pSwitchButton = nullptr;
    TqLoParseUIXml::EnumParamValue* pValue;
};

class TqLoDotSliderParamWidget : public TqLoOneParamWidget
{
public:
    TqLoDotSliderParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateExtraControls(QBoxLayout* column) override;
    void UpdateWidget() override;
    // The colour of the texts along the slider (dialogs on light backgrounds).
    virtual void SetTextTipFontColor(const QString& color);

private:
    void OnSliderReleased();

    TqLoParseUIXml::EnumParamValue* pValue;
    ZEVCustomDotSlider* pDotSlider = nullptr;
};
