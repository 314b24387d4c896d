#include "TqLoTrainingEditors.h"

#include "TqLoEditingValues.h"
#include "TqLoParseUIXmlNode.h"

using namespace TqLoParseUIXml;

void TqLoTemplateTrainParamWidget::SetButtonsEnabled(bool)
{
    // No training buttons yet.
}

TqLoAbnModelParamWidget::TqLoAbnModelParamWidget(Node* pNode, int bDarkStyle, QWidget* parent)
    : TqLoOneParamWidget(pNode, bDarkStyle, parent)
{
    if (auto* value = pNode->valueAs<AbnormalDetectParamValue>())
        value->strImageTypeNode = QStringLiteral("AnomalyDetectGetNowTarinImgType");
    pNode->bWaitForFinish = true;
}
