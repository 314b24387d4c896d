#pragma once
// The writer thread behind the SDK log: drains the queue into the file and
// rotates it. Only this thread touches the file.
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "NetModule/BufferNodeQueue.h"
#include "os/OsHelpers.h"

namespace tqvs {

class SdkLogWriter {
public:
    static constexpr size_t kNodeCount = 30;
    static constexpr size_t kLineBytes = 2048;

    explicit SdkLogWriter(std::string folder) : m_folder(std::move(folder)) {}
    ~SdkLogWriter() { Stop(); }
    SdkLogWriter(const SdkLogWriter&) = delete;
    SdkLogWriter& operator=(const SdkLogWriter&) = delete;

    int Start();
    // Writes what is queued, then ends the thread and closes the file.
    void Stop();
    bool Running() const { return m_running; }
    void SetLevel(int level) { m_level = level; }
    // False when the queue is full (the line is dropped).
    bool Enqueue(int level, const char* line);

private:
    int Open(bool truncate);
    void Close();
    void Run();
    void Rotate();
    void Wake();

    const std::string m_folder;
    int m_dirFd = -1;
    FILE* m_file = nullptr;
    std::atomic<int> m_level{0};
    std::atomic<bool> m_running{false};
    BufferNodeQueue m_queue;
    // The writer sleeps until a line is queued or it is stopped.
    std::mutex m_wakeLock;
    std::condition_variable m_wake;
    SdkThread m_thread;
};

} // namespace tqvs
