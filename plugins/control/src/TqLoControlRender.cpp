#include "TqLoControl.h"

#include <QMutexLocker>

#include "OxaLog.h"
#include "TqLoRenderManager.h"
#include "TqLoSaveImgTool.h"

// The render manager is shared between the data task (which replaces it), the
// callers of the render slots and the destructor: each takes its own reference
// under the lock and works outside it, so a manager lives until the last
// thread that uses it lets go, and its destructor waits for its own threads.
std::shared_ptr<TqLoRenderManager> TqLoControl::RenderManager()
{
    QMutexLocker lock(&m_renderLock);
    return m_render;
}

void TqLoControl::SetImageCallback(ImageCallback fn, void* user)
{
    std::shared_ptr<TqLoRenderManager> render;
    bool refusedAnew = false;
    {
        QMutexLocker lock(&m_renderLock);
        m_imageCallback = fn;
        m_imageUser = user;
        render = m_render;
        // The calls need both: a callback given without its user pointer is
        // never called, which the log tells once a callback, not at every
        // setting (a view sets its callback again at each run mode).
        refusedAnew = fn && !user && fn != m_refusedImageCallback;
        if (refusedAnew)
            m_refusedImageCallback = fn;
    }
    if (refusedAnew)
        LOTQR_LOG(oxalog::Warn, "image callback given without a user pointer: frames are not passed to it");
    // Outside the lock: this waits for a callback running on the render
    // thread, which may itself call into this object.
    if (render)
        render->SetImageCallback(fn, user);
}

bool TqLoControl::SetImageJpegMode(bool jpeg, float maxDisplayFps)
{
    m_maxDisplayRate = maxDisplayFps;
    if (const auto render = RenderManager())
        render->SetMaxDisplayRate(maxDisplayFps);
    SetCurrentModule(0);
    return SetEnumNodeValue("ImageJpegMode", jpeg ? 1 : 0);
}

bool TqLoControl::RefreshRender(bool force)
{
    const auto render = RenderManager();
    return render && render->Refresh(force);
}

void TqLoControl::ClearRender()
{
    if (const auto render = RenderManager())
        render->Clear();
}

uint32_t TqLoControl::InitRender(int pixelType)
{
    std::shared_ptr<TqLoRenderManager> old;
    {
        QMutexLocker lock(&m_renderLock);
        old.swap(m_render);
    }
    if (old)
        old->Stop();
    old.reset();

    std::shared_ptr<TqLoRenderManager> render;
    try {
        render = std::make_shared<TqLoRenderManager>();
    } catch (const std::bad_alloc&) {
        return kMallocError;
    }
    render->SetPixelType(pixelType, m_parser.get());
    render->SetMaxDisplayRate(m_maxDisplayRate);
    render->SetFetchCallback(&TqLoControl::FetchFrameCallback, this);
    {
        QMutexLocker lock(&m_renderLock);
        render->SetImageCallback(m_imageCallback, m_imageUser);
        m_render = render;
    }
    m_incomingFrameRate = 30.0f;
    render->Start(m_testImageEnabled);
    return 0;
}

void TqLoControl::StartRender()
{
    if (const auto render = RenderManager())
        render->Start(m_testImageEnabled);
}

void TqLoControl::StopRender()
{
    if (const auto render = RenderManager())
        render->Stop();
}

void TqLoControl::ResetRender()
{
    if (const auto render = RenderManager())
        render->Reset();
}

void TqLoControl::ReleaseRender()
{
    std::shared_ptr<TqLoRenderManager> render;
    {
        QMutexLocker lock(&m_renderLock);
        render.swap(m_render);
    }
    if (render)
        render->Stop();
}

void TqLoControl::FetchFrameCallback(FRAME_BUFFER* frame, RESULT_BUFFER* result, CHUNK_LIST* chunks, int* status,
                                     void* control)
{
    if (frame && status && control)
        *status = int(static_cast<TqLoControl*>(control)->GetFrameData(frame, result, chunks));
}

bool TqLoControl::StartSaveImage()
{
    return TqLoSaveImgTool::Instance()->Start(this, m_parser.get());
}
