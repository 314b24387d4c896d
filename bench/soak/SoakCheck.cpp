// A soak of the client's device road under LeakSanitizer: many login/logout
// cycles of a control object (the TqLoControl plugin, the interface factory,
// the smart camera plugin and the SDK) and many open/pass/close cycles of a
// device enumerator with its camera interface, against a simulated camera in
// this process. Open file descriptors, threads and resident memory are
// printed before, after a warm-up and at the end; descriptors or threads
// that grow after the warm-up fail the run, and LeakSanitizer reports what
// was never freed when the program ends. Resident memory is shown, not
// judged: the sanitizer's allocator keeps freed pages, and the camera in this
// process notes every login in its operation log. Run inside a private
// network namespace:
//   scripts/netns-exec build/bench/soak_check [cycles, default 1000]
#include <QCoreApplication>
#include <QPluginLoader>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>

#include "CCamInterface.h"
#include "OxaCamDefine.h"
#include "OxaDevicesEnum.h"
#include "OxaInterface.h"
#include "TqLoControlPluginInterface.h"
#include "camsim/SimulatedCamera.h"
#include "lotqr/testsupport/ProcessFootprint.h"

namespace {

constexpr const char* kSerial = "SIMSOAK";
constexpr const char* kPassword = "Soak-Pass-1";
constexpr int kCameraInterface = 2;
constexpr int kWarmUpCycles = 10;
constexpr auto kPassWait = std::chrono::seconds(10);

using lotqr::test::ProcessFootprint;

void Print(const char* when, const ProcessFootprint& f)
{
    std::printf("  %-22s %5d descriptors %4d threads %8ld KiB resident\n", when, f.descriptors, f.threads,
                f.residentKiB);
}

// Runs `cycle` `count` times; false when a cycle fails or the descriptors or
// threads grew after the warm-up.
bool Soak(const char* name, int count, const std::function<bool(int)>& cycle)
{
    std::printf("%s, %d cycles:\n", name, count);
    Print("before", ProcessFootprint::Now());
    ProcessFootprint warm;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        if (!cycle(i)) {
            std::printf("  cycle %d failed\n", i);
            return false;
        }
        if (i + 1 == std::min(kWarmUpCycles, count)) {
            warm = ProcessFootprint::Now();
            Print("after the warm-up", warm);
        }
    }
    const ProcessFootprint end = ProcessFootprint::Now();
    Print("at the end", end);
    std::printf("  %.1f ms per cycle\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / count);
    const bool steady = end.NoMoreThan(warm);
    if (!steady)
        std::printf("  GROWTH after the warm-up\n");
    return steady;
}

bool FindCamera(OXA_STRUCT_DEVICE_INFO* device)
{
    CInterface* object = nullptr;
    if (OxaCreateInstance(kCameraInterface, &object) != 0 || !object)
        return false;
    auto* camera = dynamic_cast<CCamInterface*>(object);
    OXA_STRUCT_CAMERA_INFO_LIST list{};
    bool found = false;
    if (camera && camera->EnumDevices(OXA_TLAYER_VS, &list, 0) == 0)
        for (uint32_t i = 0; i < list.nDeviceNum && !found; ++i)
            if (std::strncmp(list.pDeviceInfo[i]->chSerialNumber, kSerial, sizeof list.pDeviceInfo[i]->chSerialNumber) == 0) {
                *device = OXA_STRUCT_DEVICE_INFO{};
                device->nDeviceID = 1;
                device->stCameraInfo = *list.pDeviceInfo[i];
                found = true;
            }
    OxaReleaseInstance(object);
    return found;
}

// One control object per session, as the program's registry makes them.
bool LoginCycle(TqLoControlPluginInterface* plugin, const OXA_STRUCT_DEVICE_INFO& device)
{
    TqLoControlInterface* control = nullptr;
    if (!plugin->CreateControl(&control, device.nDeviceID) || !control)
        return false;
    OXA_STRUCT_DEVICE_INFO info = device;
    control->SetDeviceInfo(&info);
    const bool ok = control->Login("admin", kPassword) && control->Logout();
    if (!ok)
        std::printf("  login cycle: 0x%08X %s\n", control->GetLastErrorCode(),
                    control->GetLastErrorString().toLocal8Bit().constData());
    plugin->ReleaseControl(control);
    return ok;
}

// Waits for the end of an enumerator's pass.
struct PassEnd {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool sawCamera = false;
    static void OnEvent(OXA_STRUCT_NETWORK_EVENT*, OXA_STRUCT_DEVICE_INFO* device, int event, int, void* user)
    {
        auto* self = static_cast<PassEnd*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        if (device && (event == OXA_DEVICESENUM_NEW_DEVICE || event == OXA_DEVICESENUM_UPDATE_DEVICE))
            self->sawCamera = self->sawCamera || std::strncmp(device->stCameraInfo.chSerialNumber, kSerial, 16) == 0;
        if (event == OXA_DEVICESENUM_ENUM_END) {
            self->done = true;
            self->ended.notify_all();
        }
    }
};

bool EnumeratorCycle()
{
    void* handle = nullptr;
    if (OXA_DEVICESENUM_Create(&handle, kCameraInterface, OXA_TLAYER_VS, false) != 0)
        return false;
    PassEnd pass;
    OXA_DEVICESENUM_RegisterEventSink(handle, &PassEnd::OnEvent, &pass);
    bool ok = OXA_DEVICESENUM_UpdateOnce(handle, 1) == 0;
    {
        std::unique_lock<std::mutex> lock(pass.mutex);
        ok = ok && pass.ended.wait_for(lock, kPassWait, [&] { return pass.done; }) && pass.sawCamera;
    }
    return OXA_DEVICESENUM_Destroy(handle) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    camsim::CameraOptions options;
    options.bindAddress = "127.0.0.2";
    options.serial = kSerial;
    options.password = kPassword;
    camsim::SimulatedCamera camera(options);
    std::string error;
    if (!camera.start(&error)) {
        std::fprintf(stderr, "simulated camera: %s\n", error.c_str());
        return 2;
    }
    QPluginLoader loader(QStringLiteral(LOTQR_BENCH_APP_DIR "/plugins/libTqLoControl.so"));
    auto* plugin = qobject_cast<TqLoControlPluginInterface*>(loader.instance());
    OXA_STRUCT_DEVICE_INFO device{};
    if (!plugin || !FindCamera(&device)) {
        std::fprintf(stderr, "no control plugin or no camera: %s\n", loader.errorString().toLocal8Bit().constData());
        return 2;
    }
    const bool logins = Soak("login/logout through the control object", cycles,
                             [&](int) { return LoginCycle(plugin, device); });
    const bool enumerators = Soak("device enumerator open, pass, close", cycles, [](int) { return EnumeratorCycle(); });
    camera.stop();
    std::printf("%s\n", logins && enumerators ? "steady" : "FAILED");
    return logins && enumerators ? 0 : 1;
}
