#pragma once
// Editors of judgements, variable calculation, scripts and rules. The rule
// editor is a plain row under its own name until it gets its controls.
#include "TqLoCombinationJudgeParamWidget.h"
#include "TqLoOneParamWidget.h"
#include "TqLoOperatorJudgeParamWidget.h"
#include "TqLoScriptParamWidget.h"
#include "TqLoVarCalcParamWidget.h"

class TqLoRegExpRuleEditWidget : public TqLoOneParamWidget
{
public:
    using TqLoOneParamWidget::TqLoOneParamWidget;
};
