#include "AppGlobals.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>
#include <cstring>

#include "ITqLoListen.h"
#include "ListenRegistry.h"
#include "TqLoControlInterface.h"
#include "TqLoControlManager.h"

namespace {

std::atomic<int> g_currentCameraId{-1};
std::atomic<int> g_multiCameraMode{0};
// Read by the render threads' mask building as well.
std::atomic<int> g_currentModuleId{-2};
std::atomic<int> g_previewToolsState{0};
int g_runState = RUN_MODE_STOP;
int g_renderMode = 0;
int g_savedRenderMode = 0;
int g_multiFrameCount = 0;
int g_clientMode = 0;
QWidget* g_mainWindow = nullptr;

IfModuleStatusMap& ifModuleStatuses()
{
    static IfModuleStatusMap instance;
    return instance;
}

struct CameraStates {
    QMutex mutex;
    QHash<int, quint16> states;
};

CameraStates& cameraStates()
{
    static CameraStates instance;
    return instance;
}

} // namespace

int GetCurrentCameraId() { return g_currentCameraId.load(); }
void SetCurrentCameraId(int cameraId) { g_currentCameraId.store(cameraId); }
int GetRunState() { return g_runState; }
void SetRunState(int state) { g_runState = state; }
int GetRenderMode() { return g_renderMode; }
int GetPreviewToolsState() { return g_previewToolsState.load(); }
int IsMultiCameraMode() { return g_multiCameraMode.load(); }
void SetMultiCameraMode(int mode) { g_multiCameraMode.store(mode); }
int GetMultiFrameCount() { return g_multiFrameCount; }
void SetMultiFrameCount(int count) { g_multiFrameCount = count; }
int GetClientMode() { return g_clientMode; }
void SetClientMode(int mode) { g_clientMode = mode; }
QWidget* GetMainWindow() { return g_mainWindow; }
void SetMainWindow(QWidget* window) { g_mainWindow = window; }
int GetCurrentModuleId() { return g_currentModuleId.load(); }
IfModuleStatusMap& GetIfModuleStatusMap() { return ifModuleStatuses(); }
void SetIfModuleStatusMap(const IfModuleStatusMap& statuses) { ifModuleStatuses() = statuses; }

quint16 GetCameraState(int cameraId)
{
    CameraStates& states = cameraStates();
    QMutexLocker lock(&states.mutex);
    return states.states[cameraId];
}

void SetCameraState(int cameraId, const quint16* state)
{
    if (!state)
        return;
    CameraStates& states = cameraStates();
    QMutexLocker lock(&states.mutex);
    states.states[cameraId] = *state;
}

quint16 ToCameraState(const CameraRunState& state)
{
    const unsigned char bytes[2] = {state.testImageMode, state.running};
    quint16 stored = 0;
    std::memcpy(&stored, bytes, sizeof stored);
    return stored;
}

CameraRunState FromCameraState(quint16 state)
{
    unsigned char bytes[2];
    std::memcpy(bytes, &state, sizeof bytes);
    CameraRunState flags;
    flags.testImageMode = bytes[0];
    flags.running = bytes[1];
    return flags;
}

void SetCurrentModuleId(int id)
{
    if (g_currentModuleId.exchange(id) == id)
        return;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_CURRENT_MODULE_CHANGED, nullptr);
    if (id < 0)
        return;
    TqLoControlManager* registry = TqLoControlManager::Instance();
    if (TqLoControlInterface* control = registry ? registry->FindControl(-1) : nullptr)
        control->SetCurrentModule(id);
}

void SetRenderMode(int mode, bool flag)
{
    if (mode == g_renderMode)
        return;
    g_renderMode = mode;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RENDER_MODE_CHANGED, &flag);
}

int SaveRenderMode()
{
    g_savedRenderMode = g_renderMode;
    return g_savedRenderMode;
}

void RestoreRenderMode()
{
    if (g_savedRenderMode == g_renderMode)
        return;
    g_renderMode = g_savedRenderMode;
    bool flag = true;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_RENDER_MODE_CHANGED, &flag);
}

void SetPreviewToolsState(int state)
{
    if (g_previewToolsState.exchange(state) == state)
        return;
    ListenRegistry::GetInstance()->Broadcast(NOTIFY_PREVIEW_TOOLS_STATE, nullptr);
}

QString FormatRichText(const QString& text, const QString& color, int pixelSize)
{
    // One pass, so a text holding "%4" is not itself substituted.
    return QStringLiteral("<span style=\" color:%1; font-size:%2px;font-family:%4\">%3</span>")
        .arg(color, QString::number(pixelSize), text, QStringLiteral("Microsoft YaHei"));
}
