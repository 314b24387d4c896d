#pragma once
// The IP configuration a camera is given, and the rules the IP dialog
// applies to it: what the PC can reach, what it proposes, and which changes
// the caller must apply. Pure functions over host-order addresses (first
// dotted octet in the most significant byte).
#include <QString>
#include <QtGlobal>

// Hand-over record between the device list panel and the IP dialog.
struct IP_CONFIG_INFO {
    quint32 nIpCfg = 0;      // in: the camera's current word; out: OXA_IP_CFG_*
    quint32 nIp = 0;         // current address; out: new address (static only)
    quint32 nSubnetMask = 0;
    quint32 nGateway = 0;
    quint32 nHostIp = 0;     // the PC adapter the camera was found on
    quint32 nHostSubnetMask = 0;
    quint8 bAddressChanged = 0; // cleared by the caller, only ever set here
    quint8 bTypeChanged = 0;
};

namespace ipconfig {

enum class Method { Static, Dhcp, LinkLocal };

// The method a current configuration word says is in use: bit 0 static,
// else bit 1 DHCP, else link-local.
Method CurrentMethod(quint32 ipCfg);

// Whether the PC adapter (hostIp/hostMask) reaches `value` taken with
// `mask`: same subnet under the adapter's mask and under `mask`.
bool IsReachable(quint32 value, quint32 mask, quint32 hostIp, quint32 hostMask);

// "a.b.c." of the adapter's address: the part the user completes.
QString NetworkPrefix(quint32 hostIp);
// "a.b.c.1 - a.b.c.254" of the adapter's network.
QString HostRange(quint32 hostIp);

// Texts the dialog's three fields start with.
struct Proposal {
    QString address;
    QString mask;
    QString gateway;
};
// For any camera: the adapter's prefix, 255.255.255.0 and the prefix's .254.
Proposal DefaultProposal(quint32 hostIp);
// For a camera on a static address: its own values, except that an address
// the PC cannot reach becomes the adapter's prefix, and a gateway the PC
// cannot reach becomes the adapter's .254 with mask 255.255.255.0.
Proposal StaticProposal(const IP_CONFIG_INFO& current);

// Writes the chosen method into `out` (and, for a static address, the three
// addresses), setting the change flags against `current`; flags are never
// cleared here.
void ApplyChoice(IP_CONFIG_INFO& out, const IP_CONFIG_INFO& current, Method method, quint32 ip = 0,
                 quint32 mask = 0, quint32 gateway = 0);

} // namespace ipconfig
