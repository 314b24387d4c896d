#include "output/LinkSettings.h"

#include <tuple>

#include "device/ModuleKinds.h"

namespace camsim {

namespace {
int64_t settingInteger(const Json::Value& v) { return v.isIntegral() || v.isBool() ? v.asInt64() : 0; }

uint16_t portOf(const Json::Value& v)
{
    const int64_t port = settingInteger(v);
    return port > 0 && port <= 0xFFFF ? uint16_t(port) : 0;
}

std::string parityName(int64_t value)
{
    switch (value) {
    case 1: return "Odd";
    case 2: return "Even";
    default: return "None";
    }
}
} // namespace

bool LinkSettings::sameEndpoint(const LinkSettings& o) const
{
    const auto key = [](const LinkSettings& s) {
        return std::tie(s.moduleId, s.kind, s.cameraIp, s.port, s.targetIp, s.stateFolder);
    };
    return key(*this) == key(o);
}

bool LinkSettings::sameAs(const LinkSettings& o) const
{
    return sameEndpoint(o) && baudRate == o.baudRate && parity == o.parity;
}

std::optional<LinkSettings> linkSettingsOf(const ModuleInstance& m, uint32_t cameraIp, const std::string& stateFolder)
{
    const ModuleKind* kind = findModuleKind(m.kind);
    if (!kind || kind->classfy != 3 || settingInteger(parameterValue(m, *kind, m.kind + "_enable")) == 0)
        return std::nullopt;
    LinkSettings s;
    s.moduleId = m.id;
    s.kind = m.kind;
    s.cameraIp = cameraIp;
    s.stateFolder = stateFolder;
    if (m.kind == "tcpserver") {
        s.port = portOf(parameterValue(m, *kind, "TcpserverPort"));
    } else if (m.kind == "tcpclient") {
        const Json::Value ip = parameterValue(m, *kind, "TcpclientServerIp");
        s.targetIp = ip.isString() ? ip.asString() : std::string();
        s.port = portOf(parameterValue(m, *kind, "TcpclientServerPort"));
    } else if (m.kind == "udp") {
        const Json::Value ip = parameterValue(m, *kind, "UdpTargetIp");
        s.targetIp = ip.isString() ? ip.asString() : std::string();
        s.port = portOf(parameterValue(m, *kind, "UdpTargetPort"));
    } else if (m.kind == "serial") {
        s.baudRate = settingInteger(parameterValue(m, *kind, "SerialBaudRate"));
        s.parity = parityName(settingInteger(parameterValue(m, *kind, "SerialParity")));
    }
    return s;
}

} // namespace camsim
