#include "device/NetworkSettings.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "net/Socket.h"

namespace camsim {

namespace {
constexpr const char* kNetworkStateFile = "network.json";

QString networkStatePath(const std::string& folder)
{
    return QDir(QString::fromStdString(folder)).filePath(kNetworkStateFile);
}

uint32_t keptAddress(const QJsonObject& o, const char* key)
{
    return net::parseIpv4(o.value(QLatin1String(key)).toString().toStdString()).value_or(0);
}
} // namespace

NetworkSettings NetworkSettings::load(const std::string& folder)
{
    NetworkSettings s;
    QFile f(networkStatePath(folder));
    if (!f.open(QIODevice::ReadOnly))
        return s;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    s.userId = o.value(QLatin1String("userId")).toString().toStdString();
    s.ip = keptAddress(o, "address");
    s.mask = keptAddress(o, "mask");
    s.gateway = keptAddress(o, "gateway");
    const QJsonValue config = o.value(QLatin1String("ipConfig"));
    if (config.isDouble() && config.toDouble() >= 0)
        s.ipConfig = uint32_t(config.toDouble());
    return s;
}

bool NetworkSettings::save(const std::string& folder) const
{
    QJsonObject o;
    o.insert(QLatin1String("userId"), QString::fromStdString(userId));
    if (ip != 0) {
        o.insert(QLatin1String("address"), QString::fromStdString(net::ipText(ip)));
        o.insert(QLatin1String("mask"), QString::fromStdString(net::ipText(mask)));
        o.insert(QLatin1String("gateway"), QString::fromStdString(net::ipText(gateway)));
    }
    if (ipConfig)
        o.insert(QLatin1String("ipConfig"), double(*ipConfig));
    QSaveFile f(networkStatePath(folder));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(o).toJson());
    return f.commit();
}

} // namespace camsim
