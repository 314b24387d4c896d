#pragma once
// Socket steps the communication endpoints share.
#include <netinet/in.h>

#include <cstdint>
#include <optional>
#include <string>

#include "net/Socket.h"
#include "output/LinkReason.h"

namespace camsim {

// The kernel's own buffer for a peer's texts, beside the queue's budget.
inline constexpr int kPeerSendBuffer = 64 * 1024;

std::string endpointText(const sockaddr_in& address);
// A non-blocking listener on ip:port; invalid, with the reason, when the port is taken.
net::Fd listeningSocket(uint32_t ip, uint16_t port, LinkReason* reason);
// A non-blocking socket of `type` bound to ip (any port); invalid with the reason.
net::Fd boundSocket(int type, uint32_t ip, LinkReason* reason);
// A connected stream's options: no delay, a bounded send buffer.
void tuneStream(int fd);
// "a.b.c.d" of a target, else none.
std::optional<uint32_t> targetAddress(const std::string& text);

} // namespace camsim
