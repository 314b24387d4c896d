#pragma once
// The ring light row: a picture of the light on which the user lights
// positions and the aiming light, and, on series other than VK210E and
// VK210EM, a mode list (custom, all, none) and a list of the positions. The
// editor only changes the light value and says what kind of change it made;
// the panel turns it into device writes.
#include "TqLoOneParamWidget.h"

class ZEVCustomComboBox;
class ZEVCustomLabel;
class ZEVCustomTabCombo;
class TqLoLightParamWidget;

namespace TqLoParseUIXml {
class LightParamValue;
}

class CInterLightDisplayWidget : public ZEVCustomWidget
{
public:
    CInterLightDisplayWidget(TqLoLightParamWidget* pOwner, TqLoParseUIXml::LightParamValue* pValue);
    ~CInterLightDisplayWidget() override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TqLoLightParamWidget* pOwner;
    TqLoParseUIXml::LightParamValue* pValue;
};

class TqLoLightParamWidget : public TqLoOneParamWidget
{
public:
    TqLoLightParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
    int CreateValueControl(QBoxLayout* row) override;
    int CreateExtraControls(QBoxLayout* column) override;
    bool MayAddRowsBelow() override { return !IsPictureOnlySeries(); }
    void RetranslateUi() override;

    void OnModeChanged(int index);
    void OnPositionValueChosen(qint64 value);
    // A position was clicked on the picture.
    void OnPositionClicked();
    // Tells the panel that the value changed.
    void EmitValueChanged();

    TqLoParseUIXml::LightParamValue* Value() const { return pValue; }
    ZEVCustomComboBox* ModeList() const { return pModeList; }
    ZEVCustomTabCombo* TabList() const { return pTabList; }
    ZEVCustomLabel* PositionLabel() const { return pPositionLabel; }
    CInterLightDisplayWidget* Picture() const { return pPicture; }
    // Series VK210E and VK210EM show only the picture.
    static bool IsPictureOnlySeries();

private:
    TqLoParseUIXml::LightParamValue* pValue = nullptr;
    ZEVCustomComboBox* pModeList = nullptr;
    ZEVCustomTabCombo* pTabList = nullptr;
    ZEVCustomLabel* pPositionLabel = nullptr;
    CInterLightDisplayWidget* pPicture = nullptr;
};
