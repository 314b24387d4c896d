#pragma once
// A panel of a camera's module with a host that records what the panel asks
// of it, as the run view would receive it; for chain tests against the
// simulated camera.
#include <QList>
#include <QObject>
#include <QPair>

#include <memory>

#include "TqLoParseUIXmlNode.h"
#include "TqLoRegionValues.h"
#include "TqLoSummaryParamWidget.h"

class TqLoControlInterface;

namespace paneltest {

// The host: what the panel asked for, in order.
struct RecordingHost {
    QList<QPair<int, TqLoParseUIXml::Node*>> actions;
    static void Callback(int action, TqLoParseUIXml::Node* node, void* user, TqLoControlInterface*);
    bool asked(int action, TqLoParseUIXml::Node* node) const { return actions.contains(qMakePair(action, node)); }
};

struct HostedPanel {
    RecordingHost host; // outlives the panel
    std::unique_ptr<TqLoSummaryParamWidget> panel;
    QObject receiver;
    // Whole-panel reads reported so far.
    int firstReads = 0;

    TqLoParseUIXml::Node* node(const char* name) const { return panel->FindNodeByName(QLatin1String(name)); }
    template <class T>
    T* editorOf(TqLoParseUIXml::Node* n) const
    {
        return dynamic_cast<T*>(panel->FindWidgetByNode(n));
    }
    template <class T>
    T* firstEditor() const
    {
        for (TqLoOneParamWidget* e : panel->Editors())
            if (auto* t = dynamic_cast<T*>(e))
                return t;
        return nullptr;
    }
    // The host draws the shape the panel asked for and applies the node.
    void draw(TqLoParseUIXml::Node* region, std::unique_ptr<ROIBoxTypeData> box);
};

// The module's panel on the camera, shown, after its first read (checked
// with gtest; the panel is returned either way).
std::unique_ptr<HostedPanel> ShowHostedPanel(TqLoControlInterface* control, int moduleId);

} // namespace paneltest
