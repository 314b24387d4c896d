#pragma once
// Editors of judgements, variable calculation, scripts and rules. Plain rows
// under their own names until they get their editing controls; the judge
// editors already keep the process-wide feature translations they look
// names up in.
#include <QMap>
#include <QStringList>

#include "TqLoOneParamWidget.h"

// Logic judge (kind 35) and condition judge (kind 36): the node's kind tells them apart.
class TqLoOperatorJudgeParamWidget : public TqLoOneParamWidget
{
public:
    TqLoOperatorJudgeParamWidget(const QMap<QString, QStringList>* pTranslateMap, TqLoParseUIXml::Node* pNode,
                                 int bDarkStyle, QWidget* parent);
    bool IsLogicJudge() const;

protected:
    const QMap<QString, QStringList>* pTranslateMap; // the live process-wide map
};

class TqLoCombinationJudgeParamWidget : public TqLoOneParamWidget
{
public:
    TqLoCombinationJudgeParamWidget(const QMap<QString, QStringList>* pTranslateMap, TqLoParseUIXml::Node* pNode,
                                    int bDarkStyle, QWidget* parent);

protected:
    const QMap<QString, QStringList>* pTranslateMap;
};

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
