#include "Render3DEngine.h"

#include <atomic>
#include <cstring>
#include <new>

#include "RuntimeLibraryBinding.h"

namespace {

std::atomic<bool> g_remoteSession{false};

} // namespace

Render3DEngine* Render3DEngine::Instance()
{
    // Made once under the static's own lock, never destroyed: the render
    // thread may still call it while the process ends.
    static Render3DEngine* const engine = new (std::nothrow) Render3DEngine;
    return engine;
}

void Render3DEngine::SetRemoteSessionForTesting(bool remote)
{
    g_remoteSession = remote;
}

Render3DEngine::Render3DEngine()
    : m_renderer(new (std::nothrow) RuntimeLibraryBinding(RuntimeLibraryBinding::Role3D))
{
}

Render3DEngine::~Render3DEngine() = default;

int Render3DEngine::CreateView(void* window, int width, int height)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (g_remoteSession)
        return kRefused;
    if (width < 0 || height < 0 || width > kMaxWidth || height > kMaxHeight || !m_renderer)
        return kNoRenderer;
    if (window != nullptr && window == m_window)
        return 0;
    const int result = m_renderer->CreateHandle(window, unsigned(width), unsigned(height));
    if (result == 0) {
        m_window = window;
        m_width = width;
        m_height = height;
    }
    return result;
}

void Render3DEngine::DestroyView()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_renderer)
        m_renderer->DestroyHandle();
}

int Render3DEngine::Resize(int width, int height)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_renderer || width < 0 || height < 0)
        return kNoRenderer;
    return m_renderer->ResizeWindow(unsigned(width), unsigned(height));
}

int Render3DEngine::UpdateData(const void* data, int length, bool format3)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_renderer || length < 0)
        return kNoRenderer;
    return m_renderer->UpdateData(format3 ? 3 : 1, static_cast<const char*>(data), unsigned(length), nullptr, 0,
                                  nullptr);
}

void Render3DEngine::ResetCamera()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_renderer)
        m_renderer->ResetCamera();
}

int Render3DEngine::SetParam(const char* name, const char* value)
{
    if (name == nullptr || value == nullptr || std::strcmp(name, PointCloudParam::kRate) == 0)
        return kNoRenderer;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_renderer)
        return kNoRenderer;
    return m_renderer->SetParam(name, value);
}

int Render3DEngine::GetParam(const char* name, char* value)
{
    if (!m_renderer || name == nullptr || value == nullptr)
        return kNoRenderer;
    return m_renderer->GetParam(name, value);
}
