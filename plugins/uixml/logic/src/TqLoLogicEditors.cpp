#include "TqLoLogicEditors.h"

#include "TqLoParseUIXmlNode.h"

using TqLoParseUIXml::Node;

TqLoOperatorJudgeParamWidget::TqLoOperatorJudgeParamWidget(const QMap<QString, QStringList>* pTranslateMap,
                                                           Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pTranslateMap(pTranslateMap)
{
}

bool TqLoOperatorJudgeParamWidget::IsLogicJudge() const
{
    return pNode->nWidgetKind == TqLoParseUIXml::WIDGET_KIND_LOGIC_JUDGE;
}

TqLoCombinationJudgeParamWidget::TqLoCombinationJudgeParamWidget(const QMap<QString, QStringList>* pTranslateMap,
                                                                 Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent), pTranslateMap(pTranslateMap)
{
}
