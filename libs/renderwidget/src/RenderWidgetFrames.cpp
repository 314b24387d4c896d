// The render widget's frame path: raw frames stored from any thread, and
// the render loop that turns a new one into a picture, a profile or 3-D
// points for the display shown.
#include <QImage>
#include <QMutexLocker>

#include <climits>
#include <cstring>
#include <new>

#include "BXRRenderThread.h"
#include "DisplayImageWithPosWidget.h"
#include "DisplayProfileWidget.h"
#include "FrameImageConverter.h"
#include "Render3DEngine.h"
#include "RenderWidget.h"

namespace {

constexpr int kPollMs = 10;
constexpr int kProfilePauseMs = 100;

} // namespace

int RenderWidget::LoadCameraImage(const _RENDER_FRAME_INFO_& frame)
{
    // A length the data cannot hold is refused rather than read.
    if (frame.nDataLen < 0 || (frame.pData == nullptr && frame.nDataLen > 0))
        return RENDER_WIDGET_INVALID_ARGUMENT;
    const size_t length = size_t(frame.nDataLen);
    QMutexLocker lock(&m_frameMutex);
    if (m_frameCapacity < length) {
        m_frameBuffer.reset();
        m_frameCapacity = 0;
        m_frameBuffer.reset(new (std::nothrow) unsigned char[length]);
        if (!m_frameBuffer)
            return RENDER_WIDGET_NO_MEMORY;
        m_frameCapacity = length;
    }
    m_frame = frame;
    m_frame.pData = m_frameBuffer.get();
    if (length > 0)
        std::memcpy(m_frameBuffer.get(), frame.pData, length);
    return RENDER_WIDGET_SUCCESS;
}

void RenderWidget::StartRender()
{
    if (!m_thread || m_thread->isRunning())
        return;
    m_running = true;
    m_thread->start(QThread::InheritPriority);
}

void RenderWidget::StopRender()
{
    if (!m_thread)
        return;
    {
        QMutexLocker lock(&m_sleepMutex);
        m_running = false;
        m_wake.wakeAll();
    }
    m_thread->quit();
    m_thread->wait();
}

bool RenderWidget::IsRendering() const
{
    return m_thread && m_thread->isRunning();
}

void RenderWidget::SetRangeImageMode(int mode)
{
    if (!m_converter)
        return;
    if (mode == RANGE_IMAGE_MODE_MIN_MAX)
        m_converter->SetRangeMode(0, 0, mode);
    else if (mode == RANGE_IMAGE_MODE_FIXED || mode == RANGE_IMAGE_MODE_PERCENT)
        m_converter->SetRangeMode(m_rangeLow, m_rangeHigh, mode);
}

void RenderWidget::SetRangeImageRange(int low, int high)
{
    m_rangeLow = low;
    m_rangeHigh = high;
    if (m_converter)
        m_converter->SetRange(low, high);
    m_lastFrameNum = -1;  // the stored frame is drawn again
}

void RenderWidget::ThreadSleep(int ms)
{
    QMutexLocker lock(&m_sleepMutex);
    if (m_running)
        m_wake.wait(&m_sleepMutex, ms);
}

void RenderWidget::RenderLoop()
{
    if (m_imageView == nullptr || m_plot == nullptr || m_surface == nullptr || !m_converter)
        return;
    while (m_running) {
        int frameNum;
        {
            QMutexLocker lock(&m_frameMutex);
            frameNum = m_frame.nFrameNum;
        }
        if (frameNum == m_lastFrameNum || !m_visible) {
            ThreadSleep(kPollMs);
            continue;
        }
        const int type = m_displayType;
        _RENDER_FRAME_INFO_ local;
        {
            QMutexLocker lock(&m_frameMutex);
            QMutexLocker converterLock(&m_converterMutex);
            m_converter->SetFrame(m_frame.pData, m_frame.nDataLen, int(m_frame.nPixelType), m_frame.nWidth,
                                  m_frame.nHeight);
            local = m_frame;
            if (type == RENDER_WIDGET_DISPLAY_IMAGE && m_frame.pData != nullptr)
                m_imageView->SetFrameData(m_frame.pData, m_frame.nDataLen, int(m_frame.nPixelType));
        }
        if (!RenderFrame(type, local))
            return;
    }
}

bool RenderWidget::RenderFrame(int type, const _RENDER_FRAME_INFO_& frame)
{
    // Sizes the converter refuses leave it without a frame to encode; the
    // buffer then needs no more than the minimum.
    const size_t pixels = frame.nWidth > 0 && frame.nHeight > 0 ? size_t(frame.nWidth) * size_t(frame.nHeight) : 0;
    size_t needed = pixels * 3 + 1024;
    if (needed > size_t(INT_MAX))
        needed = 1024;
    if (m_encodeCapacity < needed) {
        m_encodeBuffer.reset();
        m_encodeCapacity = 0;
        m_encodeBuffer.reset(new (std::nothrow) unsigned char[needed]);
        if (!m_encodeBuffer)
            return false;
        m_encodeCapacity = needed;
    }
    if (type == RENDER_WIDGET_DISPLAY_IMAGE) {
        int length = 0;
        bool encoded;
        {
            QMutexLocker lock(&m_converterMutex);
            encoded = m_converter->EncodeFrame(m_encodeBuffer.get(), int(m_encodeCapacity), &length);
        }
        QImage image;
        if (!encoded || !image.loadFromData(m_encodeBuffer.get(), length)) {
            ThreadSleep(kPollMs);  // the same frame is tried again
            return true;
        }
        emit SigImageUpdate(image);
    } else if (type == RENDER_WIDGET_DISPLAY_PROFILE) {
        emit SigProfileUpdate();
        ThreadSleep(kProfilePauseMs);
    } else if (type == RENDER_WIDGET_DISPLAY_3D || type == RENDER_WIDGET_DISPLAY_3D_FORMAT3) {
        Render3DEngine* engine = Render3DEngine::Instance();
        if (engine == nullptr)
            return false;
        QMutexLocker lock(&m_converterMutex);
        int length = 0;
        const void* points = m_converter->GetPointCloud(&length);
        if (points == nullptr) {
            lock.unlock();
            ThreadSleep(kPollMs);
            return true;
        }
        engine->UpdateData(points, length, false);
        engine->Resize(m_width, m_height);
    }
    m_lastFrameNum = frame.nFrameNum;
    ThreadSleep(kPollMs);
    return true;
}

void RenderWidget::OnImageUpdate(QImage img)
{
    if (m_imageView != nullptr)
        m_imageView->SetQImage(img);
}

void RenderWidget::OnProfileUpdate()
{
    if (m_plot == nullptr || !m_converter)
        return;
    QVector<double> xs, zs;
    bool got;
    {
        // The render thread stores the next frame under the same locks.
        QMutexLocker lock(&m_frameMutex);
        QMutexLocker converterLock(&m_converterMutex);
        got = m_converter->GetProfile(xs, zs);
    }
    if (got)
        m_plot->SetProfileData(xs, zs);
}
