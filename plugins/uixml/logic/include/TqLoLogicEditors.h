#pragma once
// Editors of judgements, variable calculation and scripts (the rules' editor
// is TqLoRegExpRuleEditWidget.h).
#include "TqLoCombinationJudgeParamWidget.h"
#include "TqLoOneParamWidget.h"
#include "TqLoOperatorJudgeParamWidget.h"
#include "TqLoScriptParamWidget.h"
#include "TqLoVarCalcParamWidget.h"
