#include "TqLoParseUIXmlInterface.h"

#include "TqLoModelState.h"
#include "TqLoOneParamWidget.h"
#include "TqLoParseUIXmlNode.h"
#include "TqLoRoiTypeData.h"
#include "TqLoSummaryParamWidget.h"

using TqLoParseUIXml::Node;

namespace {
TqLoSummaryParamWidget* PanelOf(ZEVCustomWidget* widget)
{
    return dynamic_cast<TqLoSummaryParamWidget*>(widget);
}
} // namespace

ZEVCustomWidget* TqLoParseUIXmlInterface::CreateParamWidget(TqLoControlInterface* device, int moduleId,
                                                            bool darkStyle, QWidget* parent)
{
    return new TqLoSummaryParamWidget(device, moduleId, darkStyle, parent);
}

void TqLoParseUIXmlInterface::SetFeatureTranslateMap(const QMap<QString, QStringList>& map)
{
    TqLoParseUIXml::FeatureTranslateMap() = map;
}

void TqLoParseUIXmlInterface::DestroyParamWidget(ZEVCustomWidget* widget)
{
    if (TqLoSummaryParamWidget* panel = PanelOf(widget)) {
        panel->Detach();
        panel->deleteLater();
    }
}

void TqLoParseUIXmlInterface::ApplyNodeValue(ZEVCustomWidget* widget, Node* node)
{
    if (TqLoSummaryParamWidget* panel = PanelOf(widget))
        panel->ApplyNodeValue(node);
}

bool TqLoParseUIXmlInterface::ReloadNode(ZEVCustomWidget* widget, Node* node)
{
    TqLoSummaryParamWidget* panel = PanelOf(widget);
    return panel && panel->ReloadNode(node);
}

Node* TqLoParseUIXmlInterface::FindNode(ZEVCustomWidget* widget, const QString& paramName)
{
    TqLoSummaryParamWidget* panel = PanelOf(widget);
    return panel ? panel->FindNodeByName(paramName) : nullptr;
}

void TqLoParseUIXmlInterface::SetNodeRelation(ZEVCustomWidget* widget, const QString& paramName, QVariant value,
                                              QStringList targetParamNames)
{
    if (TqLoSummaryParamWidget* panel = PanelOf(widget))
        panel->SetNodeRelation(paramName, value, targetParamNames);
}

void TqLoParseUIXmlInterface::SetRunningState(ZEVCustomWidget* widget, bool running)
{
    if (TqLoSummaryParamWidget* panel = PanelOf(widget))
        panel->SetRunningState(running);
}

ROITypeData* TqLoParseUIXmlInterface::CreateRoiTypeData(int roiType)
{
    return ::CreateRoiTypeData(roiType);
}

void TqLoParseUIXmlInterface::ActivateDefaultRoi(ZEVCustomWidget* widget)
{
    if (TqLoSummaryParamWidget* panel = PanelOf(widget))
        for (TqLoOneParamWidget* editor : panel->Editors())
            editor->ActivateDefaultRoi();
}

QWidget* TqLoParseUIXmlInterface::GetCodeWindow(ZEVCustomWidget* widget)
{
    if (TqLoSummaryParamWidget* panel = PanelOf(widget))
        for (TqLoOneParamWidget* editor : panel->Editors())
            if (QWidget* w = editor->GetCodeWindow())
                return w;
    return nullptr;
}

void TqLoParseUIXmlInterface::SetModuleResult(ZEVCustomWidget* widget, const QVector<DISPLAY_ITEM>& displayItems)
{
    if (TqLoSummaryParamWidget* panel = PanelOf(widget))
        for (TqLoOneParamWidget* editor : panel->Editors())
            editor->SetModuleResult(displayItems);
}

void TqLoParseUIXmlInterface::SetActionCallback(ZEVCustomWidget* widget, ParamActionCallback fn, void* user)
{
    if (TqLoSummaryParamWidget* panel = PanelOf(widget))
        panel->SetActionCallback(fn, user);
}
