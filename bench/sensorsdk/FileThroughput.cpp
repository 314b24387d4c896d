// Profile: the camera syncing the stored file to disk took three quarters of a
// write; in a memory state folder the camera's copies lead and the SDK is small.
// Device-file throughput through the SDK's exports against the simulated
// camera (16 and 64 MiB written and read back), beside a bare loopback TCP copy of
// the same size in the same run, and the login time from connect to ready.
// The camera keeps its state in /dev/shm when there is one, so that its disk
// does not stand in for the client's speed.
// Run inside a private network namespace: scripts/netns-exec build/bench/sensorsdk_file_throughput
#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "TqVisionSensorControl.h"
#include "camsim/SimulatedCamera.h"

namespace {

constexpr uint32_t kMiB = 64;
constexpr int kLogins = 5;
constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;
constexpr uint32_t kCopyIp = 0x7F000003;
constexpr const char* kFile = "ScriptFile";

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double MiBps(uint32_t size, double seconds) { return seconds > 0 ? (size / 1048576.0) / seconds : 0; }

// The same bytes over one loopback TCP connection, sender to receiver.
double BareTcpCopySeconds(const std::vector<uint8_t>& data)
{
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {AF_INET, 0, {htonl(kCopyIp)}, {}};
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 1) != 0
        || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    std::vector<uint8_t> sink(1 << 20);
    const auto start = Clock::now();
    std::thread receiver([&] {
        int peer = accept(listener, nullptr, nullptr);
        size_t got = 0;
        while (got < data.size()) {
            ssize_t n = recv(peer, sink.data(), sink.size(), 0);
            if (n <= 0)
                break;
            got += size_t(n);
        }
        close(peer);
    });
    int sender = socket(AF_INET, SOCK_STREAM, 0);
    if (connect(sender, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        size_t sent = 0;
        while (sent < data.size()) {
            ssize_t n = send(sender, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += size_t(n);
        }
    }
    close(sender);
    receiver.join();
    const double seconds = SecondsSince(start);
    close(listener);
    return seconds;
}

} // namespace

int main()
{
    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    options.serial = "SIMBENCH";
    options.password = "bench";
    char memoryFolder[] = "/dev/shm/lotqr-file-bench-XXXXXX";
    const bool inMemory = std::filesystem::is_directory("/dev/shm") && mkdtemp(memoryFolder);
    if (inMemory)
        options.stateFolder = memoryFolder;
    struct RemoveAtExit {
        std::string folder;
        ~RemoveAtExit()
        {
            std::error_code ignored;
            if (!folder.empty())
                std::filesystem::remove_all(folder, ignored);
        }
    } removeAtExit {inMemory ? memoryFolder : ""};
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        fprintf(stderr, "simulated camera did not start (%s); run under scripts/netns-exec\n", error.c_str());
        return 1;
    }
    TQ_VS_DEVICE_INFO info {};
    info.nCurrentIp = kCameraIp;
    info.nNetExport = kHostIp;
    void* handle = nullptr;
    if (TQ_VS_CreateHandle(&handle, &info) != 0)
        return 1;

    std::vector<double> logins;
    for (int i = 0; i < kLogins; ++i) {
        const auto start = Clock::now();
        if (TQ_VS_Login(handle, "admin", "bench") != 0) {
            fprintf(stderr, "login failed\n");
            return 1;
        }
        logins.push_back(SecondsSince(start) * 1000);
        if (i + 1 < kLogins)
            TQ_VS_Logout(handle);
    }
    std::sort(logins.begin(), logins.end());

    printf("device file through the SDK against the simulator, loopback, 1 MiB commands, camera state %s\n",
           inMemory ? "in memory" : "on disk");
    bool allMoved = true;
    for (uint32_t mib : {16u, kMiB}) {
        const uint32_t size = mib << 20;
        std::vector<uint8_t> data(size);
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = uint8_t(i * 131 + (i >> 12));
        TQ_VS_FILE_ACCESS write {};
        write.pFileName = kFile;
        write.pBuffer = data.data();
        write.nBufferSize = write.nFileSize = size;
        auto start = Clock::now();
        const int wrote = TQ_VS_FileAccessWrite(handle, &write);
        const double writeSeconds = SecondsSince(start);

        std::vector<uint8_t> back(size);
        TQ_VS_FILE_ACCESS read {};
        read.pFileName = kFile;
        read.pBuffer = back.data();
        read.nBufferSize = size;
        start = Clock::now();
        const int readBack = wrote == 0 ? TQ_VS_FileAccessRead(handle, &read) : wrote;
        const double readSeconds = SecondsSince(start);
        const double copySeconds = BareTcpCopySeconds(data);

        printf("  %3u MiB SDK file write     : ", mib);
        wrote == 0 ? printf("%8.3f s  %8.1f MiB/s\n", writeSeconds, MiBps(size, writeSeconds))
                   : printf("failed 0x%x\n", unsigned(wrote));
        printf("  %3u MiB SDK file read      : ", mib);
        readBack == 0 && back == data ? printf("%8.3f s  %8.1f MiB/s\n", readSeconds, MiBps(size, readSeconds))
                                      : printf("failed 0x%x after %.3f s\n", unsigned(readBack), readSeconds);
        printf("  %3u MiB bare loopback TCP  : %8.3f s  %8.1f MiB/s\n", mib, copySeconds, MiBps(size, copySeconds));
        if (wrote == 0 && readBack == 0 && copySeconds > 0)
            printf("  %3u MiB SDK / bare          : write %3.0f %%, read %3.0f %% of the bare MiB/s\n", mib,
                   copySeconds / writeSeconds * 100, copySeconds / readSeconds * 100);
        allMoved = allMoved && wrote == 0 && readBack == 0 && back == data;
    }
    printf("login, connect to ready, %d logins: median %.1f ms, min %.1f ms, max %.1f ms\n", kLogins,
           logins[logins.size() / 2], logins.front(), logins.back());
    TQ_VS_Logout(handle);
    TQ_VS_DestroyHandle(handle);
    return allMoved ? 0 : 1;
}
