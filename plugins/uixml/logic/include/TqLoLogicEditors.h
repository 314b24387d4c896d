#pragma once
// Editors of judgements, variable calculation, scripts and rules. The
// calculation, script and rule editors are plain rows under their own names
// until they get their editing controls.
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

class TqLoRegExpRuleEditWidget : public TqLoOneParamWidget
{
public:
    using TqLoOneParamWidget::TqLoOneParamWidget;
};
