#include "IpConfigRules.h"

#include "OxaCamDefine.h"
#include "ZevTools.h"

namespace ipconfig {

namespace {

constexpr quint32 kStaticBit = 0x1;
constexpr quint32 kDhcpBit = 0x2;
constexpr quint32 kClassCMask = 0xFFFFFF00u;
constexpr quint32 kLastHost = 254;

quint32 WithLastOctet(quint32 address, quint32 octet)
{
    return (address & kClassCMask) | octet;
}

} // namespace

Method CurrentMethod(quint32 ipCfg)
{
    if (ipCfg & kStaticBit)
        return Method::Static;
    return (ipCfg & kDhcpBit) ? Method::Dhcp : Method::LinkLocal;
}

bool IsReachable(quint32 value, quint32 mask, quint32 hostIp, quint32 hostMask)
{
    return (value & hostMask) == (hostIp & hostMask) && (value & mask) == (hostIp & mask);
}

QString NetworkPrefix(quint32 hostIp)
{
    const QString network = TQRInterface::numIP2StrIP(WithLastOctet(hostIp, 0));
    return network.left(network.lastIndexOf(QLatin1Char('.')) + 1);
}

QString HostRange(quint32 hostIp)
{
    const QString prefix = NetworkPrefix(hostIp);
    return QStringLiteral("%1%2 - %3%4").arg(prefix, QStringLiteral("1"), prefix, QString::number(kLastHost));
}

Proposal DefaultProposal(quint32 hostIp)
{
    const QString prefix = NetworkPrefix(hostIp);
    return {prefix, TQRInterface::numIP2StrIP(kClassCMask), prefix + QString::number(kLastHost)};
}

Proposal StaticProposal(const IP_CONFIG_INFO& current)
{
    quint32 mask = current.nSubnetMask;
    quint32 gateway = current.nGateway;
    const bool addressReachable = IsReachable(current.nIp, mask, current.nHostIp, current.nHostSubnetMask);
    if (!IsReachable(gateway, mask, current.nHostIp, current.nHostSubnetMask)) {
        gateway = WithLastOctet(current.nHostIp, kLastHost);
        mask = kClassCMask;
    }
    return {addressReachable ? TQRInterface::numIP2StrIP(current.nIp) : NetworkPrefix(current.nHostIp),
            TQRInterface::numIP2StrIP(mask), TQRInterface::numIP2StrIP(gateway)};
}

void ApplyChoice(IP_CONFIG_INFO& out, const IP_CONFIG_INFO& current, Method method, quint32 ip, quint32 mask,
                 quint32 gateway)
{
    const quint32 cur = current.nIpCfg;
    switch (method) {
    case Method::Static:
        out.nIpCfg = OXA_IP_CFG_STATIC;
        if (!(cur & kStaticBit))
            out.bTypeChanged = 1;
        out.nIp = ip;
        out.nSubnetMask = mask;
        out.nGateway = gateway;
        if (ip != current.nIp || mask != current.nSubnetMask || gateway != current.nGateway)
            out.bAddressChanged = 1;
        return;
    case Method::Dhcp:
        out.nIpCfg = OXA_IP_CFG_DHCP;
        if ((cur & kStaticBit) || !(cur & kDhcpBit))
            out.bTypeChanged = 1;
        return;
    case Method::LinkLocal:
        out.nIpCfg = OXA_IP_CFG_LLA;
        if (cur & (kStaticBit | kDhcpBit))
            out.bTypeChanged = 1;
        return;
    }
}

} // namespace ipconfig
