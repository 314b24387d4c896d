#pragma once
// Editors of colour-template training and anomaly-detection models. Plain
// rows under their own names until they get their training controls; what
// their construction promises the panel is already in place.
#include "TqLoOneParamWidget.h"

class TqLoTemplateTrainParamWidget : public TqLoOneParamWidget
{
public:
    using TqLoOneParamWidget::TqLoOneParamWidget;
    // Enables or disables the four training buttons, when all four exist.
    void SetButtonsEnabled(bool bEnable);
};

// Its writes wait behind the loading dialog, and its value reads the class
// of the current training image from the device.
class TqLoAbnModelParamWidget : public TqLoOneParamWidget
{
public:
    TqLoAbnModelParamWidget(TqLoParseUIXml::Node* pNode, int bDarkStyle, QWidget* parent);
};

class TqLoAbnTrainButtonWidget : public TqLoOneParamWidget
{
public:
    using TqLoOneParamWidget::TqLoOneParamWidget;
};
