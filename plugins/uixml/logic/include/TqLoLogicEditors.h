#pragma once
// Editors of judgements, variable calculation and scripts (the rules' editor
// is TqLoRegExpRuleEditWidget.h). The calculation and script editors are
// plain rows under their own names until they get their editing controls.
#include "TqLoCombinationJudgeParamWidget.h"
#include "TqLoOneParamWidget.h"
#include "TqLoOperatorJudgeParamWidget.h"

class TqLoVarCalcParamWidget : public TqLoOneParamWidget
{
public:
    using TqLoOneParamWidget::TqLoOneParamWidget;
};

class TqLoScriptParamWidget : public TqLoOneParamWidget
{
public:
    using TqLoOneParamWidget::TqLoOneParamWidget;
};
