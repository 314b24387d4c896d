#pragma once
// Values of nodes that carry a whole editing document: judgements, variable
// calculation, script, rules, calibration points, anomaly detection,
// template training and the OCR model list.
#include <QString>

#include "TqLoDeviceValues.h"
#include "TqLoParamValue.h"

namespace TqLoParseUIXml {

class OperatorJudgeParamValue : public SubSourceParamValue {};

class CombinationJudgeParamValue : public SubSourceParamValue {};

class VarCalcParamValue : public ParamValue {};

class ScriptParamValue : public ParamValue {};

class RegExpRuleEditParamValue : public ParamValue {};

class EditCalibPointParamValue : public ParamValue {
public:
    QString strTranslateNode;
    QString strRotateNode;
};

class AbnormalDetectParamValue : public ParamValue {
public:
    QString strImageTypeNode; // device node of the current training image class
};

class TemplateTrainParamValue : public ParamValue {};

class OCRModelParamValue : public ParamValue {};

} // namespace TqLoParseUIXml
