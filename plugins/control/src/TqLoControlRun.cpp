#include "TqLoControl.h"

#include <QtConcurrent>

#include <cstring>

#include "OxaLog.h"

namespace {
constexpr unsigned kModeOnce = 0;
constexpr unsigned kModeContinuous = 2;
constexpr unsigned kModeBaseImage = 3;
constexpr unsigned kModeSingleModule = 6;
constexpr unsigned kModeTestImage = 7;
constexpr unsigned kSolutionNameRead = 59;
} // namespace

bool TqLoControl::IsContinuousRunning()
{
    return m_grabbing && m_continuous;
}

bool TqLoControl::IsBaseImageRunning()
{
    return m_baseImageRun && m_grabbing;
}

bool TqLoControl::GetStateFlag()
{
    return m_started;
}

bool TqLoControl::StartGrabbing()
{
    if (m_grabbing)
        return true;
    if (!m_camera)
        return SetLastError(kCameraMissing);
    m_frames.Clear();
    LOTQR_LOG(3, "Before StartGrabbing");
    if (!SetLastError(m_camera->StartGrabbing())) {
        LOTQR_LOG(5, "StartGrabbing Failed; error code : %x", GetLastErrorCode());
        return false;
    }
    m_grabbing = true;
    m_fetchPause.Reset();
    m_started = true;
    if (!m_dataThread.isRunning())
        m_dataThread = QtConcurrent::run([this] { GetDataThreadProc(); });
    StartRender();
    return true;
}

bool TqLoControl::StopGrabbing()
{
    LOTQR_LOG(3, "Before StopGrabbing");
    if (!m_grabbing)
        return true;
    if (!m_camera)
        return SetLastError(kCameraMissing);
    if (!SetLastError(m_camera->StopGrabbing())) {
        LOTQR_LOG(5, "StopGrabbing Failed; error code : %x", GetLastErrorCode());
        return false;
    }
    StopDataThread();
    return true;
}

bool TqLoControl::RunAcquisitionMode(bool runOnce, bool baseImageMode, int mode)
{
    LOTQR_LOG(3, "RunAcquisitionMode,  bRunOnce : %d, bBaseImageMode : %d, nMode : %d", int(runOnce),
              int(baseImageMode), mode);
    if (!m_camera)
        return SetLastError(kCameraMissing);
    bool imageMode = false;
    if (!GetBoolNodeValue("CommandImageMode", &imageMode, 1)) {
        LOTQR_LOG(5, "GetBoolNodeValue CommandImageMode Failed : 0x%x", GetLastErrorCode());
        return false;
    }
    if (!runOnce || imageMode != baseImageMode) {
        if (m_grabbing)
            StopGrabbing();
        if (imageMode != baseImageMode && !SetBoolNodeValue("CommandImageMode", baseImageMode))
            return false;
    }
    if (!SetEnumNodeValue("AcquisitionMode", unsigned(mode)))
        return false;
    m_baseImageRun = runOnce && baseImageMode;
    m_continuous = !runOnce && !baseImageMode && unsigned(mode) == kModeContinuous;
    if (m_grabbing && runOnce)
        return SetCommandNodeValue("AcquisitionStart");
    return StartGrabbing();
}

bool TqLoControl::StartContinuousRun()
{
    return RunAcquisitionMode(false, false, kModeContinuous);
}

bool TqLoControl::RunOnce()
{
    return RunAcquisitionMode(true, false, kModeOnce);
}

bool TqLoControl::RunSingleModule()
{
    return RunAcquisitionMode(false, false, kModeSingleModule);
}

bool TqLoControl::RunBaseImageMode()
{
    return RunAcquisitionMode(true, true, kModeBaseImage);
}

bool TqLoControl::StopRun()
{
    return SetBoolNodeValue("CommandImageMode", false) && SetEnumNodeValue("AcquisitionMode", kModeOnce) &&
           StopGrabbing();
}

bool TqLoControl::RunTestImageOnce()
{
    if (!m_camera)
        return SetLastError(kCameraMissing);
    if (!SetEnumNodeValue("AcquisitionMode", kModeTestImage))
        return false;
    if (!m_grabbing)
        StartGrabbing();
    m_continuous = true;
    return SetLastError(m_camera->SetCommandNodeValue("TestImageRunOnce"));
}

bool TqLoControl::StopAcquisition()
{
    m_continuous = false;
    return SetLastError(m_camera ? unsigned(m_camera->SetCommandNodeValue("AcquisitionStop")) : kCameraMissing);
}

bool TqLoControl::PauseGrabbing()
{
    return false;
}

bool TqLoControl::RecoverGrabbing()
{
    return false;
}

bool TqLoControl::GetRuntimeInfo(RuntimeInfo* out)
{
    if (!out)
        return SetLastError(kParameterError);
    if (!m_camera)
        return SetLastError(kCameraMissing);
    if (!InvalidateNodes())
        return false;
    const auto read = [this](const char* node, auto* field) {
        OXA_STRUCT_INTVALUE v{};
        if (m_camera->GetIntegerNodeValue(node, &v, 1) == 0)
            *field = static_cast<std::remove_pointer_t<decltype(field)>>(v.nCurValue);
    };
    read("LoDeviceSolutionTotalNumber", &out->totalNumber);
    read("LoDeviceSolutionNgNumber", &out->ngNumber);
    read("LoDeviceSolutionRunningTime", &out->runningTime);
    read("LoDeviceSolutionRunningResult", &out->runningResult);
    read("LoDeviceSolutionRunningState", &out->runningState);
    m_camera->GetStringNodeValue("LoDeviceCurrentSolutionName", out->currentSolutionName, kSolutionNameRead,
                                 nullptr, 1);
    return true;
}

bool TqLoControl::ResetRunCount()
{
    ResetRender();
    return SetLastError(m_camera ? unsigned(m_camera->SetCommandNodeValue("LoDeviceCmdResetNumber")) : kCameraMissing);
}
