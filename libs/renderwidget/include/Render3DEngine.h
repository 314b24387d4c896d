#pragma once
// The render widget's 3-D engine: one process-wide object over the 3-D
// role's run-time binding, serialising every renderer call. It refuses
// remote sessions and views larger than 1920 x 5000. Without a renderer
// library every call ends with RuntimeLibraryBinding::kEntryMissing.
#include <memory>
#include <mutex>

#include "BXRRenderWidgetDefine.h"
#include "BXRRenderWidgetExport.h"

class RuntimeLibraryBinding;

class BXR_RENDERWIDGET_EXPORT Render3DEngine {
public:
    static constexpr int kRefused = RENDER_WIDGET_NOT_SUPPORTED;       // remote session
    static constexpr int kNoRenderer = RENDER_WIDGET_INVALID_ARGUMENT; // no binding, view too large, parameter refused
    static constexpr int kMaxWidth = 1920;
    static constexpr int kMaxHeight = 5000;

    // The process-wide engine, made on first use; null when it cannot be.
    static Render3DEngine* Instance();
    // Whether the process runs in a remote session: never here. Test seam.
    static void SetRemoteSessionForTesting(bool remote);

    Render3DEngine();
    ~Render3DEngine();
    Render3DEngine(const Render3DEngine&) = delete;
    Render3DEngine& operator=(const Render3DEngine&) = delete;

    // A second create on the bound window succeeds without a new view.
    int CreateView(void* window, int width, int height);
    // The bound window stays recorded.
    void DestroyView();
    int Resize(int width, int height);
    // Data format 3 when format3, else 1.
    int UpdateData(const void* data, int length, bool format3);
    void ResetCamera();
    // "Rate" is refused with kNoRenderer.
    int SetParam(const char* name, const char* value);
    int GetParam(const char* name, char* value);

private:
    void* m_window = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<RuntimeLibraryBinding> m_renderer;
    std::mutex m_mutex;
};
