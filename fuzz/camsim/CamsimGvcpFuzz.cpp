// Datagrams a host sends to the simulated camera's control channels. The
// input is a list of datagrams, each a selector byte (bit 0: the second
// channel), a big-endian 16-bit length and the bytes. The camera must answer
// a register read after them. FORCEIP is left out: it moves the camera away
// from the address the next input reaches it at.
#include <algorithm>
#include <cstdint>

#include "CameraUnderTest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace camsim::test;
    auto& camera = fuzzsupport::CameraUnderTest::Get();
    camera.HoldPrivilege();
    GvcpTestClient& host = camera.host();
    size_t at = 0;
    for (int sent = 0; sent < 8 && size - at >= 3; ++sent) {
        const uint8_t selector = data[at];
        const size_t length = std::min<size_t>(size_t(data[at + 1]) << 8 | data[at + 2], size - at - 3);
        const Bytes datagram(data + at + 3, data + at + 3 + length);
        at += 3 + length;
        if (datagram.size() >= 4 && be16(datagram.data() + 2) == 0x0004)
            continue;
        host.send(ipv4(fuzzsupport::CameraUnderTest::kAddress), selector & 1 ? 3976 : 3966, datagram);
    }
    camera.Settle();
    return 0;
}
