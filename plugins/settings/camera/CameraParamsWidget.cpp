#include "CameraParamsWidget.h"

#include "ITqLoParseUIXmlInterface.h"
#include "OxaCamDefine.h"
#include "TqLoControlInterface.h"
#include "TqLoParamAction.h"
#include "TqLoParamValue.h"
#include "TqLoParseUIXmlNode.h"

using namespace TqLoParseUIXml;

namespace {

CameraParamsWidget* g_page = nullptr;

// The panel actions the host hears of, with the host's codes.
int HostAction(int panelAction)
{
    switch (panelAction) {
    case PARAM_ACTION_IO_PARAM_OPTION:
        return 0;
    case PARAM_ACTION_IMAGE_ROI_SHOW:
        return 1;
    case PARAM_ACTION_FOCUS_AREA_CHANGED:
        return 2;
    case PARAM_ACTION_AREA_HIDE:
        return 3;
    case PARAM_ACTION_FOCUS_AREA_SHOW:
        return 4;
    default:
        return -1;
    }
}

} // namespace

CameraParamsWidget::CameraParamsWidget(QWidget* parent) : ModuleParamPage(QStringLiteral("image"), -1, parent)
{
    g_page = this;
}

CameraParamsWidget::~CameraParamsWidget()
{
    g_page = nullptr;
}

CameraParamsWidget* CameraParamsWidget::Instance()
{
    return g_page;
}

void CameraParamsWidget::onParamChanged(int nAction, Node* pNode)
{
    if (!pNode)
        return;
    const int code = HostAction(nAction);
    if (code < 0)
        return;
    // A callback may change the list; this action goes to the list as it was.
    const QList<ActionCallbackEntry> callbacks = m_callbacks;
    for (const ActionCallbackEntry& entry : callbacks)
        if (entry.fn)
            entry.fn(code, pNode, entry.pUser);
}

void CameraParamsWidget::SyncTriggerDelay()
{
    ITqLoParseUIXmlInterface* parser = Parser();
    TqLoControlInterface* control = Control();
    if (!parser || !Panel() || !control)
        return;
    OXA_STRUCT_INTVALUE delay{};
    if (!control->GetIntegerNodeValue("LineTriggerDelay", &delay, true))
        return;
    // Looked up each time: the node belongs to the panel, which a rebuild replaces.
    TqLoParseUIXml::Node* node = parser->FindNode(Panel(), QStringLiteral("TriggerDelay"));
    if (!node)
        return;
    if (auto* value = node->valueAs<IntegerParamValue>()) {
        value->nValue = delay.nCurValue;
        parser->ReloadNode(Panel(), node);
    }
}
