#include "Log/SdkLogWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "Log/SdkLog.h"
#include "TqVisionSensorControl.h"

namespace tqvs {
namespace {

// mkdir -p with owner-only folders.
bool MakeFolders(const std::string& path)
{
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty())
            continue;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace

int SdkLogWriter::Open(bool truncate)
{
    if (m_dirFd < 0) {
        if (!MakeFolders(m_folder))
            return static_cast<int>(TQ_VS_E_SDK_RESOURCE);
        // The folder and the file are opened without following links, so a
        // planted link cannot send the log somewhere else.
        m_dirFd = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_dirFd < 0)
            return static_cast<int>(TQ_VS_E_SDK_RESOURCE);
    }
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (truncate ? O_TRUNC : O_APPEND);
    int fd = openat(m_dirFd, kSdkLogFileName, flags, 0600);
    if (fd < 0)
        return static_cast<int>(TQ_VS_E_SDK_RESOURCE);
    m_file = fdopen(fd, truncate ? "wb" : "ab");
    if (!m_file) {
        close(fd);
        return static_cast<int>(TQ_VS_E_SDK_RESOURCE);
    }
    return 0;
}

void SdkLogWriter::Close()
{
    if (m_file) {
        fclose(m_file);
        m_file = nullptr;
    }
    if (m_dirFd >= 0) {
        close(m_dirFd);
        m_dirFd = -1;
    }
}

int SdkLogWriter::Start()
{
    int ret = Open(false);
    if (ret == 0 && m_queue.Create(kNodeCount, kLineBytes, sizeof(int32_t)) != BufferNodeQueue::kOk)
        ret = static_cast<int>(TQ_VS_E_SDK_RESOURCE);
    if (ret == 0) {
        m_running = true;
        if (!m_thread.Start([this] { Run(); })) {
            m_running = false;
            ret = static_cast<int>(TQ_VS_E_SDK_RESOURCE);
        }
    }
    if (ret != 0) {
        m_queue.Destroy();
        Close();
    }
    return ret;
}

void SdkLogWriter::Wake()
{
    // Taken once so that a writer between its check and its wait cannot miss this.
    { std::lock_guard<std::mutex> lock(m_wakeLock); }
    m_wake.notify_one();
}

void SdkLogWriter::Stop()
{
    m_running = false;
    Wake();
    m_thread.Join();
    m_queue.Destroy();
    Close();
}

bool SdkLogWriter::Enqueue(int level, const char* line)
{
    if (!m_running)
        return false;
    BufferNode* node = m_queue.TakeFree();
    if (!node)
        return false;
    std::memset(node->data.get(), 0, node->dataCapacity);
    const size_t length = strnlen(line, node->dataCapacity - 1);
    std::memcpy(node->data.get(), line, length);
    node->dataLength = length;
    const int32_t level32 = level;
    std::memcpy(node->aux.get(), &level32, sizeof level32);
    node->auxLength = sizeof level32;
    if (m_queue.PushReady(node) != BufferNodeQueue::kOk)
        return false;
    Wake();
    return true;
}

void SdkLogWriter::Run()
{
    for (;;) {
        BufferNode* node = m_queue.PeekReady();
        if (!node) {
            if (!m_running)
                break;
            std::unique_lock<std::mutex> lock(m_wakeLock);
            m_wake.wait(lock, [this] { return !m_running || m_queue.PeekReady() != nullptr; });
            continue;
        }
        int32_t level = 0;
        std::memcpy(&level, node->aux.get(), sizeof level);
        if (m_level >= level && m_file) {
            fwrite(node->data.get(), 1, node->dataLength, m_file);
            fflush(m_file);
            if (ftell(m_file) > kSdkLogRotateAfter)
                Rotate();
        }
        m_queue.Release(node);
    }
}

void SdkLogWriter::Rotate()
{
    fclose(m_file);
    m_file = nullptr;
    unlinkat(m_dirFd, kSdkLogOldFileName, 0);
    // A failed rotation leaves the file closed: later lines are dropped.
    if (renameat(m_dirFd, kSdkLogFileName, m_dirFd, kSdkLogOldFileName) == 0)
        Open(true);
}

} // namespace tqvs
