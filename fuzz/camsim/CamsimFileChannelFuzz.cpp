// What a host sends on the simulated camera's device-file channel: the input
// goes out on a fresh connection as it is, the host's side is then closed,
// and the camera must answer and close its side within the deadline.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "CameraUnderTest.h"

namespace {

class Connection {
public:
    explicit Connection(uint16_t port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(camsim::test::ipv4("127.0.0.1"));
        sockaddr_in camera{};
        camera.sin_family = AF_INET;
        camera.sin_port = htons(port);
        camera.sin_addr.s_addr = htonl(camsim::test::ipv4(fuzzsupport::CameraUnderTest::kAddress));
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
            || !Connect(camera))
            fuzzsupport::CameraUnderTest::Hung("refused the device-file connection");
    }
    // libFuzzer's timer signal can interrupt a blocking connect; the
    // connection then goes on in the background, and is waited for here
    // rather than taken for a refusal.
    bool Connect(const sockaddr_in& camera)
    {
        if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&camera), sizeof camera) == 0)
            return true;
        if (errno != EINTR && errno != EINPROGRESS)
            return false;
        pollfd writable{m_fd, POLLOUT, 0};
        int ready = 0;
        while ((ready = ::poll(&writable, 1, 10000)) < 0 && errno == EINTR) {
        }
        int error = 0;
        socklen_t length = sizeof error;
        return ready == 1 && ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }

    // Closed with a reset once the camera has closed its side: a closed
    // connection otherwise waits a minute in TIME_WAIT on its port, and a
    // thousand inputs a second run the host out of ports within the minute
    // (the camera then seemed to refuse or hang).
    ~Connection()
    {
        const linger reset{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
        ::close(m_fd);
    }

    // Sends everything while reading what comes back, so that neither side
    // waits on a full buffer; then waits for the camera to close.
    void Exchange(const uint8_t* data, size_t size)
    {
        size_t sent = 0;
        if (size == 0)
            ::shutdown(m_fd, SHUT_WR);
        bool open = true;
        while (open) {
            pollfd p{m_fd, short(POLLIN | (sent < size ? POLLOUT : 0)), 0};
            // libFuzzer's timer signal only interrupts the wait.
            const int ready = ::poll(&p, 1, fuzzsupport::CameraUnderTest::kDeadlineMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                fuzzsupport::CameraUnderTest::Hung("kept the device-file channel open");
            if (p.revents & POLLIN) {
                uint8_t answer[65536];
                open = ::recv(m_fd, answer, sizeof answer, 0) > 0;
            }
            if (open && sent < size && (p.revents & POLLOUT)) {
                const ssize_t n = ::send(m_fd, data + sent, size - sent, MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += size_t(n);
                if (sent == size)
                    ::shutdown(m_fd, SHUT_WR);
            }
        }
    }

private:
    int m_fd;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto& camera = fuzzsupport::CameraUnderTest::Get();
    camera.HoldPrivilege();
    Connection(camera.camera().fileChannelPort()).Exchange(data, size);
    return 0;
}
