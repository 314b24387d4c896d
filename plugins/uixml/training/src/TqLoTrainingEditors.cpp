#include "TqLoTrainingEditors.h"

#include "TqLoEditingValues.h"
#include "TqLoParseUIXmlNode.h"

using namespace TqLoParseUIXml;

void TqLoTemplateTrainParamWidget::SetButtonsEnabled(bool)
{
    // No training buttons yet.
}
