// A tool box plugin that does nothing, for the plugin getter's tests.
#include <QObject>

#include "lotqr/testsupport/StubToolBox.h"

class FakeToolBoxPlugin : public QObject, public lotqr::test::StubToolBox {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ITqLoToolBoxInterface_iid)
    Q_INTERFACES(ITqLoToolBoxInterface)
};

#include "FakeToolBoxPlugin.moc"
