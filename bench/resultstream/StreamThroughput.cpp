// Result frames of 64 KiB, 1 MiB and 5 MiB from a camera peer through the
// stream server to a reader (GetFrameTimeout + ReleaseFrame), beside a bare
// loopback TCP stream of the same frames read into one buffer. Frames/s,
// bytes/s and process CPU time per frame (sender included on both sides).
// Run inside a private network namespace:
//   scripts/netns-exec build/bench/sensorsdk_stream_throughput
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/socket.h>

#include <atomic>
#include <thread>
#include <vector>

#include "GVMPModule/GVMPModule.h"
#include "NetModule/TcpServerModule.h"
#include "StreamCameraPeer.h"

namespace {

using tqvs::test::StreamCameraPeer;
constexpr uint32_t kHostIp = 0x7F000001;
constexpr uint32_t kCameraIp = 0x7F000002;
constexpr uint32_t kChunk = 4096;

double CpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// Frame geometry for a payload of `bytes` (Mono8, width 1024).
struct Geometry {
    uint32_t width = 1024;
    uint32_t height;
    explicit Geometry(size_t bytes) : height(static_cast<uint32_t>((bytes - kChunk) / 1024)) {}
    uint32_t Payload() const { return width * height + kChunk; }
};

// A camera that writes frames until stopped.
class Sender {
public:
    Sender(StreamCameraPeer& peer, Geometry g) : m_thread([this, &peer, g] {
        tqvs::stream::HeaderFields f;
        f.pixelFormat = StreamCameraPeer::kMono8;
        f.width = g.width;
        f.height = g.height;
        f.payloadLength = g.Payload();
        const auto payload = StreamCameraPeer::Payload(1, g.Payload());
        for (uint64_t id = 1; !m_stop; ++id) {
            f.blockId = id;
            if (!peer.WriteHeader(f) || !peer.Write(payload))
                break;
        }
    }) {}
    ~Sender()
    {
        m_stop = true;
        m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

void Report(benchmark::State& state, size_t bytes, double cpu)
{
    const double frames = static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(frames * bytes));
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["cpu_ms/frame"] = frames > 0 ? cpu * 1000.0 / frames : 0;
}

void BM_StreamServer(benchmark::State& state)
{
    const Geometry g(static_cast<size_t>(state.range(0)));
    tqvs::GVMPModule module("bench");
    module.SetCameraIp(kCameraIp);
    if (module.SetupServer(kHostIp) != 0 || module.CreateBuffers(4, g.Payload()) != 0 || module.StartGrabbing() != 0) {
        state.SkipWithError("stream server not ready");
        return;
    }
    StreamCameraPeer peer;
    if (!peer.Connect(kCameraIp, kHostIp, module.ServerPort())) {
        state.SkipWithError("camera could not connect");
        return;
    }
    {
        Sender sender(peer, g);
        const double cpuStart = CpuSeconds();
        for (auto _ : state) {
            TQ_VS_RESULT_DATA result {};
            if (module.GetFrameTimeout(&result, 2000) != 0) {
                state.SkipWithError("no frame");
                break;
            }
            benchmark::DoNotOptimize(result.pData[result.nImageLen - 1]);
            module.ReleaseFrame(&result);
        }
        Report(state, g.Payload() + tqvs::stream::kHeaderSize, CpuSeconds() - cpuStart);
        module.Teardown(); // the sender's next write fails and it ends
    }
}

void BM_BareTcp(benchmark::State& state)
{
    const Geometry g(static_cast<size_t>(state.range(0)));
    std::atomic<int> accepted{-1};
    tqvs::CTqTcpServerModule server;
    server.SetAcceptCallback([](int socket, uint32_t, uint16_t, void* user) { *static_cast<std::atomic<int>*>(user) = socket; },
                             &accepted);
    StreamCameraPeer peer;
    if (server.Create(kHostIp, 0) != 0 || !peer.Connect(kCameraIp, kHostIp, static_cast<uint16_t>(server.GetPort()))) {
        state.SkipWithError("no connection");
        return;
    }
    while (accepted < 0)
        std::this_thread::yield();
    tqvs::Socket connection(accepted);
    std::vector<uint8_t> frame(g.Payload() + tqvs::stream::kHeaderSize);
    {
        Sender sender(peer, g);
        const double cpuStart = CpuSeconds();
        for (auto _ : state) {
            if (tqvs::CTqTcpServerModule::ReadExactly(connection.fd(), frame.data(), frame.size(), 2, 0)
                != static_cast<int>(frame.size())) {
                state.SkipWithError("short read");
                break;
            }
            benchmark::DoNotOptimize(frame.back());
        }
        Report(state, frame.size(), CpuSeconds() - cpuStart);
        connection.Close();
    }
}

} // namespace

BENCHMARK(BM_StreamServer)->Arg(64 << 10)->Arg(1 << 20)->Arg(5 << 20)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareTcp)->Arg(64 << 10)->Arg(1 << 20)->Arg(5 << 20)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
