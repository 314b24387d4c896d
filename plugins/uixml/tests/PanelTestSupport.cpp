#include "PanelTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace paneltest {

int Panel::nullReports() const
{
    int n = 0;
    for (TqLoParseUIXml::Node* node : updates)
        n += node == nullptr ? 1 : 0;
    return n;
}

QStringList Panel::callsOf(const QString& operation) const
{
    QStringList out;
    for (const QString& c : device.CallLog())
        if (c.startsWith(operation + QLatin1Char('(')))
            out << c;
    return out;
}

int Panel::reportsOf(TqLoParseUIXml::Node* node) const
{
    int n = 0;
    for (TqLoParseUIXml::Node* n2 : updates)
        n += n2 == node ? 1 : 0;
    return n;
}

std::unique_ptr<Panel> MakePanel(const QString& groups, int moduleId, bool shown,
                                 const std::function<void(lotqr::test::FakeControl&)>& script)
{
    auto p = std::make_unique<Panel>();
    TqLoControlInterface::Module m;
    m.id = moduleId;
    m.name = QStringLiteral("tool");
    p->device.SetModules({m});
    p->device.SetModuleXml(QStringLiteral("tool"), QStringLiteral("<Root>%1</Root>").arg(groups));
    if (script)
        script(p->device);
    qRegisterMetaType<TqLoParseUIXml::Node*>("TqLoParseUIXml::Node*");
    p->panel = std::make_unique<TqLoSummaryParamWidget>(&p->device, moduleId, true);
    Panel* raw = p.get();
    QObject::connect(p->panel.get(), &TqLoSummaryParamWidget::sigUpdated, &p->receiver,
                     [raw](TqLoParseUIXml::Node* node) { raw->updates << node; }, Qt::QueuedConnection);
    p->panel->resize(400, 600);
    if (shown)
        p->panel->show();
    return p;
}

bool WaitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

} // namespace paneltest
