#pragma once
// Editors of colour-template training and anomaly-detection models. The
// template row is still plain under its own name; what its construction
// promises the panel is already in place.
#include "TqLoAbnModelEditors.h"
#include "TqLoOneParamWidget.h"

class TqLoTemplateTrainParamWidget : public TqLoOneParamWidget
{
public:
    using TqLoOneParamWidget::TqLoOneParamWidget;
    // Enables or disables the four training buttons, when all four exist.
    void SetButtonsEnabled(bool bEnable);
};
