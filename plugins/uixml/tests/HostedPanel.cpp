#include "HostedPanel.h"

#include <gtest/gtest.h>

#include "PanelTestSupport.h"

namespace paneltest {

using TqLoParseUIXml::Node;

void RecordingHost::Callback(int action, Node* node, void* user, TqLoControlInterface*)
{
    static_cast<RecordingHost*>(user)->actions << qMakePair(action, node);
}

void HostedPanel::draw(Node* region, std::unique_ptr<ROIBoxTypeData> box)
{
    auto* v = region->valueAs<TqLoParseUIXml::ROIParamValue>();
    v->mapShapes[ROI_TYPE_BOX].push_back(std::move(box));
    host.actions.clear();
    panel->ApplyNodeValue(region);
}

std::unique_ptr<HostedPanel> ShowHostedPanel(TqLoControlInterface* control, int moduleId)
{
    auto p = std::make_unique<HostedPanel>();
    p->panel = std::make_unique<TqLoSummaryParamWidget>(control, moduleId, true);
    HostedPanel* raw = p.get();
    QObject::connect(p->panel.get(), &TqLoSummaryParamWidget::sigUpdated, &p->receiver,
                     [raw](Node* n) { raw->firstReads += n ? 0 : 1; }, Qt::QueuedConnection);
    p->panel->SetActionCallback(&RecordingHost::Callback, &p->host);
    p->panel->resize(420, 900);
    p->panel->show();
    EXPECT_TRUE(WaitFor([&] { return raw->firstReads == 1; })) << "no first read";
    return p;
}

} // namespace paneltest
