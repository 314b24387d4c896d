#include "TqLoHisrogramGrphic.h"

#include "TmNeInterCustomHistogramGraphic.h"
#include "TqLoDeviceValues.h"
#include "TqLoInterTitleHisrogramWidget.h"
#include "TqLoParseUIXmlNode.h"

TqLoHisrogramGrphic::TqLoHisrogramGrphic(QWidget* host) : QObject(host)
{
    m_panel0 = new TqLoInterTitleHisrogramWidget(0, host);
    m_panel1 = new TqLoInterTitleHisrogramWidget(1, host);
    m_panel0->hide();
    m_panel1->hide();
}

void TqLoHisrogramGrphic::ShowHistogram(ZEVCustomWidget* panel, TqLoParseUIXml::Node* node)
{
    const auto* value = node ? node->valueAs<TqLoParseUIXml::HistDataParamValue>() : nullptr;
    TqLoInterTitleHisrogramWidget* window = value && value->nIndex != 0 ? m_panel1 : m_panel0;
    window->Graphic()->LoadHistogram(panel, node);
    window->show();
    SetPanelsEnabled(true);
}

void TqLoHisrogramGrphic::CloseHistogram(TqLoParseUIXml::Node* node)
{
    if (!node) {
        HideAll();
        return;
    }
    for (TqLoInterTitleHisrogramWidget* window : {m_panel0, m_panel1})
        if (window->Graphic()->HistogramNode() == node) {
            window->close();
            return;
        }
}

void TqLoHisrogramGrphic::SetPanelsEnabled(bool enabled)
{
    m_panel0->setEnabled(enabled);
    m_panel1->setEnabled(enabled);
}

void TqLoHisrogramGrphic::HideAll()
{
    m_panel0->CloseAndNotify();
    m_panel1->CloseAndNotify();
}
