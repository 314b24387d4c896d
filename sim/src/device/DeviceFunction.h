#pragma once
// One area of the camera's behaviour (modules, schemes, logs and images,
// maintenance, the scheme engine, ...): the features it adds to the
// description, the registers behind them and the device files it makes or
// takes. Each lives in its own files; DeviceFunctions.cpp lists them. A
// function registers all its features in its constructor, usually through a
// FeatureTable over its own register block (protocol/Bootstrap.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camsim/CameraOptions.h"
#include "device/DeviceFileCatalogue.h"
#include "device/DeviceMemory.h"

namespace camsim {

class CommunicationLinks;
class CurrentScheme;
struct CameraOptions;
class DescriptionWriter;
class DeviceFunction;
class FileStore;
class ImageSource;

// What the camera lends its functions. Everything here outlives them.
struct DeviceServices {
    FileStore& files;
    std::string stateFolder;
    CurrentScheme& scheme;
    ImageSource& images;
    // Sends one event to the logged-in host (see SimulatedCamera::sendEvent).
    std::function<bool(const std::string& name, bool extended, const std::string& data)> sendEvent;
    // The same later, from the camera's event thread: the caller never waits
    // for the acknowledge.
    std::function<void(const std::string& name)> postEvent;
    // The current text of "FileAccessName".
    std::function<std::string()> accessName;
    // Every function of the camera, so that one can find another.
    const std::vector<std::unique_ptr<DeviceFunction>>* functions = nullptr;
    // What the camera was started with (identity, series, ...),
    // and its fault switches now.
    const CameraOptions* options = nullptr;
    std::function<FaultSwitches()> faults;
    // The login password and the host that holds the camera, for maintenance:
    // checks an MD5 text against the password, puts the factory password
    // back, and lets the holder go as a restart of the camera would.
    std::function<bool(const std::string& digest)> checkPassword;
    std::function<void()> restoreFactoryPassword;
    std::function<void()> restart;
    // The holder's session number (Privilege::session), 0 when free.
    std::function<uint64_t()> session;
    // The failure switched on for the next long scheme operation, switched
    // off by taking it (0: none).
    std::function<uint32_t()> takeSchemeOperationFailure;
    // The communication modules' endpoints (null when the camera has none).
    CommunicationLinks* links = nullptr;

    template <class T>
    T* find() const
    {
        for (const auto& f : *functions)
            if (auto* t = dynamic_cast<T*>(f.get()))
                return t;
        return nullptr;
    }
};

class DeviceFunction {
public:
    virtual ~DeviceFunction() = default;

    // The category that lists the function's features under "Root".
    virtual std::string category() const = 0;
    // The category node and the nodes of its features.
    virtual void describe(DescriptionWriter& x) const = 0;
    virtual void map(DeviceMemory& memory) = 0;
    // Milliseconds a write to `address` takes (0: quick or not ours).
    virtual uint32_t expectedWriteTime(uint32_t /*address*/) const { return 0; }

    // A device file is opened for reading: the bytes when this function makes
    // that file, nothing to let the file store answer.
    virtual std::optional<std::vector<uint8_t>> produceFile(const DeviceFileKind& /*kind*/,
                                                            const std::string& /*accessName*/)
    {
        return std::nullopt;
    }
    // A device file was written whole by the host. A non-zero GVCP status
    // refuses it (the file is then not stored).
    virtual uint16_t takeFile(const DeviceFileKind& /*kind*/, const std::string& /*accessName*/,
                              const std::vector<uint8_t>& /*bytes*/)
    {
        return 0;
    }
    // The host lost the control privilege (logout, heartbeat lapse, reset).
    virtual void privilegeLost() {}
};

// The camera's functions, in the order their categories appear.
std::vector<std::unique_ptr<DeviceFunction>> makeDeviceFunctions(DeviceServices& services);

} // namespace camsim
