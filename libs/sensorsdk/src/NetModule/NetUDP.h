#pragma once
// A UDP endpoint that can talk through one socket per host interface, so a
// broadcast reaches cameras on every network card. Addresses are host order.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "NetModule/Socket.h"

namespace tqvs {

class NetUDP {
public:
    static constexpr size_t kMaxInterfaces = 32;

    explicit NetUDP(std::string devId = {}) : m_devId(std::move(devId)) {}

    // One socket per host interface (bound when broadcasting) plus the main
    // socket bound to `port` on any address. -1 on failure.
    int Init(bool broadcast, uint16_t port);
    // Rebinds the main socket to the host interface and connects it to the device.
    int Connect(uint32_t hostIp, uint16_t hostPort, uint32_t deviceIp, uint16_t devicePort);
    // Through the selected interface when one is selected, else the main socket.
    // Bytes sent, 0 when the selected interface is unknown, negative on failure.
    int Send(const void* data, size_t length, uint32_t ip, uint16_t port);
    // Sends on every interface (or only the one with `interfaceFilter`'s IP)
    // and rewinds the receive cursor. The last send's result.
    int SendAll(const void* data, size_t length, uint32_t ip, uint16_t port, uint32_t interfaceFilter);
    // Datagram length (it may exceed `size` when the datagram was cut: callers
    // treat that as malformed), 0 on timeout, -1 unknown interface, -2 wait
    // failed, -3 receive failed. A raised `wake` ends the wait as a timeout does.
    int Receive(void* buffer, size_t size, uint32_t* senderIp, uint16_t* senderPort, uint32_t timeoutUs,
                const WakeSignal* wake = nullptr);
    // The same receive on the send socket for its one waiter, without a wake:
    // a single blocking call (deadline and datagram in one wake-up) where a
    // wake needs a poll beside it. Shutdown() ends it instead. The deadline,
    // the socket's receive timeout, may end a kernel tick late, never early.
    int ReceiveBlocking(void* buffer, size_t size, uint32_t timeoutUs);
    // Ends the blocking receive under way and every later receive at once,
    // for good: for an endpoint that is being closed.
    void Shutdown();
    // Reads the interfaces in turn from the cursor, moving on after `timeoutUs`
    // of silence; 0 once every interface was silent. `interfaceIp` filters
    // when nonzero and returns the receiving interface.
    int ReceiveAny(void* buffer, size_t size, uint32_t* senderIp, uint16_t* senderPort,
                   uint32_t* interfaceIp, uint32_t timeoutUs);

    std::vector<uint32_t> Interfaces() const;
    void SelectInterface(uint32_t ip) { m_selectedIp = ip; }
    uint32_t SelectedInterface() const { return m_selectedIp; }
    uint32_t LocalIp() const { return m_localIp; }
    uint16_t LocalPort() const { return m_localPort; }
    void Close();

private:
    struct Interface {
        Socket socket;
        uint32_t ip = 0;
    };
    // The interface sockets, or the main socket alone when there are none.
    std::vector<std::pair<const Socket*, uint32_t>> Endpoints() const;
    const Socket* SendSocket() const;
    Socket* SendSocket() { return const_cast<Socket*>(std::as_const(*this).SendSocket()); }
    static int ReceiveOn(const Socket& socket, void* buffer, size_t size, uint32_t* senderIp,
                         uint16_t* senderPort, uint32_t timeoutUs, int wakeFd = -1);

    std::string m_devId;
    Socket m_main;
    uint32_t m_localIp = 0;
    uint16_t m_localPort = 0;
    uint32_t m_peerIp = 0; // the main socket's connected peer, when m_peerPort is set
    uint16_t m_peerPort = 0;
    std::vector<Interface> m_interfaces;
    uint32_t m_selectedIp = 0;
    size_t m_cursor = 0;
};

} // namespace tqvs
