#pragma once
// The libraries the render widget binds at run time instead of linking:
// the 3-D renderers and the camera SDK's image encoder. Each is loaded by
// absolute path from the application directory (never from the working
// directory or the search path), each entry looked up on its first use;
// a library or entry that is missing is tried again next time. Without
// them every call answers kEntryMissing and the 2-D road is unaffected.
#include <string>

#include "BXRRenderWidgetDefine.h"
#include "BXRRenderWidgetExport.h"

// Names of the point-cloud parameters, each value passed as text.
namespace PointCloudParam {
constexpr const char* kRate = "Rate";                          // integer
constexpr const char* kUserMaxZ = "UserMaxZ";                  // integer
constexpr const char* kUserMinZ = "UserMinZ";                  // integer
constexpr const char* kColorRangeType = "ColorRangeType";      // integer
constexpr const char* kExpanRatio = "ExpanRatio";              // integer
constexpr const char* kNoisePercentUp = "NoisePercent_Up";     // decimal
constexpr const char* kNoisePercentDown = "NoisePercent_Down"; // decimal
constexpr const char* kLineNum = "LineNum";                    // integer
constexpr const char* kIsSaveImage = "IsSaveImage";            // integer
}  // namespace PointCloudParam

class BXR_RENDERWIDGET_EXPORT RuntimeLibraryBinding {
public:
    enum Role { Role3D, RoleSdk };

    // A missing library or entry, or an engine type that is neither 0 nor 1.
    static constexpr int kEntryMissing = 0x9001000;
    // The engine offers no such entry.
    static constexpr int kEntryNotOffered = 0x9002000;
    // Bytes GetParam may write into its value buffer, terminator included.
    static constexpr int kParamValueSize = 256;

    // The 3-D role loads both renderers and drives the Kestrel engine; the
    // SDK role loads the camera SDKs and has engine type 0.
    explicit RuntimeLibraryBinding(Role role);

    int EngineType() const { return m_engineType; }

    int CreateHandle(void* window, unsigned width, unsigned height);
    int DestroyHandle();
    int ResizeWindow(unsigned width, unsigned height);
    int UpdateData(unsigned format, const char* data, unsigned length, void* info, int count, void* extra);
    int SetParam(const char* name, const char* value);
    // Writes at most kParamValueSize bytes into value.
    int GetParam(const char* name, char* value);
    int ResetCamera();

    // The camera SDK's TQ_CC_SaveImage with the encoder's request record.
    static int SaveImageThroughSdk(void* request);

    // The folder libraries are loaded from; empty means the folder of the
    // running program. Test seam.
    static void SetLibraryFolder(const std::string& folder);
    // Forgets loaded libraries and entries (never unloading them), so a
    // test can bind a folder of its own. Test seam.
    static void ForgetLibrariesForTesting();

private:
    void* m_handle = nullptr;  // the engine's handle, filled by its create entry
    int m_engineType;
};
