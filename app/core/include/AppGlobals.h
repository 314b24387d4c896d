#pragma once
// Process-wide values that many windows read. All are GUI-thread values
// except the ones device threads read too: the current camera id, the
// multi-camera flag, the current module id and the preview tools state
// (atomics) and the camera state map (own mutex).
#include <QString>
#include <QtGlobal>

#include "IfModuleStatus.h"

class QWidget;

// What the single-camera run view is doing.
enum RunMode {
    RUN_MODE_STOP = 0,
    RUN_MODE_ONCE = 1,
    RUN_MODE_CONTINUOUS = 2,
    RUN_MODE_SINGLE_MODULE = 3,
    RUN_MODE_BASE_IMAGE = 4,
    RUN_MODE_PAUSE = 5,
};

int GetCurrentCameraId();            // -1: none
void SetCurrentCameraId(int cameraId);
int GetRunState();                   // a RunMode
void SetRunState(int state);
int GetRenderMode();
int GetPreviewToolsState();
int IsMultiCameraMode();
void SetMultiCameraMode(int mode);
int GetMultiFrameCount();
void SetMultiFrameCount(int count);
int GetClientMode();                 // device series of the current camera
void SetClientMode(int mode);
QWidget* GetMainWindow();
void SetMainWindow(QWidget* window);
int GetCurrentModuleId();            // -2 until set
// Branch-tool status by module id, read and written in place.
IfModuleStatusMap& GetIfModuleStatusMap();
// Replaces the whole map with a copy, also with an empty one.
void SetIfModuleStatusMap(const IfModuleStatusMap& statuses);

// 0 for a camera never set (and an entry for it is left behind).
quint16 GetCameraState(int cameraId);
void SetCameraState(int cameraId, const quint16* state);
// The two flags of a camera state, in its two bytes: test-image mode first,
// running (continuously or over test images) second.
struct CameraRunState {
    quint8 testImageMode = 0;
    quint8 running = 0;
};
quint16 ToCameraState(const CameraRunState& state);
CameraRunState FromCameraState(quint16 state);

// Stores the id, announces NOTIFY_CURRENT_MODULE_CHANGED, then, for an id of
// 0 or more, makes it the current camera's current module.
void SetCurrentModuleId(int id);
// On a change, announces NOTIFY_RENDER_MODE_CHANGED with a pointer to flag.
void SetRenderMode(int mode, bool flag);
int SaveRenderMode();
// Back to the saved mode, announced with a pointer to true.
void RestoreRenderMode();
// On a change, announces NOTIFY_PREVIEW_TOOLS_STATE.
void SetPreviewToolsState(int state);

// "<span style=...>" fragment in the given colour, pixel size and the house font.
QString FormatRichText(const QString& text, const QString& color, int pixelSize);
