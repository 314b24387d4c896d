#pragma once
// Plain socket steps the benches' bare peers share.
#include <netinet/in.h>

#include <cstddef>
#include <cstdint>

namespace benchsupport {

// Until all of `size` went, or false at an error or a closed peer.
bool SendAll(int fd, const void* data, size_t size);
bool ReceiveAll(int fd, void* data, size_t size);
void SetOption(int fd, int level, int name, int value);
// A socket of `type` bound to `ip` (host order) on a free port, `address`
// filled in; -1 when that fails.
int BoundSocket(int type, uint32_t ip, sockaddr_in& address);

} // namespace benchsupport
