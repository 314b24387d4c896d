// A plugin in the control plugin's place that offers another interface.
#include <QObject>
#include <QtPlugin>

class WrongIdPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.zevnautics.lotqr.NotTheControlPlugin")
};

#include "WrongIdPlugin.moc"
