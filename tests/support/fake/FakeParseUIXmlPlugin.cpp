// The fake UI-XML plugin: the scripted panels of FakeParseUIXml behind the
// plugin's interface id, so hosts load it as they load the real one.
#include <QObject>

#include "lotqr/testsupport/FakeParseUIXml.h"

class FakeParseUIXmlPlugin : public QObject, public lotqr::test::FakeParseUIXml {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ITqLoParseUIXmlInterface_iid)
    Q_INTERFACES(ITqLoParseUIXmlInterface)
};

#include "FakeParseUIXmlPlugin.moc"
