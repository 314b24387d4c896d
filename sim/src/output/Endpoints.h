#pragma once
// The four kinds of communication endpoint:
// - "tcpserver" listens on the camera's address and "TcpserverPort"; every
//   client connected gets every text (at most kMaxServerPeers at a time);
// - "tcpclient" connects from the camera's address to its server, again
//   after a refusal or a drop with a back-off of 100 ms doubling to 5 s, and
//   sends while connected (texts of the runs in between go nowhere, and
//   the runs report the module as failed, not connected);
// - "udp" sends each text as one datagram from the camera's address;
// - "serial" opens a pseudo-terminal in raw mode, writes its path to the
//   log and to "<kind><id>.pty" in the state folder, and writes while a
//   reader has it open (texts of the runs in between go nowhere, as on a
//   line with nothing attached).
#include <memory>

#include "output/CommunicationEndpoint.h"

namespace camsim {

inline constexpr size_t kMaxServerPeers = 16;

std::unique_ptr<CommunicationEndpoint> makeEndpoint(const LinkSettings& settings);

std::unique_ptr<CommunicationEndpoint> makeTcpServerEndpoint(const LinkSettings& settings);
std::unique_ptr<CommunicationEndpoint> makeTcpClientEndpoint(const LinkSettings& settings);
std::unique_ptr<CommunicationEndpoint> makeUdpEndpoint(const LinkSettings& settings);
std::unique_ptr<CommunicationEndpoint> makeSerialEndpoint(const LinkSettings& settings);

} // namespace camsim
