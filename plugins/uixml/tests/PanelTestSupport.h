#pragma once
// A panel over a scripted camera: one module whose UI XML the test gives,
// the spy on its reports, and waits that spin the event loop.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "TqLoParseUIXmlNode.h"
#include "TqLoSummaryParamWidget.h"
#include "lotqr/testsupport/FakeControl.h"

namespace paneltest {

struct Panel {
    lotqr::test::FakeControl device;
    std::unique_ptr<TqLoSummaryParamWidget> panel;
    // sigUpdated's nodes, received on the GUI thread as the panel receives them.
    QObject receiver;
    QList<TqLoParseUIXml::Node*> updates;

    // Null reports (whole-panel refreshes) so far.
    int nullReports() const;
    // Reports of the node so far.
    int reportsOf(TqLoParseUIXml::Node* node) const;
    // The device's calls of one operation, "Operation(args)", in order.
    QStringList callsOf(const QString& operation) const;
};

// The module `moduleId` ("tool") with the given Group elements. Shown unless
// `shown` is false.
std::unique_ptr<Panel> MakePanel(const QString& groups, int moduleId = 2, bool shown = true,
                                 const std::function<void(lotqr::test::FakeControl&)>& script = {});

// Spins the event loop until the condition holds; false after `ms`.
bool WaitFor(const std::function<bool()>& condition, int ms = 15000);

} // namespace paneltest
