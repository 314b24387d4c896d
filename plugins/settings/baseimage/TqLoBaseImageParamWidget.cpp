#include "TqLoBaseImageParamWidget.h"

#include "ITqLoParseUIXmlInterface.h"
#include "TqLoParamAction.h"

using namespace TqLoParseUIXml;

namespace {

int HostAction(int panelAction)
{
    switch (panelAction) {
    case PARAM_ACTION_IMAGE_FROM_CURRENT:
        return 0;
    case PARAM_ACTION_ROI_EDIT_BEGIN:
        return 1;
    case PARAM_ACTION_ROI_SHOW:
        return 2;
    case PARAM_ACTION_ROI_UPDATED:
        return 3;
    case PARAM_ACTION_ROI_SHAPE_SELECTED:
        return 4;
    case PARAM_ACTION_ROI_EDIT_END:
        return 5;
    case PARAM_ACTION_IMAGE_FROM_HISTORY:
        return 6;
    case PARAM_ACTION_IMAGE_FROM_PC:
        return 7;
    case PARAM_ACTION_TEST_RUN_START:
        return 8;
    case PARAM_ACTION_TEST_RUN_STOP:
        return 9;
    default:
        return -1;
    }
}

} // namespace

TqLoBaseImageParamWidget::TqLoBaseImageParamWidget(QWidget* parent)
    : ModuleParamPage(QStringLiteral("baseimage"), 0, parent)
{
}

void TqLoBaseImageParamWidget::SetActionCallback(ToolBoxActionCallback fn, void* pUser)
{
    actionCallback = fn;
    callbackUser = pUser;
}

void TqLoBaseImageParamWidget::PanelBuilt()
{
    Parser()->SetNodeRelation(Panel(), QStringLiteral("BaseimageSubFixtureEnable"), QVariant(0),
                              {QStringLiteral("BaseimageFixtureEnableTip")});
}

void TqLoBaseImageParamWidget::onParamChanged(int nAction, Node* pNode)
{
    if (!actionCallback)
        return;
    const int code = HostAction(nAction);
    if (code >= 0)
        actionCallback(code, pNode, callbackUser);
}
