#pragma once
// One simulated camera for the whole fuzz run, on 127.0.0.2, and the host
// that holds its control privilege from 127.0.0.1. A target that does not
// get the camera's answer within the deadline reports the camera hung.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "GvcpTestClient.h"
#include "camsim/SimulatedCamera.h"

namespace fuzzsupport {

class CameraUnderTest {
public:
    static constexpr const char* kAddress = "127.0.0.2";
    static constexpr int kDeadlineMs = 5000;

    static CameraUnderTest& Get()
    {
        static CameraUnderTest camera;
        return camera;
    }

    camsim::SimulatedCamera& camera() { return *m_camera; }
    camsim::test::GvcpTestClient& host() { return m_host; }

    // Logs the host in again: a command may have given the privilege up. A
    // command may also have changed the password, as the camera lets the
    // holder do: a camera that answers but refuses the login is started
    // afresh, with the password it began with.
    void HoldPrivilege()
    {
        if (m_host.login("admin", kPassword) == 0)
            return;
        Settle();
        Start();
        if (m_host.login("admin", kPassword) != 0)
            Hung("refused the login");
    }

    // A register read the camera must answer: every command sent before it
    // on the same channel has been dealt with.
    void Settle()
    {
        using namespace camsim::test;
        const uint16_t id = m_host.nextId();
        if (m_host.transact(ipv4(kAddress), 3966, readRegPacket(id, 0x0934), kDeadlineMs))
            return;
        // For the report: what came instead, and whether the camera answers
        // a second read (a slow camera) or not (a hung one).
        std::fprintf(stderr, "no answer to read id %u; came:", unsigned(id));
        while (auto d = m_host.receive(0))
            std::fprintf(stderr, " [port %u command 0x%04x status 0x%04x id %u]", unsigned(d->fromPort),
                         unsigned(d->command()), unsigned(d->status()), unsigned(d->ackId()));
        const auto start = std::chrono::steady_clock::now();
        const bool late = bool(m_host.transact(ipv4(kAddress), 3966, readRegPacket(m_host.nextId(), 0x0934), 4000));
        std::fprintf(stderr, "\na second read %s after %lld ms\n", late ? "answered" : "unanswered",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now() - start)
                                                .count()));
        Hung("stopped answering");
    }

    [[noreturn]] static void Hung(const char* what)
    {
        std::fprintf(stderr, "the simulated camera %s\n", what);
        std::abort();
    }

private:
    static constexpr const char* kPassword = "Fuzz-Pass-1";

    CameraUnderTest()
    {
        Start();
        m_host.target(camsim::test::ipv4(kAddress));
        HoldPrivilege();
    }

    // A camera with a state folder of its own (its first password).
    void Start()
    {
        if (m_camera)
            m_camera->stop();
        camsim::CameraOptions options;
        options.bindAddress = kAddress;
        options.serial = "FUZZ0002";
        options.password = kPassword;
        options.imageWidth = 64;
        options.imageHeight = 48;
        m_camera = std::make_unique<camsim::SimulatedCamera>(options);
        std::string error;
        if (!m_camera->start(&error)) {
            std::fprintf(stderr, "camera: %s (run inside scripts/netns-exec)\n", error.c_str());
            std::exit(1);
        }
    }

    std::unique_ptr<camsim::SimulatedCamera> m_camera;
    camsim::test::GvcpTestClient m_host{"127.0.0.1"};
};

} // namespace fuzzsupport
